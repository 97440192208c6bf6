/*
 * Lets a gamepad's Start dismiss a box shown by another process. A background thread polls the SDL
 * controllers every kPollPeriod and feeds their snapshots through a PadMapping. On each key-down
 * of Return, it finds the window that the X window owner_ owns and sends it Return. The
 * constructor opens the thread's own X connection and starts the thread only when that succeeds;
 * the destructor stops and joins the thread before closing the connection that run uses.
 */
#include "platform/sdl/sdl_box_pads.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "input/pad_mapping.h"

namespace bomo {

namespace {

constexpr std::int16_t kReturn = 13;
constexpr auto kPollPeriod = std::chrono::milliseconds(16);

// SDL reports the stick between -32768 and 32767. Dividing by 32767 puts full right at 1 and full
// left just below -1, which std::max holds at -1.
PadSnapshot snapshot_of(SDL_GameController* pad) {
    const auto held = [&](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(pad, button) != 0;
    };
    PadSnapshot snapshot;
    snapshot.dpad_left = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    snapshot.dpad_right = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    snapshot.stick_x =
        std::max(-1.0, SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0);
    snapshot.south = held(SDL_CONTROLLER_BUTTON_A);
    snapshot.west = held(SDL_CONTROLLER_BUTTON_X);
    snapshot.east = held(SDL_CONTROLLER_BUTTON_B);
    snapshot.north = held(SDL_CONTROLLER_BUTTON_Y);
    snapshot.start = held(SDL_CONTROLLER_BUTTON_START);
    return snapshot;
}

// The window below `parent` (a window manager's frames included) that
// `owner` owns.
std::optional<Window> owned_by(Display* display, Window parent, Window owner, int depth) {
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // With depth 0 or a failed query there is nothing to search, and the caller gets nothing.
    if (depth == 0 || XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<Window> found;
    // A child is taken when its transient-for hint names `owner`; otherwise its own children are
    // searched one level deeper. The first find ends the loop.
    for (unsigned i = 0; i < count && !found; ++i) {
        Window transient_for = 0;
        if (XGetTransientForHint(display, children[i], &transient_for) != 0 &&
            transient_for == owner) {
            found = children[i];
        } else {
            found = owned_by(display, children[i], owner, depth - 1);
        }
    }
    // The list from XQueryTree is freed once the loop is done, whether or not a window was found.
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Return pressed and let go in the window.
void type_return(Display* display, Window window) {
    // One event serves both sends: only its type changes between press and release. XFlush pushes
    // both out now rather than when the connection is next used.
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.time = CurrentTime;
    key.same_screen = True;
    // The key code comes from this display's keysym mapping, so the box gets the key its X server
    // calls Return.
    key.keycode = XKeysymToKeycode(display, XK_Return);
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&key));
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&key));
    XFlush(display);
}

}  // namespace

StartPressesOk::StartPressesOk(std::vector<_SDL_GameController*> pads, unsigned long owner)
    : pads_(std::move(pads)), owner_(owner), display_(XOpenDisplay(nullptr)) {
    // Without a connection no thread runs, and Start does nothing while the box is open.
    if (display_ != nullptr) {
        thread_ = std::thread([this] { run(); });
    }
}

StartPressesOk::~StartPressesOk() {
    // The thread checks stop_ once per poll, so the join waits up to about one period. The display
    // is closed only after the join, since run still uses it.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

void StartPressesOk::run() {
    Display* display = display_;
    PadMapping mapping;
    // What the pads hold as the box opens counts once it has been let go.
    for (std::size_t pad = 0; pad < pads_.size(); ++pad) {
        mapping.update(static_cast<int>(pad), snapshot_of(pads_[pad]));
    }
    while (!stop_) {
        std::this_thread::sleep_for(kPollPeriod);
        // Refreshes the controller state that the SDL getters in snapshot_of read.
        SDL_GameControllerUpdate();
        bool return_down = false;
        // Each pad's index in pads_ is its number for the mapping. Since the mapping merges pads,
        // Start pressed on a second pad while another still holds it gives no key-down.
        for (std::size_t pad = 0; pad < pads_.size(); ++pad) {
            for (const auto& key : mapping.update(static_cast<int>(pad), snapshot_of(pads_[pad]))) {
                return_down = return_down ||
                              (key.kind == GameEvent::Kind::key_down && key.key_code == kReturn);
            }
        }
        if (return_down) {
            // The box is searched for anew at each press, from the root down three levels; when
            // none is found, the press is dropped.
            if (const auto box = owned_by(display, DefaultRootWindow(display), owner_, 3)) {
                type_return(display, *box);
            }
        }
    }
}

}  // namespace bomo
