/*
 * Finds the file of the desktop's default sans-serif face through fontconfig, opens it with
 * SDL_ttf and turns rendered text into a mask of ink and background. open works in a fixed order
 * and returns a message at the first step that fails. The destructor undoes only what open
 * recorded as done: font_ when it is set, and TTF_Quit when ttf_started_ is true. render needs the
 * font that open left in font_.
 */
#include "platform/sdl/sdl_text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <optional>

namespace bomo {

namespace {

constexpr int kPointSize = 8;
constexpr unsigned kDotsPerInch = 96;

struct FontFace {
    std::string file;
    long index = 0;
};

// The file of the desktop's default sans-serif face, as fontconfig picks it.
std::optional<FontFace> default_sans_serif() {
    // Config and default substitution add the desktop's settings to the bare family name before
    // matching.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (pattern == nullptr) {
        return std::nullopt;
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return std::nullopt;
    }
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    // The file string belongs to match, so it is copied into FontFace before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
        int index = 0;
        // A match without an index uses face 0, the first face in the file.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) {
            index = 0;
        }
        face = FontFace{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return face;
}

}  // namespace

std::variant<std::unique_ptr<SdlText>, std::string> SdlText::open() {
    std::unique_ptr<SdlText> text(new SdlText());
    if (FcInit() == FcFalse) {
        return std::string("cannot read the font configuration");
    }
    // Fontconfig is only needed to find the file: let its configuration and
    // caches go at once.
    const auto face = default_sans_serif();
    // face holds its own copy of the file name, so it outlives FcFini.
    FcFini();
    if (!face) {
        return std::string("no sans-serif font found by fontconfig");
    }
    if (TTF_Init() != 0) {
        return std::string("cannot start the font renderer: ") + TTF_GetError();
    }
    // Set before the font is opened, so that an object dropped because the font failed still calls
    // TTF_Quit.
    text->ttf_started_ = true;
    text->file_ = face->file;
    // 8 pt at 96 dpi is 8 * 96 / 72, about 10.7 pixels to the em.
    text->font_ = TTF_OpenFontIndexDPI(face->file.c_str(), kPointSize, face->index, kDotsPerInch,
                                       kDotsPerInch);
    if (text->font_ == nullptr) {
        return "cannot open the font " + face->file + ": " + TTF_GetError();
    }
    return text;
}

SdlText::~SdlText() {
    if (font_ != nullptr) {
        TTF_CloseFont(font_);
    }
    if (ttf_started_) {
        TTF_Quit();
    }
}

TextMask SdlText::render(const std::string& text) {
    TextMask mask;
    // Empty text yields a mask of width 0 that still has the font's height.
    mask.height = TTF_FontHeight(font_);
    if (text.empty()) {
        return mask;
    }
    // Solid rendering: one colour, no blending; pixel 0 is the background.
    SDL_Surface* surface = TTF_RenderUTF8_Solid(font_, text.c_str(), SDL_Color{0, 0, 0, 255});
    if (surface == nullptr) {
        return mask;
    }
    SDL_LockSurface(surface);
    mask.width = surface->w;
    mask.height = surface->h;
    mask.ink.resize(static_cast<std::size_t>(mask.width * mask.height));
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            // Rows are stepped by pitch, which can exceed the width. Any nonzero palette index
            // counts as ink.
            mask.ink[static_cast<std::size_t>(y * mask.width + x)] =
                pixels[y * surface->pitch + x] != 0 ? 1 : 0;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

}  // namespace bomo
