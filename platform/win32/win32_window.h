#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "flow/platform.h"
#include "flow/window_options.h"
#include "input/held_keys.h"
#include "platform/win32/xinput_pads.h"
#include "scene/compositor.h"
#include "scene/frame_scale.h"
#include "scene/layout.h"
#include "scene/window_pixels.h"

namespace bomo {

// The game's window on Windows: class and title "BOMO", a fixed single
// border with the title bar, the window menu and the close box (no minimise
// or maximise box), a client area of N x 419 by N x 242 (N the whole-number
// scale: asked for, or the monitor's DPI / 96) whose top-left corner opens at
// screen (111, 130), the icon of the program's own resource. Alt+Enter
// switches to a borderless window covering the monitor and back. Frames are
// enlarged from a copy of the last one shown, only their changed part, and
// drawn with GDI; key messages come back as the game's key numbers, and so
// do gamepads (XInput, polled while the window has the focus: at each tick
// and while it waits; plugged in and out at any time).
//
// The window procedure never calls the rules: it only queues what the
// messages say, and the event flow takes the queue between handlers. While
// a handler runs nothing reads the message queue, so keys and the close box
// wait there, in order, until the handler has returned.
class Win32Window final : public Platform {
  public:
    // The window, or one line that says why there is none.
    static std::variant<std::unique_ptr<Win32Window>, std::string> open(
        const WindowOptions& options = {});

    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    TimePoint now() override { return Clock::now(); }
    std::optional<GameEvent> next_event(TimePoint deadline) override;
    // Reads no message meanwhile: this is the pace of a running handler.
    void sleep_until(TimePoint when) override;
    // The first frame also shows the window, so that it never opens empty.
    void present(const Framebuffer& frame, Rect changed) override;
    // MessageBoxW owned by the window: OK alone, no icon. Its modal loop
    // repaints the window; keys that reach the window meanwhile are dropped.
    // Start on a gamepad (Return, as the pads' keys go) presses its OK.
    void show_message(const std::string& text, const std::string& title) override;
    // Under the frame, in the room made for it when the window opened.
    void present_strip(const Picture& strip) override;

    // The scale of the window (not of the full screen).
    int scale() const { return scale_; }
    bool fullscreen() const { return fullscreen_; }
    // Between the window and the full screen, as Alt+Enter does.
    void toggle_fullscreen();

  private:
    // A press at the pixel of a mouse message: on the strip's timeline,
    // the viewer's strip_press.
    void press_strip(LPARAM l);
    // The window's height in the frame's rows: the frame's, and the strip's.
    int rows() const { return layout::kClientHeight + pixels_.strip_rows(); }
    Win32Window() = default;
    std::optional<std::string> create(const WindowOptions& options);
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT on_message(UINT message, WPARAM w, LPARAM l);
    // The keys' messages and the size's (its DPI's too): what the window
    // procedure returns for them, or nothing where the system's own handling
    // follows.
    std::optional<LRESULT> on_key_message(UINT message, WPARAM w, LPARAM l);
    std::optional<LRESULT> on_size_message(UINT message, WPARAM w, LPARAM l);
    void key_down(WPARAM w, LPARAM l);
    void key_up(WPARAM w, LPARAM l);
    void release_held_keys();
    // Reads the gamepads when the window has the focus; their key events
    // join the others.
    void poll_pads();
    // While the box waits: the pads read, and the box closed at Start.
    static void CALLBACK box_timer(HWND, UINT, UINT_PTR, DWORD);
    void start_closes_the_box();
    // The client area of the window's scale at the monitor's DPI, its
    // top-left corner at (left, top) on the screen.
    void place_client(int left, int top);
    // The size of the window whose client area has the scale, at the DPI.
    SIZE window_size(int scale, unsigned dpi) const;
    // The window's scale on a monitor of the DPI: the one asked for, or the
    // monitor's.
    int scale_at(unsigned dpi) const;
    void cover_the_monitor();
    void dpi_changed(unsigned dpi, const RECT& suggested);
    // The window's pixels, as large as the client area when they are to be
    // made anew.
    PixelTarget target();
    // Makes what the window's pixels lack of the last frame (the part that
    // changed, or all of them) and sends it.
    void draw(Rect changed);
    void paint();
    // Sends a part of the window's pixels to the screen.
    void send(HDC dc, Rect area) const;
    // Waits until `when`, and, when `messages`, until a message comes.
    void wait(TimePoint when, bool messages);

    HWND window_ = nullptr;
    HANDLE timer_ = nullptr;  // a waitable timer, high-resolution where there is one
    bool in_box_ = false;
    int scale_ = 1;
    bool scale_asked_ = false;
    unsigned dpi_ = USER_DEFAULT_SCREEN_DPI;
    bool fullscreen_ = false;
    bool start_fullscreen_ = false;
    // The window as it was before the full screen, and its monitor's DPI.
    RECT windowed_{};
    unsigned windowed_dpi_ = USER_DEFAULT_SCREEN_DPI;
    // The last frame and what the window's pixels lack of it.
    WindowPixels pixels_;
    // The window's pixels, 0x00RRGGBB (a 32-bit DIB's own layout), row by
    // row.
    std::vector<std::uint32_t> window_pixels_;
    int pixels_width_ = 0;
    int pixels_height_ = 0;
    // Events taken from the messages, oldest first.
    std::deque<GameEvent> pending_;
    // Keys down now, by scan code (with the extended bit). Each gets exactly
    // one key-up.
    HeldKeys<unsigned> keys_;
    XInputPads pads_{nullptr};
    // The player's keys: which number the game gets for each key pressed;
    // and whether the pads' punch and kick buttons change places.
    KeyMap key_map_;
    bool pads_swapped_ = false;
};

}  // namespace bomo
