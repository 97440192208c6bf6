/*
 * Sizes and places a window's frame for a monitor's density, read per window where the system can
 * tell it and from the whole desktop otherwise. The newer user32 functions are found by name at
 * first use and kept in statics, and each falls back to an older call when it is missing or fails.
 * window_around is the base: size_around and client_corner_in measure a frame around a client
 * rectangle at the origin, while place_client_area corrects the frame against the client area the
 * system reports now.
 */
#include "platform/win32/win32_desktop_scale.h"

namespace bomo {

namespace {

constexpr unsigned kUsualDpi = USER_DEFAULT_SCREEN_DPI;  // 96

// A function of user32 that older systems lack, looked up when it is needed:
// importing it would keep the program from starting there.
template <typename Function>
Function* user32_function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    // Through the generic function pointer type, which any other converts to.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

unsigned desktop_dpi() {
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr) {
        return kUsualDpi;
    }
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A zero or negative reading falls back to 96.
    return dpi > 0 ? static_cast<unsigned>(dpi) : kUsualDpi;
}

}  // namespace

unsigned window_dpi(HWND window) {
    // Looked up once; a null pointer means the system lacks the function.
    static auto* const for_window = user32_function<decltype(GetDpiForWindow)>("GetDpiForWindow");
    if (for_window != nullptr) {
        // A zero answer falls back to the desktop's density.
        if (const UINT dpi = for_window(window); dpi != 0) {
            return dpi;
        }
    }
    return desktop_dpi();
}

RECT window_around(RECT client, DWORD style, DWORD extended_style, unsigned dpi) {
    static auto* const for_dpi =
        user32_function<decltype(AdjustWindowRectExForDpi)>("AdjustWindowRectExForDpi");
    // When the per-density call is missing or fails, the frame is measured at the desktop's
    // density.
    if (for_dpi == nullptr || !for_dpi(&client, style, FALSE, extended_style, dpi)) {
        AdjustWindowRectEx(&client, style, FALSE, extended_style);
    }
    return client;
}

SIZE size_around(int width, int height, DWORD style, DWORD extended_style, unsigned dpi) {
    const RECT frame = window_around(RECT{0, 0, width, height}, style, extended_style, dpi);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

POINT client_corner_in(const RECT& frame, int width, int height, DWORD style, DWORD extended_style,
                       unsigned dpi) {
    const RECT around = window_around(RECT{0, 0, width, height}, style, extended_style, dpi);
    // With around at {-8, -31, ...}, a frame at left 100 and top 50 gives the corner (108, 81).
    return POINT{frame.left - around.left, frame.top - around.top};
}

void place_client_area(HWND window, RECT client, DWORD style, DWORD extended_style, unsigned dpi) {
    RECT frame = window_around(client, style, extended_style, dpi);
    // The client area that this frame gives as the system draws the frame
    // now.
    RECT inside = frame;
    DefWindowProcW(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&inside));
    // Each side moves by how far the system's client area misses the wanted one: if inside.top
    // lies 2 below client.top, frame.top moves up by 2.
    frame.left += client.left - inside.left;
    frame.top += client.top - inside.top;
    frame.right += client.right - inside.right;
    frame.bottom += client.bottom - inside.bottom;
    SetWindowPos(window, nullptr, frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

std::optional<LOGFONTW> message_font_at_96_dpi() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    static auto* const for_dpi =
        user32_function<decltype(SystemParametersInfoForDpi)>("SystemParametersInfoForDpi");
    if (for_dpi != nullptr &&
        for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, kUsualDpi)) {
        return metrics.lfMessageFont;
    }
    // The desktop's font at the desktop's density, brought back to 96.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return std::nullopt;
    }
    LOGFONTW font = metrics.lfMessageFont;
    // A height of -15 at 144 dpi becomes -10 at 96.
    font.lfHeight =
        MulDiv(font.lfHeight, static_cast<int>(kUsualDpi), static_cast<int>(desktop_dpi()));
    return font;
}

}  // namespace bomo
