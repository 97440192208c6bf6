// The command line of both desktops (bomo in a terminal, BOMO.exe with its
// message box), given any arguments: the bytes, cut at each NUL.
//   What holds: an argument is never taken for something else; the window's
// scale is 1 to 8; a file option's file is one of the arguments as given;
// a refusal is one line of printable UTF-8 of bounded length, however
// strange the argument it shows (no terminal control, no line break, no
// text turned around); help and version print to standard output and
// succeed, a refusal goes to standard error with status 2; both desktops
// read the same command line the same way.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/arguments.h"
#include "app/utf8.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace bomo;

// Printable UTF-8 on one line.
bool printable_line(std::string_view text) {
    while (!text.empty()) {
        const auto character = first_character(text);
        if (!character) {
            return false;
        }
        const char32_t code = character->code;
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0x2028 && code <= 0x202E) ||
            (code >= 0x2066 && code <= 0x2069)) {
            return false;
        }
        text.remove_prefix(character->length);
    }
    return true;
}

bool given(const std::vector<std::string>& arguments, const std::string& file,
           std::string_view option) {
    return std::any_of(arguments.begin() + 1, arguments.end(), [&](const std::string& argument) {
        return argument == file || argument == std::string(option) + "=" + file;
    });
}

void check(const Arguments& parsed, const std::vector<std::string>& arguments) {
    if (parsed.action == Arguments::Action::play) {
        FUZZ_REQUIRE(parsed.exit_status == 0 && parsed.out.empty() && parsed.err.empty());
        FUZZ_REQUIRE(!parsed.scale || (*parsed.scale >= 1 && *parsed.scale <= 8));
        FUZZ_REQUIRE(!parsed.record ||
                     (!parsed.record->empty() && given(arguments, *parsed.record, "--record")));
        FUZZ_REQUIRE(!parsed.watch ||
                     (!parsed.watch->empty() && given(arguments, *parsed.watch, "--watch")));
        return;
    }
    if (parsed.exit_status == 0) {
        FUZZ_REQUIRE(!parsed.out.empty() && parsed.out.ends_with('\n') && parsed.err.empty());
        return;
    }
    FUZZ_REQUIRE(parsed.exit_status == 2 && parsed.out.empty(), parsed.err);
    FUZZ_REQUIRE(parsed.err.ends_with('\n'), parsed.err);
    const std::string_view line(parsed.err.data(), parsed.err.size() - 1);
    FUZZ_REQUIRE(printable_line(line), parsed.err);
    FUZZ_REQUIRE(line.size() <= 400, parsed.err);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"bomo"};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= bytes.size() && arguments.size() < 64) {
        const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
        arguments.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());

    const Arguments terminal = parse_arguments(argc, argv.data(), ArgumentsShownIn::terminal);
    const Arguments box = parse_arguments(argc, argv.data(), ArgumentsShownIn::windows_box);
    check(terminal, arguments);
    check(box, arguments);
    FUZZ_REQUIRE(terminal.action == box.action && terminal.exit_status == box.exit_status);
    FUZZ_REQUIRE(terminal.scale == box.scale && terminal.fullscreen == box.fullscreen);
    FUZZ_REQUIRE(terminal.record == box.record && terminal.watch == box.watch);
    return 0;
}
