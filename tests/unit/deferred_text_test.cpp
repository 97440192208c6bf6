#include "scene/deferred_text.h"

#include <gtest/gtest.h>

namespace bomo {
namespace {

// Stands for the desktop font: renders every line as one inked pixel per
// character and counts the lines.
class CountingFont final : public TextRenderer {
  public:
    explicit CountingFont(int& lines) : lines_(lines) {}
    TextMask render(const std::string& text) override {
        ++lines_;
        return {static_cast<int>(text.size()), 1, std::vector<std::uint8_t>(text.size(), 1)};
    }

  private:
    int& lines_;
};

TEST(DeferredTextTest, OpensTheFontAtTheFirstLineAndOnlyOnce) {
    int opened = 0;
    int lines = 0;
    DeferredText text([&] {
        ++opened;
        return std::make_unique<CountingFont>(lines);
    });
    EXPECT_EQ(opened, 0);

    const TextMask first = text.render("SCORE0");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(first.width, 6);

    const TextMask second = text.render("SCORE12");
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(second.width, 7);
    EXPECT_EQ(lines, 2);
}

}  // namespace
}  // namespace bomo
