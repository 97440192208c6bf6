#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "flow/platform.h"
#include "flow/window_options.h"
#include "input/held_keys.h"
#include "input/pad_mapping.h"
#include "scene/compositor.h"
#include "scene/frame_scale.h"
#include "scene/layout.h"
#include "scene/window_pixels.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_KeyboardEvent;
struct _SDL_GameController;
union SDL_Event;

namespace bomo {

// The game's window on the desktop: title "BOMO", a client area of N x 419 by
// N x 242 (N the whole-number scale) whose top-left corner opens at screen
// (111, 130), a fixed size, no minimise or maximise box, the game's icon.
// Alt+Enter switches to the full screen and back. Frames go to the screen
// through SDL's window surface (software, no GL), only their changed part
// enlarged and sent; events come back as classic key numbers. Gamepads
// (SDL's game controllers, with its own database of pads, plugged in and
// out at any time) give the keyboard's key events (pad_mapping.h); they are
// started once the first frame shows.
class SdlWindow final : public Platform {
  public:
    // The window, or one line that says why there is none (no display, for
    // instance). A headless video driver is used only when SDL_VIDEODRIVER
    // asks for it.
    static std::variant<std::unique_ptr<SdlWindow>, std::string> open(
        const WindowOptions& options = {});

    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    TimePoint now() override { return Clock::now(); }
    std::optional<GameEvent> next_event(TimePoint deadline) override;
    void sleep_until(TimePoint when) override;
    // The first frame also shows the window, so that it never opens empty.
    void present(const Framebuffer& frame, Rect changed) override;
    // Start on a pad presses the box's OK (sdl_box_pads.h).
    void show_message(const std::string& text, const std::string& title) override;
    // Under the frame, in the room made for it when the window opened.
    void present_strip(const Picture& strip) override;

    // The name of the video driver in use ("x11" on a desktop).
    std::string video_driver() const;
    // The SDL window itself, for tests that look inside.
    SDL_Window* sdl_window() const { return window_; }
    // The scale of the window (not of the full screen).
    int scale() const { return scale_; }
    bool fullscreen() const { return fullscreen_; }
    // Where the frame stands in the window now.
    FramePlace place() const { return pixels_.place(); }
    // Between the window and the full screen, as Alt+Enter does.
    void toggle_fullscreen();

  private:
    // A press at a pixel of the window: on the strip's timeline, the
    // viewer's strip_press.
    void press_strip(int x, int y);
    SdlWindow() = default;
    // The window's height in the frame's rows: the frame's, and the strip's.
    int rows() const { return layout::kClientHeight + pixels_.strip_rows(); }
    std::optional<std::string> create(const WindowOptions& options);
    void set_window_manager_hints();
    void set_icon();
    void translate(const SDL_Event& event);
    void key_up(const SDL_KeyboardEvent& key);
    void release_held_keys();
    // A game controller plugged in (by its device index), or its controls
    // changed or it was unplugged (by its instance id).
    void pad_added(int device);
    void pad_changed(const SDL_Event& event);
    void pad_removed(int instance);
    // Sends the part of the last frame that changed, or all of it with the
    // border when the window's pixels were lost or moved.
    void draw(Rect changed);

    SDL_Window* window_ = nullptr;
    int display_fd_ = -1;  // the X connection, when on X
    bool sdl_started_ = false;
    bool pads_started_ = false;
    int scale_ = 1;
    bool fullscreen_ = false;
    bool start_fullscreen_ = false;
    // The last frame and what the window's surface lacks of it.
    WindowPixels pixels_;
    // For a window whose pixels are not 32-bit 0xRRGGBB: the frame enlarged
    // here first, then converted.
    std::vector<std::uint32_t> converted_;
    // Events translated but not yet handed out, oldest first.
    std::deque<GameEvent> pending_;
    // Keys down now, by scan code (the pads' keys by their number made
    // negative). Each gets exactly one key-up.
    HeldKeys<int> keys_;
    // The game controllers open, by instance id, with their controls as
    // their events left them.
    struct Pad {
        _SDL_GameController* controller = nullptr;
        PadSnapshot snapshot;
    };
    std::map<int, Pad> pads_;
    PadMapping pad_mapping_;
    // The player's keys: which number the game gets for each key pressed.
    KeyMap key_map_;
};

}  // namespace bomo
