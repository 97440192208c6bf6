// The Linux desktop's entry: the command line, the SDL window, the desktop
// font, then the game, or the game of a record watched.
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <variant>

#include "app/arguments.h"
#include "app/run_game.h"
#include "app/watch_game.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "record/record.h"
#include "scene/deferred_text.h"
#include "scene/palette_picture.h"
#include "scene/text_renderer.h"

int main(int argc, char** argv) {
    using namespace bomo;

    const Arguments arguments = parse_arguments(argc, argv);
    if (arguments.action == Arguments::Action::print_and_exit) {
        std::cout << arguments.out << std::flush;
        std::cerr << arguments.err << std::flush;
        return arguments.exit_status;
    }

    // A record to watch is read whole before any window opens.
    std::optional<Record> record;
    if (arguments.watch) {
        auto read = read_record_file(*arguments.watch);
        if (auto* error = std::get_if<std::string>(&read)) {
            std::cerr << "bomo: " << *error << '\n';
            return 2;
        }
        record = std::get<Record>(std::move(read));
    }

    auto opened = SdlWindow::open({arguments.scale, arguments.fullscreen});
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::cerr << "bomo: " << *error << '\n';
        return 1;
    }
    SdlWindow& window = *std::get<std::unique_ptr<SdlWindow>>(opened);

    // The desktop font is opened when the score is first drawn, after the
    // first frame.
    DeferredText font([]() -> std::unique_ptr<TextRenderer> {
        auto text = SdlText::open();
        if (auto* error = std::get_if<std::string>(&text)) {
            std::cerr << "bomo: " << *error << "; the score is drawn in the built-in font\n";
            return std::make_unique<BuiltinFont>();
        }
        return std::move(std::get<std::unique_ptr<SdlText>>(text));
    });

    try {
        if (record) {
            const WatchResult watched =
                watch_game(window, font, decode_gif, *record, arguments.record);
            if (!watched.line.empty()) {
                std::cerr << "bomo: " << watched.line << '\n';
            }
            return watched.status;
        }
        return run_game(window, font, decode_gif, arguments.record);
    } catch (const std::exception& failure) {
        std::cerr << "bomo: " << failure.what() << '\n';
        return 1;
    }
}
