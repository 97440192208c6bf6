// The Linux desktop's entry: the program's words on the terminal, the SDL
// window, the desktop font and giflib, given to the one desktop entry.
#include <iostream>
#include <memory>
#include <string>
#include <variant>

#include "app/desktop_main.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "scene/deferred_text.h"

namespace {

using namespace bomo;

class SdlDesktop final : public DesktopEdge {
  public:
    ArgumentsShownIn shown_in() const override { return ArgumentsShownIn::terminal; }

    void print(const std::string& out, const std::string& err) override {
        std::cout << out << std::flush;
        std::cerr << err << std::flush;
    }

    void report(const std::string& line) override { std::cerr << "bomo: " << line << '\n'; }

    std::variant<std::unique_ptr<Platform>, std::string> open_window(
        const WindowOptions& options) override {
        auto opened = SdlWindow::open(options);
        if (auto* error = std::get_if<std::string>(&opened)) {
            return *error;
        }
        return std::unique_ptr<Platform>(std::move(std::get<std::unique_ptr<SdlWindow>>(opened)));
    }

    // The desktop font is opened when the score is first drawn, after the
    // first frame.
    std::unique_ptr<TextRenderer> open_font() override {
        return std::make_unique<DeferredText>([this]() -> std::unique_ptr<TextRenderer> {
            auto text = SdlText::open();
            if (auto* error = std::get_if<std::string>(&text)) {
                report(*error + "; the score is drawn in the built-in font");
                return std::make_unique<BuiltinFont>();
            }
            return std::move(std::get<std::unique_ptr<SdlText>>(text));
        });
    }

    GifDecoder decoder() const override { return decode_gif; }
};

}  // namespace

int main(int argc, char** argv) {
    SdlDesktop desktop;
    return bomo::desktop_main(argc, argv, desktop);
}
