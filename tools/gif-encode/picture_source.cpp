/*
 * Reads the text picture format into an IndexedPicture, line by line. The first non-blank line
 * gives the size, the next 16 give the palette and the rest are pixel rows. Each error is thrown
 * as a runtime_error naming its line, and read_picture_source adds the file path in front.
 * write_bytes writes the encoders' output bytes to a file.
 */
#include "tools/gif-encode/picture_source.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bomo::tools {

namespace {

// Bounds each side so that a size line cannot ask for a huge picture.
constexpr int kMaxSide = 4096;

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Returns -1 for anything but 0-9, A-F or a-f; callers treat that as a malformed line.
int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Every parse error goes through here, so messages read "line N: ...".
[[noreturn]] void fail(int line, const std::string& what) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

void parse_size(std::string_view s, int line, IndexedPicture& pic) {
    std::istringstream in{std::string(s)};
    std::string word;
    int w = 0;
    int h = 0;
    std::string rest;
    // Succeeding on `in >> rest` means words follow the height, so "size 32 32 x" fails, just as
    // "size 32" does.
    if (!(in >> word >> w >> h) || word != "size" || (in >> rest))
        fail(line, "expected \"size W H\"");
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        fail(line, "size out of range");
    pic.width = w;
    pic.height = h;
}

std::uint32_t parse_colour(std::string_view s, int line) {
    if (s.size() != 6)
        fail(line, "expected a colour RRGGBB");
    std::uint32_t rgb = 0;
    for (char c : s) {
        const int d = hex_digit(c);
        if (d < 0)
            fail(line, "expected a colour RRGGBB");
        // Each digit shifts in 4 bits, so "A0B0C0" gives 0xA0B0C0; exactly six digits are
        // required.
        rgb = rgb << 4 | static_cast<std::uint32_t>(d);
    }
    return rgb;
}

void parse_row(std::string_view s, int line, int row, IndexedPicture& pic) {
    // The row length is checked before any pixel is stored, so a rejected row adds nothing.
    if (static_cast<int>(s.size()) != pic.width)
        fail(line, "pixel row " + std::to_string(row) + " has " + std::to_string(s.size()) +
                       " pixels, expected " + std::to_string(pic.width));
    for (char c : s) {
        // A '.' stores entry 0 and a transparent flag, which keeps indexes and transparent the
        // same length.
        if (c == '.') {
            pic.indexes.push_back(0);
            pic.transparent.push_back(1);
            continue;
        }
        const int d = hex_digit(c);
        if (d < 0)
            fail(line, std::string("not a palette entry: '") + c + "'");
        pic.indexes.push_back(static_cast<std::uint8_t>(d));
        pic.transparent.push_back(0);
    }
}

}  // namespace

IndexedPicture parse_picture_source(std::string_view text) {
    IndexedPicture pic;
    int line = 0;
    int colours = 0;
    int rows = 0;
    bool have_size = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A last line with no newline is taken whole, since substr up to npos takes the rest;
        // blank and comment lines still count, so error numbers match the file.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line;
        // Text from any '#' onward is dropped before trimming, even after pixel digits.
        if (const std::size_t hash = raw.find('#'); hash != std::string_view::npos)
            raw = raw.substr(0, hash);
        const std::string_view s = trim(raw);
        if (s.empty())
            continue;
        // The state decides what a line must be: the size first, then 16 colours, then up to
        // `height` rows.
        if (!have_size) {
            parse_size(s, line, pic);
            have_size = true;
        } else if (colours < 16) {
            pic.palette[static_cast<std::size_t>(colours++)] = parse_colour(s, line);
        } else if (rows < pic.height) {
            parse_row(s, line, rows++, pic);
        } else {
            fail(line, "more pixel rows than the size gives");
        }
    }
    // After the loop, `line` is the number of the last line, so errors about missing parts point
    // at the end of the file.
    if (!have_size)
        fail(line, "no size");
    if (colours < 16)
        fail(line, "the palette has " + std::to_string(colours) + " entries, expected 16");
    if (rows < pic.height)
        fail(line, "only " + std::to_string(rows) + " pixel rows, expected " +
                       std::to_string(pic.height));
    return pic;
}

IndexedPicture read_picture_source(const std::string& path) {
    // Binary mode leaves a '\r' before each '\n', and trim then removes it as whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return parse_picture_source(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    // A failed open, write or close all leave the stream failed, so one check after close covers
    // each of them.
    if (!out)
        throw std::runtime_error(path + ": cannot write");
}

}  // namespace bomo::tools
