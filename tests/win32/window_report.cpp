// bomo-window-report: what Windows says of the game's window (class and
// title "BOMO"), once it is on the screen: one "name=value" a line, the
// desktop's DPI last.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // line feeds as they are
    // Sizes and places in the screen's own pixels, as the game has them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // Once shown: the game sizes its window while it is still hidden.
    HWND window = nullptr;
    for (int i = 0; i < 400 && window == nullptr; ++i) {
        window = FindWindowW(L"BOMO", L"BOMO");
        if (window != nullptr && !IsWindowVisible(window)) {
            window = nullptr;
        }
        if (window == nullptr) {
            Sleep(50);
        }
    }
    if (window == nullptr) {
        std::printf("found=no\n");
        return 1;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const auto has = [style](DWORD bits) { return (style & bits) == bits ? "yes" : "no"; };
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("found=yes\n");
    std::printf("caption=%s\n", has(WS_CAPTION));
    std::printf("window_menu=%s\n", has(WS_SYSMENU));
    std::printf("minimise_box=%s\n", has(WS_MINIMIZEBOX));
    std::printf("maximise_box=%s\n", has(WS_MAXIMIZEBOX));
    std::printf("sizing_border=%s\n", has(WS_THICKFRAME));
    std::printf("client=%ldx%ld\n", client.right - client.left, client.bottom - client.top);
    std::printf("client_origin=%ld,%ld\n", origin.x, origin.y);
    // The desktop's: Wine has one DPI for all monitors, and answers 96 when
    // asked for another program's window.
    std::printf("desktop_dpi=%u\n", GetDpiForSystem());
    return 0;
}
