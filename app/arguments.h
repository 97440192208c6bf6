#pragma once

#include <string>

namespace bomo {

// What the command line asks for.
struct Arguments {
    enum class Action { play, print_and_exit };
    Action action = Action::play;
    int exit_status = 0;  // for print_and_exit
    std::string out;      // printed on stdout
    std::string err;      // printed on stderr
};

Arguments parse_arguments(int argc, const char* const* argv);

}  // namespace bomo
