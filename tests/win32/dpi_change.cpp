// bomo-dpi-change DPI LEFT TOP: tells the game's window (class and title
// "BOMO") what Windows tells a window dragged onto a monitor of another DPI:
// WM_DPICHANGED with the new DPI and the rectangle the system suggests, here
// with its top-left corner at (LEFT, TOP) and the window's present size
// scaled to the DPI. The rectangle is written into the game's own memory,
// where the message's pointer must point. Exit status 0 once the window has
// handled the message.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        return 2;
    }
    const auto dpi = static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10));
    const LONG left = std::wcstol(argv[2], nullptr, 10);
    const LONG top = std::wcstol(argv[3], nullptr, 10);
    const HWND window = FindWindowW(L"BOMO", L"BOMO");
    if (window == nullptr) {
        std::fprintf(stderr, "no window\n");
        return 1;
    }
    RECT now{};
    GetWindowRect(window, &now);
    const UINT before = GetDpiForWindow(window);
    const RECT suggested{left, top, left + MulDiv(now.right - now.left, dpi, before),
                         top + MulDiv(now.bottom - now.top, dpi, before)};
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
    if (process == nullptr) {
        std::fprintf(stderr, "cannot open the game's process\n");
        return 1;
    }
    void* there = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE,
                                 PAGE_READWRITE);
    int status = 1;
    if (there != nullptr &&
        WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr)) {
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                reinterpret_cast<LPARAM>(there), SMTO_ABORTIFHUNG, 10000,
                                &result) != 0) {
            status = 0;
        } else {
            std::fprintf(stderr, "the window did not take the message\n");
        }
    }
    if (there != nullptr) {
        VirtualFreeEx(process, there, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return status;
}
