// The Linux desktop decodes the stored pictures with giflib.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "scene/palette_picture.h"

namespace bomo {

namespace {

// giflib reads through this: the bytes not yet handed out.
struct MemoryReader {
    // Shrinks from the front as read_memory hands bytes to giflib.
    std::span<const std::uint8_t> rest;
};

// giflib's input callback gets its state through UserData. Near the end it returns fewer bytes
// than asked, and 0 once all are given, rather than reading past the span.
int read_memory(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t n = std::min(reader->rest.size(), static_cast<std::size_t>(wanted));
    std::memcpy(buffer, reader->rest.data(), n);
    reader->rest = reader->rest.subspan(n);
    return static_cast<int>(n);
}

// Owning the handle through this deleter closes the file on every throw below.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// GifErrorString can return null for a code it does not know, hence the fallback text.
[[noreturn]] void fail(const char* what, int error) {
    throw std::runtime_error(std::string("GIF: ") + what + ": " +
                             (GifErrorString(error) ? GifErrorString(error) : "unknown error"));
}

}  // namespace

PalettePicture decode_gif(std::span<const std::uint8_t> bytes) {
    MemoryReader reader{bytes};
    int error = 0;
    // When DGifOpen fails it returns null and sets error; after it succeeds, errors are read from
    // gif->Error.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, read_memory, &error));
    if (!gif)
        fail("cannot open", error);
    if (DGifSlurp(gif.get()) != GIF_OK)
        fail("cannot decode", gif->Error);
    if (gif->ImageCount < 1)
        throw std::runtime_error("GIF: no image");

    const SavedImage& image = gif->SavedImages[0];
    const GifImageDesc& desc = image.ImageDesc;
    // The image's own colour table wins over the screen's global one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map)
        throw std::runtime_error("GIF: no colour table");
    // Only a first image covering the whole screen at (0, 0) is taken, so the raster holds exactly
    // width * height indexes.
    if (desc.Left != 0 || desc.Top != 0 || desc.Width != gif->SWidth || desc.Height != gif->SHeight)
        throw std::runtime_error("GIF: the image does not fill the screen");

    PalettePicture pic;
    pic.width = desc.Width;
    pic.height = desc.Height;
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType& c = map->Colors[i];
        // Packs each entry as 0xRRGGBB: red 1, green 2, blue 3 gives 0x010203.
        pic.palette.push_back(static_cast<Rgb>(c.Red) << 16 | static_cast<Rgb>(c.Green) << 8 |
                              c.Blue);
    }
    const std::size_t count = static_cast<std::size_t>(pic.width) * pic.height;
    pic.indexes.assign(image.RasterBits, image.RasterBits + count);
    // Every index is checked here, so later palette lookups stay in range.
    for (std::uint8_t i : pic.indexes) {
        if (i >= pic.palette.size())
            throw std::runtime_error("GIF: a pixel names no palette entry");
    }
    return pic;
}

}  // namespace bomo
