// bomo-box-text TITLE: the text of the message box titled TITLE, once it is on the screen, printed
// in UTF-8 as the box holds it (its line breaks as line feeds). Exits 1 when no such box comes
// within 20 s. The tests read what a box says with it, whatever font it is drawn in.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// A message box is a dialog (class "#32770") whose text stands in a static control of id 0xFFFF.
constexpr int text_control = 0xFFFF;

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    HWND box = nullptr;
    for (int i = 0; i < 400 && box == nullptr; ++i) {
        box = FindWindowW(L"#32770", argv[1]);
        if (box != nullptr && !IsWindowVisible(box)) {
            box = nullptr;
        }
        if (box == nullptr) {
            Sleep(50);
        }
    }
    HWND text = box != nullptr ? GetDlgItem(box, text_control) : nullptr;
    if (text == nullptr) {
        return 1;
    }
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(text)) + 1, L'\0');
    wide.resize(
        static_cast<std::size_t>(GetWindowTextW(text, wide.data(), static_cast<int>(wide.size()))));
    std::string utf8;
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
    for (const char c : utf8) {
        if (c != '\r') {
            std::putchar(c);
        }
    }
    std::putchar('\n');
    return 0;
}
