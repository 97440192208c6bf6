#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace bomo {

// The game's window on the desktop: title "BOMO", a client area of 419 x 242
// whose top-left corner opens at screen (111, 130), a fixed size, no minimise
// or maximise box, the game's icon. Frames go to the screen through SDL's
// software renderer; events come back as classic key numbers.
class SdlWindow final : public Platform {
  public:
    // The window, or one line that says why there is none (no display, for
    // instance). A headless video driver is used only when SDL_VIDEODRIVER
    // asks for it.
    static std::variant<std::unique_ptr<SdlWindow>, std::string> open();

    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    TimePoint now() override { return Clock::now(); }
    std::optional<PlatformEvent> next_event(TimePoint deadline) override;
    void sleep_until(TimePoint when) override;
    // The first frame also shows the window, so that it never opens empty.
    void present(const Framebuffer& frame, Rect changed) override;
    void show_message(const std::string& text, const std::string& title) override;

    // The name of the video driver in use ("x11" on a desktop).
    std::string video_driver() const;
    // The SDL window itself, for tests that look inside.
    SDL_Window* sdl_window() const { return window_; }

  private:
    SdlWindow() = default;
    std::optional<std::string> create();
    void set_window_manager_hints();
    void set_icon();
    void translate(const SDL_Event& event);
    void release_held_keys();
    void present_last_frame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;  // holds the last frame presented
    int display_fd_ = -1;             // the X connection, when on X
    bool sdl_started_ = false;
    bool shown_ = false;
    bool have_frame_ = false;
    // Events translated but not yet handed out, oldest first.
    std::deque<PlatformEvent> pending_;
    // Keys down now: scancode to the number their key-down carried. Each
    // gets exactly one key-up.
    std::map<int, std::int16_t> held_;
};

}  // namespace bomo
