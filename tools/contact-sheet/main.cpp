// bomo-contact-sheet OUT.png
// All nine slot pictures and the window icon as the program decodes them
// from its stored bytes, at 8 times their size on a neutral grey, each under
// its name; also the dummy with the nose band as the window opens.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/icon.h"
#include "scene/layout.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"
#include "tools/common/png_file.h"

namespace {

// Each picture pixel is drawn as a kScale x kScale block. Each label band is 11 x 3 + 8 = 41
// pixels high, above its picture.
constexpr int kScale = 8;
constexpr int kGap = 24;
constexpr int kLabelScale = 3;
constexpr int kLabelHeight = 11 * kLabelScale + 8;
constexpr std::uint32_t kGrey = 0xA0A0A0;
constexpr std::uint32_t kLabelInk = 0x202020;
// Transparent icon pixels show as a light and dark checkerboard.
constexpr std::uint32_t kCheckLight = 0xD0E8D0;
constexpr std::uint32_t kCheckDark = 0x90B890;

struct Sheet {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;

    // Writes outside the sheet are dropped, so a label wider than its tile, or one at the edge,
    // cannot index past `pixels`.
    void set(int x, int y, std::uint32_t c) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y * width + x)] = c;
    }
    void block(int x, int y, std::uint32_t c) {
        for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx)
                set(x + dx, y + dy, c);
    }
    // Draws a picture at scale with its top-left corner at (left, top).
    void picture(int left, int top, const bomo::Picture& pic) {
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                block(left + x * kScale, top + y * kScale, pic.at(x, y));
    }
    // A font is made on every call. Each inked mask pixel becomes a 3 x 3 square: d runs from 0 to
    // 8, d % 3 gives the column in the square and d / 3 the row.
    void label(int left, int top, const std::string& text) {
        bomo::BuiltinFont font;
        const bomo::TextMask mask = font.render(text);
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                if (mask.inked(x, y))
                    for (int d = 0; d < kLabelScale * kLabelScale; ++d)
                        set(left + x * kLabelScale + d % kLabelScale,
                            top + y * kLabelScale + d / kLabelScale, kLabelInk);
    }
};

struct Tile {
    std::string name;
    bomo::Picture picture;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bomo-contact-sheet OUT.png\n");
        return 2;
    }
    using bomo::Slot;
    const bomo::PictureSet pictures = bomo::load_pictures(bomo::decode_gif);
    const auto pic = [&](Slot s) { return pictures[static_cast<std::size_t>(s)]; };

    // The dummy as the window opens it: the nose band 21 rows below its top.
    bomo::Picture dressed = pic(Slot::bomo);
    const bomo::Picture& nose = pic(Slot::kao);
    // The kao rows are copied over a copy of the bomo picture, from this row down and from column
    // 0, replacing those pixels outright.
    const int nose_top =
        bomo::layout::slot_layout(Slot::kao).top - bomo::layout::slot_layout(Slot::bomo).top;
    for (int y = 0; y < nose.height; ++y)
        for (int x = 0; x < nose.width; ++x)
            dressed.pixels[static_cast<std::size_t>((nose_top + y) * dressed.width + x)] =
                nose.at(x, y);

    // The icon over a checkerboard where it is transparent.
    const bomo::IconImage icon = bomo::window_icon();
    bomo::Picture icon_pic{icon.width, icon.height, {}};
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            const std::uint32_t argb = icon.argb[static_cast<std::size_t>(y * icon.width + x)];
            // Pixels with zero alpha become checker colours that alternate with the parity of x +
            // y. Any other pixel keeps its RGB with the alpha dropped, so partly transparent
            // pixels show as opaque.
            icon_pic.pixels.push_back((argb >> 24) != 0
                                          ? (argb & 0xFFFFFF)
                                          : ((x + y) % 2 != 0 ? kCheckLight : kCheckDark));
        }
    }

    // Two rows of tiles, drawn left to right in this order.
    const std::vector<std::vector<Tile>> rows{
        {{"hito", pic(Slot::hito)},
         {"aruku 0", pic(Slot::aruku0)},
         {"aruku 1", pic(Slot::aruku1)},
         {"naguru", pic(Slot::naguru)},
         {"keru", pic(Slot::keru)}},
        {{"bomo", pic(Slot::bomo)},
         {"bomoho 0", pic(Slot::bomoho0)},
         {"bomoho 1", pic(Slot::bomoho1)},
         {"bomo with kao", dressed},
         {"kao", pic(Slot::kao)},
         {"icon", icon_pic}},
    };

    // Sizing pass: the width is that of the widest row, a gap plus each tile's scaled width and a
    // gap. For two tiles 16 and 24 pixels wide that is 24 + 128 + 24 + 192 + 24 = 392. Each row
    // adds its label band, its tallest picture and a gap.
    int width = 0;
    int height = kGap;
    for (const auto& row : rows) {
        int w = kGap;
        int h = 0;
        for (const auto& t : row) {
            w += t.picture.width * kScale + kGap;
            h = std::max(h, t.picture.height * kScale);
        }
        width = std::max(width, w);
        height += kLabelHeight + h + kGap;
    }
    Sheet sheet{width, height,
                std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), kGrey)};
    // The drawing pass repeats the sizing arithmetic, so every tile lands inside the space that
    // was measured for it.
    int top = kGap;
    for (const auto& row : rows) {
        int left = kGap;
        int h = 0;
        for (const auto& t : row) {
            sheet.label(left, top, t.name);
            sheet.picture(left, top + kLabelHeight, t.picture);
            left += t.picture.width * kScale + kGap;
            h = std::max(h, t.picture.height * kScale);
        }
        top += kLabelHeight + h + kGap;
    }

    // Written without alpha, so the top bytes of the sheet's pixels are ignored.
    const std::string error =
        bomo::tools::write_png(argv[1], sheet.width, sheet.height, sheet.pixels);
    if (!error.empty()) {
        std::fprintf(stderr, "bomo-contact-sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
