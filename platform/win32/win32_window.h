#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform.h"

namespace bomo {

// The game's window on Windows: class and title "BOMO", a fixed single
// border with the title bar, the window menu and the close box (no minimise
// or maximise box), a client area of 419 x 242 whose top-left corner opens
// at screen (111, 130), the icon of the program's own resource. Frames are
// drawn with GDI from a copy of the last one shown; key messages come back
// as the game's key numbers.
//
// The window procedure never calls the rules: it only queues what the
// messages say, and the event flow takes the queue between handlers. While
// a handler runs nothing reads the message queue, so keys and the close box
// wait there, in order, until the handler has returned.
class Win32Window final : public Platform {
  public:
    // The window, or one line that says why there is none.
    static std::variant<std::unique_ptr<Win32Window>, std::string> open();

    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    TimePoint now() override { return Clock::now(); }
    std::optional<PlatformEvent> next_event(TimePoint deadline) override;
    // Reads no message meanwhile: this is the pace of a running handler.
    void sleep_until(TimePoint when) override;
    // The first frame also shows the window, so that it never opens empty.
    void present(const Framebuffer& frame, Rect changed) override;
    // MessageBoxW owned by the window: OK alone, no icon. Its modal loop
    // repaints the window; keys that reach the window meanwhile are dropped.
    void show_message(const std::string& text, const std::string& title) override;

    HWND handle() const { return window_; }

  private:
    Win32Window() = default;
    std::optional<std::string> create();
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT on_message(UINT message, WPARAM w, LPARAM l);
    void key_down(WPARAM w, LPARAM l);
    void key_up(WPARAM w, LPARAM l);
    void release_held_keys();
    void paint();
    void draw(HDC dc, Rect area) const;
    // Waits until `when`, and, when `messages`, until a message comes.
    void wait(TimePoint when, bool messages);

    HWND window_ = nullptr;
    HANDLE timer_ = nullptr;  // a waitable timer, high-resolution where there is one
    bool period_set_ = false;
    bool shown_ = false;
    bool in_box_ = false;
    // The frame on the screen, 0x00RRGGBB: a 32-bit DIB's own layout.
    std::vector<std::uint32_t> pixels_;
    bool have_frame_ = false;
    // Events taken from the messages, oldest first.
    std::deque<PlatformEvent> pending_;
    // Keys down now: scan code (with the extended bit) to the number their
    // key-down carried. Each gets exactly one key-up.
    std::map<unsigned, std::int16_t> held_;
};

}  // namespace bomo
