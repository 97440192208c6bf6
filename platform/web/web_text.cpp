/*
 * Draws a line of text through the page and copies the inked pixels back into a mask, sized from
 * what the page reports.
 */
#include "platform/web/web_text.h"

#include <emscripten.h>

#include <cstdint>

namespace bomo {

namespace {

// The page's side of it is web_text.js.
EM_JS(int, draw_text, (const char* text), { return Module.text.draw(UTF8ToString(text)); });
EM_JS(void, copy_ink, (std::uint8_t * ink, int width, int height),
      { Module.text.copyInk(ink, width, height); });

}  // namespace

TextMask WebText::render(const std::string& text) {
    const int size = draw_text(text.c_str());
    TextMask mask;
    // The page packs the size as width * 65536 + height: 13107211 gives 200 x 11.
    mask.width = size / 65536;
    mask.height = size % 65536;
    mask.ink.resize(static_cast<std::size_t>(mask.width * mask.height));
    if (!mask.ink.empty()) {
        copy_ink(mask.ink.data(), mask.width, mask.height);
    }
    return mask;
}

}  // namespace bomo
