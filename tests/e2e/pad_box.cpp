// Start on a gamepad closes the "GAME OVER" box on the desktop: the game's
// window on the X server, SDL's virtual joystick plugged in as a game
// controller, the box shown as the game shows it. Once the box is on the
// screen, A is pressed and let go (the box stays), then Start (the box
// closes and show_message returns). Prints what it saw; status 0 when the
// box stayed at A and closed at Start, 1 otherwise.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <variant>

#include "platform/sdl/sdl_window.h"
#include "tests/support/virtual_pad.h"

namespace {

using namespace std::chrono_literals;

// Whether a window that `owner` owns (a box of its) is on the screen,
// window manager's frames included.
bool owned_window(Display* display, Window parent, Window owner, int depth) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (depth == 0 || XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return false;
    }
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        Window transient_for = 0;
        found = (XGetTransientForHint(display, children[i], &transient_for) != 0 &&
                 transient_for == owner) ||
                owned_window(display, children[i], owner, depth - 1);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

}  // namespace

int main() {
    using namespace bomo;
    auto opened = SdlWindow::open({});
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::cerr << *error << '\n';
        return 1;
    }
    SdlWindow& window = *std::get<std::unique_ptr<SdlWindow>>(opened);

    SDL_VirtualJoystickDesc pad = test_support::virtual_pad_description();
    const int device = SDL_JoystickAttachVirtualEx(&pad);
    SDL_Joystick* joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    if (joystick == nullptr) {
        std::cerr << "no virtual pad: " << SDL_GetError() << '\n';
        return 1;
    }
    window.present(Framebuffer{}, Rect::of(0, 0, 419, 242));
    // The window takes the pad in.
    while (window.next_event(window.now() + 200ms)) {
    }

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window.sdl_window(), &info) || info.subsystem != SDL_SYSWM_X11) {
        std::cerr << "not on X\n";
        return 1;
    }
    const Window game = info.info.x11.window;
    std::atomic<bool> start_pressed{false};
    std::atomic<bool> stayed_at_a{false};
    // Opened before the box's process is forked, as the game's own thread
    // opens its connection.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::cerr << "no display\n";
        return 1;
    }
    std::thread player([&] {
        const auto box_shown = [&](Display* on) {
            return owned_window(on, DefaultRootWindow(on), game, 3);
        };
        for (int i = 0; i < 200 && !box_shown(display); ++i) {
            std::this_thread::sleep_for(50ms);
        }
        std::cout << "box shown: " << box_shown(display) << std::endl;
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
        std::this_thread::sleep_for(150ms);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
        std::this_thread::sleep_for(500ms);
        stayed_at_a = box_shown(display);
        std::cout << "after A, the box is there: " << stayed_at_a << std::endl;
        start_pressed = true;
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
        std::this_thread::sleep_for(150ms);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    });
    window.show_message("SCORE 0", "GAME OVER");
    const bool closed_by_start = start_pressed;
    std::cout << "the box closed after Start: " << closed_by_start << std::endl;
    player.join();
    XCloseDisplay(display);
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(device);
    return stayed_at_a && closed_by_start ? 0 : 1;
}
