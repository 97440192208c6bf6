#pragma once

#include <optional>

#include "scene/compositor.h"
#include "scene/enlarge.h"
#include "scene/frame_scale.h"
#include "scene/geometry.h"

namespace bomo {

// What a desktop window shows, made in its own pixels: the last frame kept
// for drawing it again, the window shown with the first frame (so that it
// never opens empty), all of its pixels made anew when they were lost or
// moved (the frame in the middle, at the window's scale or on the full
// screen the largest that fits, and the border around it), and otherwise
// only the part of the frame that changed enlarged at its place. Handing
// the pixels to the screen is the platform's.
class WindowPixels {
  public:
    // Keeps the part of the frame that changed. The first time, `show` shows
    // the window, and all of its pixels are to be made anew after it.
    template <typename Show>
    void present(const Framebuffer& frame, Rect changed, Show&& show) {
        keep(frame, changed);
        if (!shown_) {
            show();
            shown_ = true;
            redraw_all_ = true;
        }
    }

    // The window's pixels were lost or moved (a new size, the full screen,
    // a part uncovered): the next draw makes all of them anew.
    void redraw_all() { redraw_all_ = true; }
    bool redraw_all_pending() const { return redraw_all_; }
    // Whether a frame has been kept, and whether the window shows it.
    bool have_frame() const { return have_frame_; }
    bool showing_a_frame() const { return have_frame_ && shown_; }

    // Draws into the window's pixels what they lack: all of them when they
    // are to be made anew, at the window's `scale` (or the largest that fits
    // on the full screen), otherwise the part `changed` of the frame.
    // Returns the part of the target drawn; nothing before the window shows
    // a frame.
    Rect draw(const PixelTarget& target, Rect changed, int scale, bool fullscreen);

    // Where the frame stands in the window now.
    FramePlace place() const { return place_; }

    // A strip of `rows` of the frame's rows under the frame (while a record
    // is watched): the window is that much taller, and the strip is drawn
    // at the frame's scale. Set before the first frame.
    void make_room_for_strip(int rows) { strip_rows_ = rows; }
    int strip_rows() const { return strip_rows_; }
    // The strip to show now; drawn with the next draw when it changed.
    void keep_strip(const Picture& strip);
    // The column of the strip's timeline at a pixel of the window, where
    // the strip shows its timeline there (a press there goes to that
    // point).
    std::optional<int> strip_column_at(int x, int y) const;

  private:
    Rect draw_strip(const PixelTarget& target);

    void keep(const Framebuffer& frame, Rect changed);

    Framebuffer last_;
    bool have_frame_ = false;
    bool shown_ = false;
    bool redraw_all_ = true;
    FramePlace place_;
    int strip_rows_ = 0;
    Picture strip_;
    bool strip_changed_ = false;
};

}  // namespace bomo
