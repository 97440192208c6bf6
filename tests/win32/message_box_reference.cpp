// bomo-message-box TEXT TITLE [information|error]: the box the game shows,
// with the text and title given, owned by no window: OK alone, and no icon
// unless one is named. The tests compare the game's boxes with it.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 4) {
        return 2;
    }
    UINT kind = MB_OK;
    if (argc == 4 && std::wcscmp(argv[3], L"information") == 0) {
        kind |= MB_ICONINFORMATION;
    } else if (argc == 4 && std::wcscmp(argv[3], L"error") == 0) {
        kind |= MB_ICONERROR;
    } else if (argc == 4) {
        return 2;
    }
    return MessageBoxW(nullptr, argv[1], argv[2], kind) == IDOK ? 0 : 3;
}
