#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>

#include "assets/icon.h"
#include "platform/sdl/sdl_box_pads.h"
#include "platform/sdl/sdl_desktop_scale.h"
#include "platform/sdl/sdl_first_frame_report.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_message_box.h"
#include "scene/layout.h"

namespace bomo {

namespace {

constexpr int kWidth = layout::kClientWidth;

// Window manager hints of the Motif kind: which functions and which parts of
// the frame the window wants.
struct MotifHints {
    unsigned long flags;
    unsigned long functions;
    unsigned long decorations;
    long input_mode;
    unsigned long status;
};
constexpr unsigned long kMotifHasFunctions = 1;
constexpr unsigned long kMotifHasDecorations = 2;
constexpr unsigned long kMotifFuncMove = 4;
constexpr unsigned long kMotifFuncClose = 32;
constexpr unsigned long kMotifDecorBorder = 2;
constexpr unsigned long kMotifDecorTitle = 8;
constexpr unsigned long kMotifDecorMenu = 16;

bool headless(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

bool set_in_environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool asked_for_a_driver() {
    return set_in_environment("SDL_VIDEODRIVER");
}

bool has_a_display() {
    return set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY");
}

// Whether the events that SDL holds next are key-ups and then the loss of
// the focus.
bool focus_loss_follows() {
    std::array<SDL_Event, 64> next{};
    const int count = SDL_PeepEvents(next.data(), static_cast<int>(next.size()), SDL_PEEKEVENT,
                                     SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        if (next[i].type != SDL_KEYUP) {
            return next[i].type == SDL_WINDOWEVENT &&
                   next[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST;
        }
    }
    return false;
}

// A pad's key among the keys held: its number made negative, which no scan
// code is.
int pad_key(std::int16_t number) {
    return -number;
}

// How long a wait lasts at most while a pad is plugged in: the pads are read
// when SDL is asked for events, and the display's connection, on which the
// wait sleeps, says nothing of them.
constexpr auto kPadPollPeriod = std::chrono::milliseconds(4);

std::string no_display_reason() {
    if (!has_a_display()) {
        return "no display to open the window on (DISPLAY is not set)";
    }
    if (!set_in_environment("DISPLAY")) {
        return "cannot open the display";
    }
    return std::string("cannot open the display \"") + std::getenv("DISPLAY") + "\"";
}

}  // namespace

std::variant<std::unique_ptr<SdlWindow>, std::string> SdlWindow::open(
    const WindowOptions& options) {
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    if (auto error = window->create(options)) {
        return *error;
    }
    return window;
}

std::optional<std::string> SdlWindow::create(const WindowOptions& options) {
    // Software presenting into the window's own pixels: the frame is one
    // small picture, and the GL path costs far more to start and re-creates
    // the X window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A small window must not switch off the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the window is a close request of its own; SDL's quit event
    // then comes only from SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");

    if (!asked_for_a_driver()) {
        if (!has_a_display()) {
            return no_display_reason();
        }
        // With only an X display named, only X is tried: a fruitless probe
        // for other desktops prints complaints of its own.
        if (!set_in_environment("WAYLAND_DISPLAY")) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (!asked_for_a_driver()) {
            return no_display_reason();
        }
        return std::string("cannot start the video: ") + SDL_GetError();
    }
    sdl_started_ = true;
    // Without a display SDL falls back to a driver that shows nothing.
    if (headless(video_driver()) && !asked_for_a_driver()) {
        return no_display_reason();
    }

    pixels_.make_room_for_strip(options.strip_rows);
    window_ = SDL_CreateWindow(layout::kTitle, layout::kScreenX, layout::kScreenY, kWidth, rows(),
                               SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        return std::string("cannot create the window: ") + SDL_GetError();
    }
    // The scale asked for, or the desktop's: a window still hidden takes its
    // size before anyone sees it.
    scale_ = options.scale.value_or(1);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!options.scale && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        scale_ = x_display_scale(info.info.x11.display);
    }
    if (scale_ != 1) {
        SDL_SetWindowSize(window_, kWidth * scale_, rows() * scale_);
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
        return std::string("cannot draw into the window: ") + SDL_GetError();
    }
    start_fullscreen_ = options.fullscreen;
    key_map_ = options.keys;
    pad_mapping_ = PadMapping(options.pads_swapped);
    // After SDL_CreateWindow, which writes hints of its own.
    set_window_manager_hints();
    set_icon();
    // The keys are all the input; no text is typed.
    SDL_StopTextInput();
    return std::nullopt;
}

SdlWindow::~SdlWindow() {
    for (const auto& pad : pads_) {
        SDL_GameControllerClose(pad.second.controller);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (sdl_started_) {
        SDL_Quit();
    }
}

std::string SdlWindow::video_driver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name != nullptr ? name : "";
}

void SdlWindow::set_window_manager_hints() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    // Waiting for events is done on the connection itself: SDL's own wait
    // wakes itself with a message to the window through a second connection,
    // which can reach the server after the window is gone and end the
    // program with an X error.
    display_fd_ = ConnectionNumber(display);

    // A fixed size, and the client area's top-left corner at (111, 130)
    // whatever frame the window manager puts around it.
    XSizeHints* size = XAllocSizeHints();
    if (size == nullptr) {
        return;
    }
    long supplied = 0;
    XGetWMNormalHints(display, xwindow, size, &supplied);
    size->flags |= PPosition | PMinSize | PMaxSize | PWinGravity;
    size->x = layout::kScreenX;
    size->y = layout::kScreenY;
    size->min_width = size->max_width = kWidth * scale_;
    size->min_height = size->max_height = rows() * scale_;
    size->win_gravity = StaticGravity;
    XSetWMNormalHints(display, xwindow, size);
    XFree(size);

    // A title bar with the window menu and the close box; no minimise or
    // maximise box, no resize handles.
    MotifHints motif{kMotifHasFunctions | kMotifHasDecorations, kMotifFuncMove | kMotifFuncClose,
                     kMotifDecorBorder | kMotifDecorTitle | kMotifDecorMenu, 0, 0};
    const Atom motif_atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, xwindow, motif_atom, motif_atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&motif), 5);
    XFlush(display);
}

void SdlWindow::set_icon() {
    IconImage icon = window_icon();
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() != static_cast<std::size_t>(icon.width * icon.height)) {
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.argb.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

std::optional<GameEvent> SdlWindow::next_event(TimePoint deadline) {
    using std::chrono::milliseconds;
    for (;;) {
        if (!pending_.empty()) {
            const GameEvent event = pending_.front();
            pending_.pop_front();
            return event;
        }
        // Everything the display has said so far, into SDL's queue.
        SDL_PumpEvents();
        SDL_Event event;
        if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            translate(event);
            continue;
        }
        const TimePoint now = Clock::now();
        if (now >= deadline) {
            return std::nullopt;
        }
        if (display_fd_ >= 0) {
            // Sleeps until the X server sends something, the time is up or a
            // signal comes (SDL turns SIGTERM into a quit event). To the
            // nanosecond, so that a tick costs one wake-up.
            const Duration longest =
                pads_.empty() ? Duration(std::chrono::seconds(1)) : Duration(kPadPollPeriod);
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::min<Duration>(deadline - now, longest));
            const timespec timeout{static_cast<time_t>(left.count() / 1000000000),
                                   static_cast<long>(left.count() % 1000000000)};
            pollfd display{display_fd_, POLLIN, 0};
            // The display said nothing since it was last read and the time is
            // up: no need to ask it again.
            if (::ppoll(&display, 1, &timeout, nullptr) == 0 && Clock::now() >= deadline &&
                pads_.empty()) {
                return std::nullopt;
            }
            continue;
        }
        const auto wait = std::chrono::duration_cast<milliseconds>(deadline - now).count();
        if (wait == 0) {
            // Less than a millisecond left: too short for the event wait.
            std::this_thread::sleep_until(deadline);
            continue;
        }
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(wait, 1000))) != 0) {
            translate(event);
        }
    }
}

void SdlWindow::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            const auto& key = event.key.keysym;
            pending_.push_back(keys_.down(key.scancode,
                                          key_map_.game_key(virtual_key(key.sym, key.scancode)),
                                          shift_mask(static_cast<Uint16>(key.mod))));
            // Alt+Enter switches to the full screen and back; the rules still
            // get both keys as they get any other.
            const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
            if (enter && (key.mod & KMOD_ALT) != 0 && event.key.repeat == 0) {
                toggle_fullscreen();
            }
            break;
        }
        case SDL_KEYUP:
            key_up(event.key);
            break;
        case SDL_QUIT:
            pending_.push_back({GameEvent::Kind::close, 0, 0});
            break;
        // A click on the strip's timeline, or a drag along it (a touch comes
        // as the mouse), goes to the point under it.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                press_strip(event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
                press_strip(event.motion.x, event.motion.y);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            pad_added(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pad_removed(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            pad_changed(event);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    pending_.push_back({GameEvent::Kind::close, 0, 0});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    release_held_keys();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    pixels_.redraw_all();
                    draw({});
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlWindow::key_up(const SDL_KeyboardEvent& key) {
    // When the focus goes, SDL lets go of every key held itself, in the
    // order of their scan codes, right before it tells of the focus: those
    // key-ups are left to the focus event, which gives them in the order the
    // keys went down, as on every platform.
    if (focus_loss_follows()) {
        return;
    }
    if (const auto up = keys_.up(key.keysym.scancode, shift_mask(key.keysym.mod))) {
        pending_.push_back(*up);
    }
}

void SdlWindow::release_held_keys() {
    const auto ups = keys_.release_all();
    pending_.insert(pending_.end(), ups.begin(), ups.end());
}

void SdlWindow::pad_added(int device) {
    SDL_GameController* controller = SDL_GameControllerOpen(device);
    if (controller == nullptr) {
        return;
    }
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads_.contains(instance)) {
        SDL_GameControllerClose(controller);  // told of twice
        return;
    }
    // What it holds from the start comes as events of its own.
    pads_[instance] = Pad{controller, {}};
    pass_pad_events(keys_, pad_mapping_.update(instance, {}), pad_key,
                    [&](const GameEvent& key) { pending_.push_back(key); });
}

void SdlWindow::pad_changed(const SDL_Event& event) {
    const int instance =
        event.type == SDL_CONTROLLERAXISMOTION ? event.caxis.which : event.cbutton.which;
    const auto pad = pads_.find(instance);
    if (pad == pads_.end()) {
        return;
    }
    PadSnapshot& snapshot = pad->second.snapshot;
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            snapshot.stick_x = std::max(-1.0, event.caxis.value / 32767.0);
        }
    } else {
        const bool pressed = event.cbutton.state == SDL_PRESSED;
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                snapshot.dpad_left = pressed;
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                snapshot.dpad_right = pressed;
                break;
            case SDL_CONTROLLER_BUTTON_A:
                snapshot.south = pressed;
                break;
            case SDL_CONTROLLER_BUTTON_X:
                snapshot.west = pressed;
                break;
            case SDL_CONTROLLER_BUTTON_B:
                snapshot.east = pressed;
                break;
            case SDL_CONTROLLER_BUTTON_Y:
                snapshot.north = pressed;
                break;
            case SDL_CONTROLLER_BUTTON_START:
                snapshot.start = pressed;
                break;
            default:
                return;
        }
    }
    pass_pad_events(keys_, pad_mapping_.update(instance, snapshot), pad_key,
                    [&](const GameEvent& key) { pending_.push_back(key); });
}

void SdlWindow::pad_removed(int instance) {
    const auto pad = pads_.find(instance);
    if (pad == pads_.end()) {
        return;
    }
    SDL_GameControllerClose(pad->second.controller);
    pads_.erase(pad);
    pass_pad_events(keys_, pad_mapping_.unplug(instance), pad_key,
                    [&](const GameEvent& key) { pending_.push_back(key); });
}

void SdlWindow::sleep_until(TimePoint when) {
    std::this_thread::sleep_until(when);
}

void SdlWindow::present(const Framebuffer& frame, Rect changed) {
    pixels_.present(frame, changed, [&] {
        if (start_fullscreen_) {
            toggle_fullscreen();
        }
        SDL_ShowWindow(window_);
    });
    draw(changed);
    if (!pads_started_ && pixels_.showing_a_frame()) {
        // Gamepads, once the first frame shows, so that it waits for none of
        // their start; the game is played without them when they cannot be
        // read. SDL tells of the pads already plugged in as of pads plugged
        // in now.
        pads_started_ = true;
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void SdlWindow::press_strip(int x, int y) {
    if (const auto column = pixels_.strip_column_at(x, y)) {
        pending_.push_back(GameEvent::strip_press(static_cast<std::uint32_t>(*column)));
    }
}

void SdlWindow::present_strip(const Picture& strip) {
    pixels_.keep_strip(strip);
    draw({});
}

void SdlWindow::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    pixels_.redraw_all();
}

void SdlWindow::draw(Rect changed) {
    if (!pixels_.showing_a_frame()) {
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    const bool direct = surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0xFF0000 &&
                        surface->format->Gmask == 0x00FF00 && surface->format->Bmask == 0x0000FF;
    PixelTarget target{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                       surface->pitch / 4};
    if (!direct) {
        converted_.resize(static_cast<std::size_t>(surface->w) * surface->h);
        target = {converted_.data(), surface->w, surface->h, surface->w};
    }
    const Rect drawn = pixels_.draw(target, changed, scale_, fullscreen_);
    if (drawn.empty()) {
        return;
    }
    if (!direct) {
        auto* first = static_cast<Uint8*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(drawn.top) * surface->pitch +
                      drawn.left * surface->format->BytesPerPixel;
        SDL_ConvertPixels(
            drawn.width(), drawn.height(), SDL_PIXELFORMAT_RGB888,
            converted_.data() + static_cast<std::ptrdiff_t>(drawn.top) * surface->w + drawn.left,
            surface->w * 4, surface->format->format, first, surface->pitch);
    }
    const SDL_Rect area{drawn.left, drawn.top, drawn.width(), drawn.height()};
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
    report_first_frame();
}

void SdlWindow::show_message(const std::string& text, const std::string& title) {
    // Start on a pad presses the box's OK, as Return does.
    std::optional<StartPressesOk> start;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!pads_.empty() && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) {
        std::vector<SDL_GameController*> controllers;
        for (const auto& pad : pads_) {
            controllers.push_back(pad.second.controller);
        }
        start.emplace(std::move(controllers), info.info.x11.window);
    }
    show_message_box(window_, text, title);
}

}  // namespace bomo
