#pragma once

#include <optional>
#include <string>

#include "app/words.h"
#include "flow/game_pace.h"

namespace bomo {

// What the command line asks for.
struct Arguments {
    enum class Action { play, print_and_exit };
    Action action = Action::play;
    int exit_status = 0;  // for print_and_exit
    std::string out;      // printed on stdout
    std::string err;      // printed on stderr
    // How the window shows the game: a whole-number scale (1 to 8; nothing
    // when the desktop decides) and whether it starts on the full screen.
    std::optional<int> scale;
    bool fullscreen = false;
    // --record FILE: where the game's record is written (before BOMO_TRACE).
    std::optional<std::string> record;
    // --watch FILE: the record to play instead of a game.
    std::optional<std::string> watch;
    // --at TICK or --at M:SS: the moment of the record to open at, paused
    // (as the person typed it).
    std::optional<std::string> at;
    // --keys ACTION=KEY,...: the keys the player chose for this run, over
    // those of the settings file (every --keys given, in order).
    std::optional<std::string> keys;
    // --pace 3/4 or 1/2: a game played slower, for practice.
    GamePace pace;
};

// Where the program's words are read: a terminal, where the program is called `bomo`, or a
// Windows message box in a proportional font, where it is BOMO.exe.
enum class ArgumentsShownIn { terminal, windows_box };

// The help and the refusals are in the language of `words`.
Arguments parse_arguments(int argc, const char* const* argv,
                          ArgumentsShownIn shown_in = ArgumentsShownIn::terminal,
                          const Words& words = {});

}  // namespace bomo
