#pragma once

#include <memory>
#include <string>
#include <variant>

#include "scene/text_renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace bomo {

// The score line in the desktop's default sans-serif face, at the size of a
// classic dialog font (8 pt at 96 dpi), rendered without blending so that the
// same line drawn again looks the same.
class SdlText final : public TextRenderer {
  public:
    // The renderer, or one line that says why no font could be opened.
    static std::variant<std::unique_ptr<SdlText>, std::string> open();

    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    TextMask render(const std::string& text) override;

    // The font file in use.
    const std::string& font_file() const { return file_; }

  private:
    SdlText() = default;

    TTF_Font* font_ = nullptr;
    bool ttf_started_ = false;
    std::string file_;
};

}  // namespace bomo
