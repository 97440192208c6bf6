#include "app/desktop_main.h"

#include <exception>
#include <optional>

#include "app/key_settings.h"
#include "app/record_file.h"
#include "app/run_game.h"
#include "app/watch_game.h"
#include "record/link_code.h"
#include "record/record.h"
#include "record/record_lines.h"
#include "record/watch_timeline.h"
#include "scene/watch_strip.h"

namespace bomo {

namespace {

// The moment to open a watched game at: --at, or a link's &t=; one that is
// no moment is told in a line, and the game opens at the start.
std::optional<std::size_t> watch_moment(const Arguments& arguments, DesktopEdge& edge,
                                        const Words& words) {
    std::optional<std::string> asked = arguments.at;
    if (!asked) {
        if (const auto moment = link_moment_of(*arguments.watch)) {
            asked = std::string(*moment);
        }
    }
    if (!asked) {
        return std::nullopt;
    }
    if (const auto ticks = moment_ticks(*asked)) {
        return ticks;
    }
    edge.report(words(Text::moment_not_read, {shown_line(*asked, 40)}));
    return 0;
}

}  // namespace

int desktop_main(int argc, const char* const* argv, DesktopEdge& edge) {
    const Words words = desktop_words();
    const Arguments arguments = parse_arguments(argc, argv, edge.shown_in(), words);
    if (arguments.action == Arguments::Action::print_and_exit) {
        edge.print(arguments.out, arguments.err);
        return arguments.exit_status;
    }

    // The keys the player chose, refused before any window opens.
    auto chosen = chosen_keys(key_settings_file(), arguments.keys, words);
    if (const auto* refused = std::get_if<std::string>(&chosen)) {
        edge.report(*refused);
        return 2;
    }
    const KeyBindings& keys = std::get<KeyBindings>(chosen);

    // A record to watch is read whole before any window opens.
    std::optional<Record> record;
    if (arguments.watch) {
        auto read = read_record_file(*arguments.watch, words);
        if (auto* error = std::get_if<std::string>(&read)) {
            edge.report(*error);
            return 2;
        }
        record = std::get<Record>(std::move(read));
    }

    // A record is watched with the strip under the frame.
    auto opened =
        edge.open_window({arguments.scale, arguments.fullscreen, record ? kStripRows : 0,
                          keys.map(record ? KeyMode::watch : KeyMode::play), keys.pad_swapped()});
    if (auto* error = std::get_if<std::string>(&opened)) {
        edge.report(*error);
        return 1;
    }
    Platform& window = *std::get<std::unique_ptr<Platform>>(opened);
    const std::unique_ptr<TextRenderer> font = edge.open_font();

    try {
        if (record) {
            WatchOptions options;
            options.start_at = watch_moment(arguments, edge, words);
            const auto record_file = open_record_file(arguments.record);
            const WatchResult watched =
                watch_game(window, *font, edge.decoder(), *record, record_file.get(), options);
            if (!watched.line.empty()) {
                edge.report(watched.line);
            }
            return watched.status;
        }
        return run_game(window, *font, edge.decoder(), arguments.record, arguments.pace);
    } catch (const std::exception& failure) {
        edge.report(failure.what());
        return 1;
    }
}

}  // namespace bomo
