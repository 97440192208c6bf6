/*
 * Paints the watch strip, a 419-pixel-wide timeline above a line of time, score, four key boxes
 * and a status, and maps track columns to points of a record. track_x and strip_point_at share one
 * span, so a clicked column maps back to the point drawn there.
 */
#include "scene/watch_strip.h"

#include <algorithm>
#include <cmath>

#include "scene/layout.h"

namespace bomo {

namespace {

constexpr int kWidth = layout::kClientWidth;
// The timeline's track, from its left to its right end, and its rows.
constexpr int kTrackLeft = 4;
constexpr int kTrackRight = kWidth - 4;
constexpr int kTrackTop = 3;
constexpr int kTrackBottom = 7;
// The line of text, and the four keys' boxes.
constexpr int kTextTop = 10;
constexpr int kKeysLeft = 196;
constexpr int kKeyWidth = 13;
constexpr int kKeyGap = 3;

class Canvas {
  public:
    explicit Canvas(Picture& picture) : picture_(picture) {}
    void fill(Rect r, Rgb colour) {
        // Clipping lets marks near an edge, such as a now marker at column 3, be drawn in part.
        r = r.intersect(Rect::of(0, 0, picture_.width, picture_.height));
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                picture_.pixels[static_cast<std::size_t>(y * picture_.width + x)] = colour;
            }
        }
    }
    void text(const TextMask& mask, int left, int top, Rgb colour) {
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                if (mask.inked(x, y)) {
                    fill(Rect::of(left + x, top + y, 1, 1), colour);
                }
            }
        }
    }

  private:
    Picture& picture_;
};

// The column of the track at a share of the length.
int track_x(double share) {
    // The track's columns run from 4 to 414, a span of 410: a share of 0.5 gives 4 + round(205) =
    // 209, and shares outside 0 to 1 pin to the ends.
    const double clamped = std::clamp(share, 0.0, 1.0);
    return kTrackLeft + static_cast<int>(std::lround(
                            clamped * static_cast<double>(kTrackRight - 1 - kTrackLeft)));
}

}  // namespace

bool strip_timeline_row(int row) {
    // Rows 0 to 9, above the text line, belong to the timeline.
    return row >= 0 && row < kTextTop;
}

std::size_t strip_point_at(int column, std::size_t length) {
    const int span = kTrackRight - 1 - kTrackLeft;
    const double share =
        std::clamp(static_cast<double>(column - kTrackLeft) / static_cast<double>(span), 0.0, 1.0);
    // Column 209 with a length of 100 gives a share of 205/410 = 0.5, so the point is 50.
    return static_cast<std::size_t>(std::lround(share * static_cast<double>(length)));
}

Picture draw_strip(const StripView& view, TextRenderer& font) {
    Picture strip{
        kWidth, kStripRows,
        std::vector<Rgb>(static_cast<std::size_t>(kWidth * kStripRows), kStripBackground)};
    Canvas canvas(strip);

    // The timeline: the track, the part watched, the drops, the point now.
    const int now = track_x(view.now);
    canvas.fill({kTrackLeft, kTrackTop, kTrackRight, kTrackBottom}, kStripTrack);
    canvas.fill({kTrackLeft, kTrackTop, now, kTrackBottom}, kStripWatched);
    for (const double drop : view.drops) {
        // Each drop mark is one column wide and covers rows 1 to 8, two rows past the track above
        // and below.
        canvas.fill(Rect::of(track_x(drop), kTrackTop - 2, 1, kTrackBottom - kTrackTop + 4),
                    kStripMark);
    }
    // The now marker, three columns centred on now over rows 0 to 8, is drawn after the drops, so
    // it covers any drop at the same place.
    canvas.fill(Rect::of(now - 1, 0, 3, kTrackBottom + 2), kStripText);

    // The line below: time, score, keys, what it does.
    canvas.text(font.render(view.time), 4, kTextTop, kStripText);
    canvas.text(font.render(view.score), 100, kTextTop, kStripText);
    const struct {
        const char* name;
        bool held;
    } keys[] = {{"<", view.left}, {">", view.right}, {"Z", view.punch}, {"X", view.kick}};
    int left = kKeysLeft;
    for (const auto& key : keys) {
        // Boxes start at columns 196, 212, 228 and 244, each 13 wide, and stop one row above the
        // strip's bottom.
        const Rect box = Rect::of(left, kTextTop, kKeyWidth, kStripRows - kTextTop - 1);
        if (key.held) {
            canvas.fill(box, kStripKeyLit);
            canvas.text(font.render(key.name), left + 4, kTextTop, kStripBackground);
        } else {
            canvas.fill(box, kStripKeyOff);
            canvas.fill({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                        kStripBackground);
            canvas.text(font.render(key.name), left + 4, kTextTop, kStripText);
        }
        left += kKeyWidth + kKeyGap;
    }
    const TextMask status = font.render(view.status);
    // The status ends just before column 415, flush with the track's right end.
    canvas.text(status, kTrackRight - status.width, kTextTop, kStripText);
    return strip;
}

}  // namespace bomo
