#pragma once

#include <string>

#include "scene/geometry.h"

namespace bomo {

// Turns one line of text into inked pixels in the window's font.
class TextRenderer {
  public:
    virtual ~TextRenderer() = default;
    virtual TextMask render(const std::string& text) = 0;
};

// A small pixel font built into the program: used when no desktop font can be
// opened, and by the tools, whose pictures must not depend on the fonts
// installed. Letters are upper case, 5 x 7 pixels on an 11-pixel line.
class BuiltinFont final : public TextRenderer {
  public:
    TextMask render(const std::string& text) override;
};

}  // namespace bomo
