// The Windows entry: the command line, the window, the system's message
// font, then the game, or the game of a record watched. A windowed program has no console: what the
// command line asks to print is shown in a box instead.
#include <windows.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/arguments.h"
#include "app/run_game.h"
#include "app/watch_game.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_unicode.h"
#include "platform/win32/win32_window.h"
#include "record/record.h"
#include "scene/palette_picture.h"
#include "scene/text_renderer.h"

namespace {

// A box of the program's own, not tied to a window: its title is the
// program's name.
void tell(std::string text, UINT kind) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    MessageBoxW(nullptr, bomo::widen(text).c_str(), L"BOMO", MB_OK | kind);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace bomo;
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
    const Arguments arguments =
        parse_arguments(argc, arguments_utf8.data(), ArgumentsShownIn::windows_box);
    if (arguments.action == Arguments::Action::print_and_exit) {
        if (!arguments.err.empty()) {
            tell(arguments.err, MB_ICONERROR);
        } else {
            tell(arguments.out, MB_ICONINFORMATION);
        }
        return arguments.exit_status;
    }

    // A record to watch is read whole before any window opens.
    std::optional<Record> record;
    if (arguments.watch) {
        auto read = read_record_file(*arguments.watch);
        if (auto* error = std::get_if<std::string>(&read)) {
            tell("BOMO.exe: " + *error, MB_ICONERROR);
            return 2;
        }
        record = std::get<Record>(std::move(read));
    }

    auto opened = Win32Window::open({arguments.scale, arguments.fullscreen});
    if (auto* error = std::get_if<std::string>(&opened)) {
        tell("BOMO.exe: " + *error, MB_ICONERROR);
        return 1;
    }
    Win32Window& window = *std::get<std::unique_ptr<Win32Window>>(opened);

    std::unique_ptr<TextRenderer> font;
    auto text = Win32Text::open();
    if (auto* made = std::get_if<std::unique_ptr<Win32Text>>(&text)) {
        font = std::move(*made);
    } else {
        font = std::make_unique<BuiltinFont>();  // the score is drawn all the same
    }

    try {
        if (record) {
            const WatchResult watched =
                watch_game(window, *font, decode_gif, *record, arguments.record);
            if (!watched.line.empty()) {
                tell("BOMO.exe: " + watched.line, MB_ICONERROR);
            }
            return watched.status;
        }
        return run_game(window, *font, decode_gif, arguments.record);
    } catch (const std::exception& failure) {
        tell(std::string("BOMO.exe: ") + failure.what(), MB_ICONERROR);
        return 1;
    }
}
