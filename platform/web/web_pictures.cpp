// The page decodes the stored pictures with the browser's own image
// decoder (ImageDecoder, or createImageBitmap where there is none); the
// palette is read from the GIF's header.
#include <emscripten.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/web/web_pictures.h"

namespace bomo {

namespace {

// The page's side of it is web_pictures.js.
EM_JS(void, begin_decode, (const std::uint8_t* bytes, int size),
      { Module.pictures.begin(bytes, size); });
// Decodes the GIF into width x height RGBA pixels; 1 when it went well.
EM_ASYNC_JS(int, decode_in_browser,
            (const std::uint8_t* bytes, int size, std::uint8_t* rgba, int width, int height),
            { return await Module.pictures.copyPixels(bytes, size, rgba, width, height); });

int little_endian(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

// Each pixel's colour back to its palette entry: the first entry of that
// colour (a picture whose palette repeats a colour uses only the first).
// Apart from decode_gif, which waits for the browser and so is large: the
// browser compiles a loop this busy again for speed, and a small function
// is soon compiled.
[[gnu::noinline]] std::vector<std::uint8_t> palette_indexes(const std::vector<std::uint8_t>& rgba,
                                                            const std::vector<Rgb>& palette) {
    std::vector<std::uint8_t> indexes(rgba.size() / 4);
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const Rgb colour = static_cast<Rgb>(rgba[i * 4]) << 16 |
                           static_cast<Rgb>(rgba[i * 4 + 1]) << 8 | rgba[i * 4 + 2];
        std::size_t entry = 0;
        while (entry < palette.size() && palette[entry] != colour) {
            ++entry;
        }
        if (entry == palette.size()) {
            throw std::runtime_error("GIF: a pixel has a colour of no palette entry");
        }
        indexes[i] = static_cast<std::uint8_t>(entry);
    }
    return indexes;
}

}  // namespace

void begin_decoding(std::span<const std::uint8_t> bytes) {
    begin_decode(bytes.data(), static_cast<int>(bytes.size()));
}

PalettePicture decode_gif(std::span<const std::uint8_t> bytes) {
    // The header: signature, screen size, flags; then the colour table.
    const std::string signature(bytes.begin(),
                                bytes.begin() + std::min<std::size_t>(6, bytes.size()));
    if (bytes.size() < 13 || (signature != "GIF87a" && signature != "GIF89a")) {
        throw std::runtime_error("GIF: not a GIF");
    }
    const int flags = bytes[10];
    if ((flags & 0x80) == 0) {
        throw std::runtime_error("GIF: no colour table");
    }
    const std::size_t colours = std::size_t{2} << (flags & 7);
    if (bytes.size() < 13 + colours * 3) {
        throw std::runtime_error("GIF: the colour table is cut short");
    }
    PalettePicture pic;
    pic.width = little_endian(bytes, 6);
    pic.height = little_endian(bytes, 8);
    for (std::size_t i = 0; i < colours; ++i) {
        const std::size_t at = 13 + i * 3;
        pic.palette.push_back(static_cast<Rgb>(bytes[at]) << 16 |
                              static_cast<Rgb>(bytes[at + 1]) << 8 | bytes[at + 2]);
    }

    const std::size_t count = static_cast<std::size_t>(pic.width) * pic.height;
    std::vector<std::uint8_t> rgba(count * 4);
    if (count == 0 || decode_in_browser(bytes.data(), static_cast<int>(bytes.size()), rgba.data(),
                                        pic.width, pic.height) == 0) {
        throw std::runtime_error("GIF: the browser cannot decode it");
    }
    pic.indexes = palette_indexes(rgba, pic.palette);
    return pic;
}

}  // namespace bomo
