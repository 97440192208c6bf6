#pragma once

#include "scene/text_renderer.h"

namespace bomo {

// The score line in the browser's default sans-serif face at the size of a
// classic dialog font (11 pixels), drawn on a canvas of the page and turned
// into a mask: a pixel is inked where the face covers more than about a
// third of it, so that the same line drawn again looks the same.
class WebText final : public TextRenderer {
  public:
    TextMask render(const std::string& text) override;
};

}  // namespace bomo
