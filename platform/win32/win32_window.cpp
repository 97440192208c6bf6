#include "platform/win32/win32_window.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/win32/win32_desktop_scale.h"
#include "platform/win32/win32_keymap.h"
#include "platform/win32/win32_unicode.h"
#include "platform/win32/win32_xinput.h"
#include "scene/layout.h"

namespace bomo {

namespace {

constexpr int kWidth = layout::kClientWidth;
constexpr wchar_t kClassName[] = L"BOMO";
constexpr wchar_t kTitle[] = L"BOMO";
// A fixed single border, the title bar, the window menu and its close box;
// no minimise or maximise box, no sizing border.
constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExtendedStyle = 0;
// On the full screen: no frame at all; the window menu stays, for Alt+Space
// and Alt+F4.
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_SYSMENU;
// The group icon that the program's resources hold.
constexpr int kIconGroup = 1;
// Missing from the headers: a waitable timer that keeps to the
// sub-millisecond instead of the system's timer period.
constexpr DWORD kHighResolutionTimer = 0x00000002;

std::string last_error(const char* what) {
    return std::string(what) + " (error " + std::to_string(GetLastError()) + ")";
}

// Which key a key message is about: its scan code with the extended bit, or
// the virtual-key code when a program sent the key without a scan code.
unsigned key_of(WPARAM w, LPARAM l) {
    const auto scan = static_cast<unsigned>((l >> 16) & 0x1FF);
    return scan != 0 ? scan : 0x10000U | static_cast<unsigned>(w & 0xFFFF);
}

// Alt+Enter pressed now: Return with Alt held (the message's context bit),
// not a repeat of a Return already down.
bool alt_enter(WPARAM w, LPARAM l) {
    const bool alt = ((l >> 29) & 1) != 0;
    const bool repeat = ((l >> 30) & 1) != 0;
    return w == VK_RETURN && alt && !repeat;
}

constexpr std::int16_t kReturn = 13;

// A gamepad's key among the keys held: a name no key message gives (key_of).
unsigned pad_key(std::int16_t number) {
    return 0x20000U | static_cast<unsigned>(number);
}

// How long a wait lasts at most while a pad is plugged in, so that it is
// read meanwhile.
constexpr auto kPadPollPeriod = std::chrono::milliseconds(4);
// How often the pads are read while the box waits, in milliseconds.
constexpr UINT kBoxPadPollPeriod = 16;
// The window whose box waits now, for the box's timer.
Win32Window* window_of_the_box = nullptr;

Rect rect_of(const RECT& r) {
    return Rect{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                static_cast<int>(r.bottom)};
}

}  // namespace

std::variant<std::unique_ptr<Win32Window>, std::string> Win32Window::open(
    const WindowOptions& options) {
    std::unique_ptr<Win32Window> window(new Win32Window());
    if (auto error = window->create(options)) {
        return *error;
    }
    return window;
}

std::optional<std::string> Win32Window::create(const WindowOptions& options) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = procedure;
    type.hInstance = instance;
    type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconGroup));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconGroup), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    type.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
    type.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    type.lpszClassName = kClassName;
    if (RegisterClassExW(&type) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        return last_error("cannot register the window class");
    }

    // The frame around a client area at (111, 130).
    pixels_.make_room_for_strip(options.strip_rows);
    RECT frame{layout::kScreenX, layout::kScreenY, layout::kScreenX + kWidth,
               layout::kScreenY + rows()};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExtendedStyle);
    window_ = CreateWindowExW(kExtendedStyle, kClassName, kTitle, kStyle, frame.left, frame.top,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              instance, this);
    if (window_ == nullptr) {
        return last_error("cannot create the window");
    }
    // The scale asked for, or the one of the monitor the window is on: the
    // window, still hidden, takes its size before anyone sees it.
    dpi_ = window_dpi(window_);
    scale_asked_ = options.scale.has_value();
    scale_ = options.scale.value_or(scale_for_dpi(static_cast<int>(dpi_)));
    place_client(layout::kScreenX, layout::kScreenY);
    start_fullscreen_ = options.fullscreen;
    key_map_ = options.keys;
    pads_swapped_ = options.pads_swapped;

    // Ticks keep a grid of 15.625 ms: the waits need a finer clock than the
    // system's usual period.
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, kHighResolutionTimer, TIMER_ALL_ACCESS);
    if (timer_ == nullptr) {
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    pads_ = XInputPads(load_xinput(), pads_swapped_);
    return std::nullopt;
}

Win32Window::~Win32Window() {
    if (window_ != nullptr) {
        DestroyWindow(window_);
    }
    if (timer_ != nullptr) {
        CloseHandle(timer_);
    }
}

LRESULT CALLBACK Win32Window::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || self->window_ != window) {
        return DefWindowProcW(window, message, w, l);
    }
    return self->on_message(message, w, l);
}

LRESULT Win32Window::on_message(UINT message, WPARAM w, LPARAM l) {
    if (const auto done = on_key_message(message, w, l)) {
        return *done;
    }
    if (const auto done = on_size_message(message, w, l)) {
        return *done;
    }
    switch (message) {
        case WM_KILLFOCUS:
            // Windows gives no key-up for a key still held when the focus
            // goes.
            release_held_keys();
            return 0;
        case WM_CLOSE:
            // The close box and Alt+F4: the flow ends between handlers.
            pending_.push_back({GameEvent::Kind::close, 0, 0});
            return 0;
        case WM_ERASEBKGND:
            if (pixels_.have_frame()) {
                return 1;  // the frame and its border cover all of it
            }
            break;
        case WM_PAINT:
            paint();
            return 0;
        // A click on the strip's timeline, or a drag along it (a touch comes
        // as the mouse), goes to the point under it.
        case WM_LBUTTONDOWN:
            SetCapture(window_);
            press_strip(l);
            return 0;
        case WM_MOUSEMOVE:
            if ((w & MK_LBUTTON) != 0) {
                press_strip(l);
            }
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window_, message, w, l);
}

std::optional<LRESULT> Win32Window::on_key_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_KEYDOWN:
            key_down(w, l);
            return 0;
        case WM_KEYUP:
            key_up(w, l);
            return 0;
        // Alt, F10 and keys held with Alt; Windows still gets them, for
        // Alt+F4 and Alt+Space.
        case WM_SYSKEYDOWN:
            key_down(w, l);
            // Alt+Enter: the full screen and back, once for each press; the
            // rules got both keys all the same.
            if (alt_enter(w, l) && !in_box_) {
                toggle_fullscreen();
            }
            break;
        case WM_SYSKEYUP:
            key_up(w, l);
            break;
        case WM_SYSCHAR:
            // Alt+Space opens the window menu; other Alt+letters would only
            // beep, there being no menu bar.
            if (w != L' ') {
                return 0;
            }
            break;
        case WM_SYSCOMMAND:
            // Alt or F10 alone would put the window into menu mode, where no
            // tick comes until another key is pressed.
            if ((w & 0xFFF0) == SC_KEYMENU && l == 0) {
                return 0;
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

std::optional<LRESULT> Win32Window::on_size_message(UINT message, WPARAM w, LPARAM l) {
    switch (message) {
        case WM_SIZE:
            pixels_.redraw_all();
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_GETMINMAXINFO: {
            // A window larger than the screen when a large scale asks for it.
            auto* limits = reinterpret_cast<MINMAXINFO*>(l);
            const SIZE size = window_size(scale_, dpi_);
            limits->ptMaxTrackSize.x = std::max(limits->ptMaxTrackSize.x, size.cx);
            limits->ptMaxTrackSize.y = std::max(limits->ptMaxTrackSize.y, size.cy);
            return 0;
        }
        case WM_GETDPISCALEDSIZE:
            // Before a move to a monitor of another DPI: the size the window
            // will have there, so that the system places it accordingly.
            if (!fullscreen_) {
                const auto dpi = static_cast<unsigned>(w);
                *reinterpret_cast<SIZE*>(l) = window_size(scale_at(dpi), dpi);
                return TRUE;
            }
            break;
        case WM_DPICHANGED:
            dpi_changed(LOWORD(w), *reinterpret_cast<const RECT*>(l));
            return 0;
        default:
            break;
    }
    return std::nullopt;
}

void Win32Window::key_down(WPARAM w, LPARAM l) {
    if (in_box_) {
        return;
    }
    pending_.push_back(keys_.down(key_of(w, l),
                                  key_map_.game_key(virtual_key(static_cast<unsigned long>(w))),
                                  shift_mask_now()));
}

void Win32Window::key_up(WPARAM w, LPARAM l) {
    // A key whose key-up was given when the focus went, or that was pressed
    // before the window had the focus, has none left.
    const auto up = keys_.up(key_of(w, l), shift_mask_now());
    if (up && !in_box_) {
        pending_.push_back(*up);
    }
}

void Win32Window::release_held_keys() {
    const auto ups = keys_.release_all();
    if (!in_box_) {
        pending_.insert(pending_.end(), ups.begin(), ups.end());
    }
}

std::optional<GameEvent> Win32Window::next_event(TimePoint deadline) {
    for (;;) {
        if (!pending_.empty()) {
            const GameEvent event = pending_.front();
            pending_.pop_front();
            return event;
        }
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                pending_.push_back({GameEvent::Kind::close, 0, 0});
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
            continue;
        }
        poll_pads();
        if (!pending_.empty()) {
            continue;
        }
        const TimePoint now = Clock::now();
        if (now >= deadline) {
            return std::nullopt;
        }
        wait(pads_.any() ? std::min<TimePoint>(deadline, now + kPadPollPeriod) : deadline, true);
    }
}

void CALLBACK Win32Window::box_timer(HWND, UINT, UINT_PTR, DWORD) {
    if (window_of_the_box != nullptr) {
        window_of_the_box->start_closes_the_box();
    }
}

void Win32Window::start_closes_the_box() {
    // The box, when it has the focus: the active window that ours owns.
    const HWND box = GetForegroundWindow();
    if (box == nullptr || GetWindow(box, GW_OWNER) != window_) {
        return;
    }
    // No key reaches the rules now; Return going down presses OK.
    for (const GameEvent& key : pads_.poll(Clock::now())) {
        if (key.kind == GameEvent::Kind::key_down && key.key_code == kReturn) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
    }
}

void Win32Window::poll_pads() {
    // Like the keyboard, the pads play only the window that has the focus.
    if (GetForegroundWindow() != window_) {
        return;
    }
    pass_pad_events(keys_, pads_.poll(Clock::now()), pad_key,
                    [&](const GameEvent& key) { pending_.push_back(key); });
}

void Win32Window::sleep_until(TimePoint when) {
    while (Clock::now() < when) {
        wait(when, false);
    }
}

void Win32Window::wait(TimePoint when, bool messages) {
    using namespace std::chrono;
    const Duration left = when - Clock::now();
    if (left <= Duration::zero()) {
        return;
    }
    // Whole milliseconds, rounded up: the bound of the wait, and the wait
    // itself where no timer could be set.
    const auto whole_ms = static_cast<DWORD>(ceil<milliseconds>(left).count());
    bool timed = false;
    if (timer_ != nullptr) {
        LARGE_INTEGER due;  // negative: from now, in 100 ns
        due.QuadPart = -std::max<LONGLONG>(1, duration_cast<nanoseconds>(left).count() / 100);
        timed = SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != 0;
    }
    const DWORD bound = timed ? whole_ms + 2 : whole_ms;
    // Without messages: a wait for input of no kind, which takes none, and
    // which Wine counts as the thread being idle: only then does it send
    // what was drawn to the screen at once, where after a plain wait it
    // holds the frames of a long sequence back for 50 ms.
    MsgWaitForMultipleObjectsEx(timed ? 1 : 0, timed ? &timer_ : nullptr, bound,
                                messages ? QS_ALLINPUT : 0, messages ? MWMO_INPUTAVAILABLE : 0);
}

void Win32Window::place_client(int left, int top) {
    place_client_area(window_, RECT{left, top, left + kWidth * scale_, top + rows() * scale_},
                      kStyle, kExtendedStyle, dpi_);
}

SIZE Win32Window::window_size(int scale, unsigned dpi) const {
    return size_around(kWidth * scale, rows() * scale, kStyle, kExtendedStyle, dpi);
}

int Win32Window::scale_at(unsigned dpi) const {
    return scale_asked_ ? scale_ : scale_for_dpi(static_cast<int>(dpi));
}

void Win32Window::toggle_fullscreen() {
    const LONG_PTR visible = GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE;
    if (!fullscreen_) {
        GetWindowRect(window_, &windowed_);
        windowed_dpi_ = dpi_;
        fullscreen_ = true;
        SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(kFullScreenStyle) | visible);
        cover_the_monitor();
    } else {
        fullscreen_ = false;
        SetWindowLongPtrW(window_, GWL_STYLE, static_cast<LONG_PTR>(kStyle) | visible);
        // Back where it was, as large as it was.
        SetWindowPos(window_, nullptr, windowed_.left, windowed_.top,
                     windowed_.right - windowed_.left, windowed_.bottom - windowed_.top,
                     SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
        if (dpi_ != windowed_dpi_) {
            // The monitor's DPI changed meanwhile: the scale follows it.
            POINT origin{0, 0};
            ClientToScreen(window_, &origin);
            scale_ = scale_at(dpi_);
            place_client(origin.x, origin.y);
        }
    }
    pixels_.redraw_all();
    draw({});
}

void Win32Window::cover_the_monitor() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    const RECT& all = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, all.left, all.top, all.right - all.left, all.bottom - all.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void Win32Window::dpi_changed(unsigned dpi, const RECT& suggested) {
    dpi_ = dpi;
    if (fullscreen_) {
        cover_the_monitor();
    } else {
        scale_ = scale_at(dpi);
        // Where the system suggests, at the size of the scale.
        const POINT corner = client_corner_in(suggested, kWidth * scale_, rows() * scale_, kStyle,
                                              kExtendedStyle, dpi);
        place_client(static_cast<int>(corner.x), static_cast<int>(corner.y));
    }
    pixels_.redraw_all();
    InvalidateRect(window_, nullptr, FALSE);
}

void Win32Window::press_strip(LPARAM l) {
    const int x = static_cast<short>(LOWORD(l));
    const int y = static_cast<short>(HIWORD(l));
    if (const auto column = pixels_.strip_column_at(x, y)) {
        pending_.push_back(GameEvent::strip_press(static_cast<std::uint32_t>(*column)));
    }
}

void Win32Window::present_strip(const Picture& strip) {
    pixels_.keep_strip(strip);
    draw({});
}

void Win32Window::present(const Framebuffer& frame, Rect changed) {
    pixels_.present(frame, changed, [&] {
        if (start_fullscreen_) {
            toggle_fullscreen();
        }
        ShowWindow(window_, SW_SHOWNORMAL);
    });
    draw(changed);
}

PixelTarget Win32Window::target() {
    if (pixels_.redraw_all_pending()) {
        // As large as the client area is now.
        RECT client{};
        GetClientRect(window_, &client);
        const int width = std::max<int>(0, client.right);
        const int height = std::max<int>(0, client.bottom);
        if (width != pixels_width_ || height != pixels_height_) {
            pixels_width_ = width;
            pixels_height_ = height;
            window_pixels_.assign(
                static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        }
    }
    return PixelTarget{window_pixels_.data(), pixels_width_, pixels_height_, pixels_width_};
}

void Win32Window::draw(Rect changed) {
    const Rect sent = pixels_.draw(target(), changed, scale_, fullscreen_);
    if (sent.empty()) {
        return;
    }
    const HDC dc = GetDC(window_);
    send(dc, sent);
    ReleaseDC(window_, dc);
    // On to the screen now: a long sequence reads no message until it ends.
    GdiFlush();
}

void Win32Window::paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    if (pixels_.have_frame()) {
        pixels_.draw(target(), {}, scale_, fullscreen_);
        send(dc, rect_of(paint.rcPaint).intersect(Rect::of(0, 0, pixels_width_, pixels_height_)));
    }
    EndPaint(window_, &paint);
}

void Win32Window::send(HDC dc, Rect area) const {
    if (area.empty()) {
        return;
    }
    // The area's rows alone, as a top-down bitmap of their own height: a
    // source rectangle inside a taller top-down bitmap is counted from its
    // bottom row.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels_width_;
    info.bmiHeader.biHeight = -area.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* rows =
        window_pixels_.data() + static_cast<std::ptrdiff_t>(area.top) * pixels_width_;
    SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(area.width()),
                      static_cast<DWORD>(area.height()), area.left, 0, 0,
                      static_cast<UINT>(area.height()), rows, &info, DIB_RGB_COLORS);
}

void Win32Window::show_message(const std::string& text, const std::string& title) {
    in_box_ = true;
    // The box's own loop runs the timer.
    window_of_the_box = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, kBoxPadPollPeriod, box_timer);
    const int pressed = MessageBoxW(window_, widen(text).c_str(), widen(title).c_str(), MB_OK);
    if (timer != 0) {
        KillTimer(nullptr, timer);
    }
    window_of_the_box = nullptr;
    in_box_ = false;
    if (pressed == 0) {
        throw std::runtime_error(
            last_error(("cannot show the box \"" + title + ": " + text + "\"").c_str()));
    }
}

}  // namespace bomo
