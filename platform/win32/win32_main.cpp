// The Windows entry: the system's message font, WIC and the window, given to
// the one desktop entry. A windowed program has no console: what the command
// line asks to print, and what went wrong, is shown in a box instead.
#include <windows.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop_main.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_unicode.h"
#include "platform/win32/win32_window.h"

namespace {

using namespace bomo;

// A box of the program's own, not tied to a window: its title is the
// program's name.
void tell(std::string text, UINT kind) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    MessageBoxW(nullptr, widen(text).c_str(), L"BOMO", MB_OK | kind);
}

class Win32Desktop final : public DesktopEdge {
  public:
    ArgumentsShownIn shown_in() const override { return ArgumentsShownIn::windows_box; }

    void print(const std::string& out, const std::string& err) override {
        if (!err.empty()) {
            tell(err, MB_ICONERROR);
        } else {
            tell(out, MB_ICONINFORMATION);
        }
    }

    void report(const std::string& line) override { tell("BOMO.exe: " + line, MB_ICONERROR); }

    std::variant<std::unique_ptr<Platform>, std::string> open_window(
        const WindowOptions& options) override {
        auto opened = Win32Window::open(options);
        if (auto* error = std::get_if<std::string>(&opened)) {
            return *error;
        }
        return std::unique_ptr<Platform>(std::move(std::get<std::unique_ptr<Win32Window>>(opened)));
    }

    std::unique_ptr<TextRenderer> open_font() override {
        auto text = Win32Text::open();
        if (auto* made = std::get_if<std::unique_ptr<Win32Text>>(&text)) {
            return std::move(*made);
        }
        return std::make_unique<BuiltinFont>();  // the score is drawn all the same
    }

    GifDecoder decoder() const override { return decode_gif; }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Every DLL loaded from here on comes from the system folder, never from
    // the program's own: people unzip the game into their downloads, beside
    // whatever DLLs other downloads left there. (The program imports only
    // DLLs that Windows always takes from the system.)
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);

    // The same parser as everywhere, given the arguments in UTF-8.
    std::vector<std::string> texts;
    for (int i = 0; i < argc; ++i) {
        texts.push_back(narrow(argv[i]));
    }
    std::vector<const char*> arguments_utf8;
    for (const auto& text : texts) {
        arguments_utf8.push_back(text.c_str());
    }
    arguments_utf8.push_back(nullptr);
    Win32Desktop desktop;
    return desktop_main(argc, arguments_utf8.data(), desktop);
}
