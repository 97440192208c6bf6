/*
 * Draws a line of text in the system's message font into an ink mask through GDI. open makes the
 * font and a memory DC and selects the font into that DC once; render reuses that DC for each
 * string, drawing black onto a white DIB section and marking every pixel that is not white as ink.
 * The destructor frees the DC and the font.
 */
#include "platform/win32/win32_text.h"

#include "platform/win32/win32_desktop_scale.h"
#include "platform/win32/win32_unicode.h"

namespace bomo {

std::variant<std::unique_ptr<Win32Text>, std::string> Win32Text::open() {
    std::unique_ptr<Win32Text> text(new Win32Text());
    const auto message_font = message_font_at_96_dpi();
    // On this early return the destructor runs with both handles still null and frees nothing.
    if (!message_font) {
        return std::string("cannot ask the system for its message font");
    }
    LOGFONTW face = *message_font;
    // Whole pixels, black or not: no smoothing that could thicken a line
    // drawn again over itself.
    face.lfQuality = NONANTIALIASED_QUALITY;
    text->font_ = CreateFontIndirectW(&face);
    text->dc_ = CreateCompatibleDC(nullptr);
    // If only one of the two was made, destroying text on return frees that one.
    if (text->font_ == nullptr || text->dc_ == nullptr) {
        return std::string("cannot make the message font");
    }
    SelectObject(text->dc_, text->font_);
    TEXTMETRICW measures{};
    GetTextMetricsW(text->dc_, &measures);
    // Used as the height of the empty mask returned for an empty string.
    text->line_height_ = static_cast<int>(measures.tmHeight);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(text->dc_, LF_FACESIZE, name);
    text->face_ = name;
    return text;
}

Win32Text::~Win32Text() {
    if (dc_ != nullptr) {
        DeleteDC(dc_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

TextMask Win32Text::render(const std::string& text) {
    TextMask mask;
    mask.height = line_height_;
    const std::wstring wide = widen(text);
    if (wide.empty()) {
        return mask;
    }
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    // A zero extent yields a mask of width 0 at the line's height.
    if (size.cx <= 0 || size.cy <= 0) {
        return mask;
    }
    // A white 32-bit bitmap, top row first, with the line drawn in black.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // A negative height makes the bitmap top-down, so pixel i lies in row i / width and column i %
    // width.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) {
        return mask;
    }
    const HGDIOBJ before = SelectObject(dc_, bitmap);
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc_, RGB(0, 0, 0));
    SetBkMode(dc_, TRANSPARENT);
    TextOutW(dc_, 0, 0, wide.c_str(), static_cast<int>(wide.size()));
    // Makes GDI finish drawing before the bits are read directly.
    GdiFlush();

    mask.width = static_cast<int>(size.cx);
    mask.height = static_cast<int>(size.cy);
    mask.ink.resize(static_cast<std::size_t>(mask.width) * mask.height);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < mask.ink.size(); ++i) {
        // The top byte is ignored; only pure white (0xFFFFFF) is background.
        mask.ink[i] = (pixels[i] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    }
    // The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc_, before);
    DeleteObject(bitmap);
    return mask;
}

}  // namespace bomo
