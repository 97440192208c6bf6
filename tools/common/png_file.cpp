/*
 * Reads and writes PNG files through libpng, converting between its R, G, B, A byte order and
 * 0xAARRGGBB words. Both readers use libpng's simplified png_image interface and ask it for 8-bit
 * RGBA, whatever the file's colour type and depth. One reader fills a Picture and returns error
 * text; the other throws and also reports whether the file had an alpha channel. write_png uses
 * the lower-level write struct, writes one row at a time, and catches libpng errors with setjmp.
 */
#include "tools/common/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace bomo::tools {

std::string read_png(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // This call reads only the header, filling in width, height and format; if it fails,
    // image.message holds libpng's reason.
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return path + ": " + image.message;
    }
    // The format is set after the header is read so that finishing the read converts to 4 bytes a
    // pixel, and PNG_IMAGE_SIZE sizes the buffer for that. A row stride of 0 means packed rows,
    // top to bottom.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return path + ": " + image.message;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const png_byte* p = &bytes[i * 4];
        // Bytes R, G, B, A become A<<24 | R<<16 | G<<8 | B; for example 10 20 30 FF gives
        // 0xFF102030.
        picture.pixels[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                            (std::uint32_t{p[1]} << 8) | p[2];
    }
    return {};
}

std::string write_png(const std::string& path, int width, int height,
                      const std::vector<std::uint32_t>& pixels, bool alpha) {
    // The size is checked before the file is opened, so a bad call creates no file; for example 3
    // x 2 needs exactly 6 pixels.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return "bad picture size";
    }
    // The file is closed through the unique_ptr on every return, including the one after a
    // longjmp.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        return path + ": " + std::strerror(errno);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Checking only `info` also covers a failed `png`, because `info` is then left null.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return "out of memory";
    }
    const int channels = alpha ? 4 : 3;
    // A single row buffer of width x channels bytes is refilled for each row.
    std::vector<png_byte> row(static_cast<std::size_t>(width * channels));
    // libpng jumps back here on a write error, and execution then takes this branch.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return path + ": write failed";
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            png_byte* out = &row[static_cast<std::size_t>(x * channels)];
            // Unpacks 0xAARRGGBB into R, G, B and, only when `alpha` is set, A; otherwise the top
            // byte is dropped.
            out[0] = static_cast<png_byte>(p >> 16);
            out[1] = static_cast<png_byte>(p >> 8);
            out[2] = static_cast<png_byte>(p);
            if (alpha) {
                out[3] = static_cast<png_byte>(p >> 24);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing pushes the buffered bytes to the file, so a write error shows up here with errno.
    if (std::fflush(file.get()) != 0) {
        return path + ": " + std::strerror(errno);
    }
    return {};
}

PngPicture read_png(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        throw std::runtime_error(path + ": " + image.message);
    }
    PngPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // The alpha flag is read from the file's own format before the next line replaces it with
    // RGBA.
    picture.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0) {
        // The text is copied before png_image_free releases the image.
        const std::string message = image.message;
        png_image_free(&image);
        throw std::runtime_error(path + ": " + message);
    }
    picture.pixels.reserve(bytes.size() / 4);
    // The `i + 3` bound takes only whole 4-byte pixels.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        picture.pixels.push_back(std::uint32_t{bytes[i + 3]} << 24 | std::uint32_t{bytes[i]} << 16 |
                                 std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    }
    return picture;
}

}  // namespace bomo::tools
