#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "scene/text_renderer.h"

namespace bomo {

// A text renderer made only when the first line is drawn. The rules draw no
// text before their first tick, so the desktop font, whose lookup costs more
// than anything else at the start, is opened after the first frame is on the
// screen rather than before it.
class DeferredText final : public TextRenderer {
  public:
    using Opener = std::function<std::unique_ptr<TextRenderer>()>;
    explicit DeferredText(Opener open) : open_(std::move(open)) {}

    TextMask render(const std::string& text) override {
        if (!renderer_) {
            renderer_ = open_();
        }
        return renderer_->render(text);
    }

  private:
    Opener open_;
    std::unique_ptr<TextRenderer> renderer_;
};

}  // namespace bomo
