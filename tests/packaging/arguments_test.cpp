/*
 * Tests the command line parser, parse_arguments, through a shared helper that puts "bomo" before
 * the given strings and asks for the terminal or the Windows box wording. Each test checks the
 * result's action, exit status and its out and err texts, then the settings the parser kept:
 * scale, fullscreen, record, watch, at, keys and pace. expect_one_line_refusal holds the rules
 * that every refusal must keep, and is_utf8 backs its last rule. The tests cover help and version,
 * the values each option takes, refusals that quote strange arguments with escapes, the cutting of
 * long arguments, Japanese wording, and a run of random bytes.
 */
#include "app/arguments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace bomo {
namespace {

using Action = Arguments::Action;

// Runs the parser over "bomo" followed by `args`.
Arguments parse(const std::vector<std::string>& args,
                ArgumentsShownIn shown_in = ArgumentsShownIn::terminal) {
    // argv[0] is "bomo" even for a Windows box; the refusal tests show that the program named in
    // err follows shown_in and not argv[0].
    std::vector<const char*> argv{"bomo"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    // The closing null matches a real argv, and argc leaves it out: for {"--scale", "2"} argv has
    // four entries and argc is 3. The pointers point into args, which outlives the call.
    argv.push_back(nullptr);
    return parse_arguments(static_cast<int>(argv.size() - 1), argv.data(), shown_in);
}

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool is_utf8(const std::string& text) {
    // Reads one character per step: the lead byte gives the length, the next bytes add six bits
    // each, and the finished code is then checked for range.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // 0xC0 and 0xC1 get length 0 because they could only begin overlong two-byte forms, and
        // leads from 0xF5 up would pass U+10FFFF. A later range check for two-byte forms is
        // therefore never needed.
        std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
        // A lead byte whose character runs past the end of the text is refused rather than read
        // out of bounds.
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        // The mask keeps the lead's payload bits: 0x7F >> 2 is 0x1F, >> 3 is 0x0F and >> 4 is
        // 0x07. For lead 0xE3 the start is 0x03.
        unsigned code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // Each following byte must have the form 10xxxxxx; anything else breaks the character.
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong three- and four-byte forms, codes above U+10FFFF and the UTF-16
        // surrogate range.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// What every refused command line must give: nothing on stdout, status 2 and one printable line
// on stderr that points to --help.
void expect_one_line_refusal(const Arguments& result, const std::string& program = "bomo") {
    // A refusal never starts the game: the parser asks for print-and-exit with status 2.
    EXPECT_EQ(result.action, Action::print_and_exit);
    EXPECT_EQ(result.exit_status, 2);
    EXPECT_TRUE(result.out.empty());
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.back(), '\n');
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // Checks every byte except the last newline for C0 controls and DEL. Bytes from 0x80 up are
    // allowed here, and the is_utf8 check below covers them.
    EXPECT_TRUE(std::none_of(result.err.begin(), result.err.end() - 1, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    })) << result.err;
    // rfind with position 0 only matches at the start, so this is a starts-with test on the
    // program's name.
    EXPECT_EQ(result.err.rfind(program + ": ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("(see '" + program + " --help')"), std::string::npos) << result.err;
    // The limit holds even for the 100000-byte arguments in the long-argument test.
    EXPECT_LT(result.err.size(), 400u);
    EXPECT_TRUE(is_utf8(result.err)) << result.err;
}

// With nothing but the program name, the game plays and nothing is printed.
TEST(ArgumentsTest, NoArgumentsPlays) {
    const Arguments result = parse({});
    EXPECT_EQ(result.action, Action::play);
    EXPECT_TRUE(result.out.empty());
    EXPECT_TRUE(result.err.empty());
}

// argc of 0 with no argv, or with an argv of only a null, still plays, so the parser needs no
// program name.
TEST(ArgumentsTest, MissingArgumentVectorPlays) {
    EXPECT_EQ(parse_arguments(0, nullptr).action, Action::play);
    const char* const only_null[] = {nullptr};
    EXPECT_EQ(parse_arguments(0, only_null).action, Action::play);
}

// When --version and --help are both given, the one given first is printed: here the version, and
// the -h cases further down give help.
TEST(ArgumentsTest, VersionPrintsNameAndVersion) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"--version", "--help"}, {"--version", "--version"}}) {
        const Arguments result = parse(args);
        EXPECT_EQ(result.action, Action::print_and_exit);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.out, "BOMO 1.00\n");
        EXPECT_TRUE(result.err.empty());
    }
}

TEST(ArgumentsTest, HelpTellsTheGameTheKeysAndTheOptions) {
    // The help for a terminal names the program `bomo` and the desktop's settings that choose the
    // scale; the one for a Windows box names BOMO.exe and nothing of X.
    struct Case {
        ArgumentsShownIn shown_in;
        std::string usage;
        std::vector<std::string> named;
        std::vector<std::string> absent;
    };
    // named lists words that only one desktop's help has; absent lists words that must not show
    // for that desktop.
    const std::vector<Case> cases{
        {ArgumentsShownIn::terminal,
         "Usage: bomo ",
         {"Xft.dpi", "GDK_SCALE", "bomo --help"},
         {"BOMO.exe", "Windows"}},
        {ArgumentsShownIn::windows_box,
         "Usage: BOMO.exe ",
         {"monitor"},
         {"bomo ", "Xft", "GDK", "X11", "on X", "'bomo"}},
    };
    for (const Case& c : cases) {
        for (const auto& args :
             std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"-h", "--version"}}) {
            const Arguments result = parse(args, c.shown_in);
            EXPECT_EQ(result.action, Action::print_and_exit);
            EXPECT_EQ(result.exit_status, 0);
            EXPECT_TRUE(result.err.empty());
            const std::string& help = result.out;
            // The help's first line is the usage line, naming the program the way that desktop
            // runs it.
            EXPECT_EQ(help.rfind(c.usage, 0), 0u) << help;
            // Keys, options and ranges that both desktops' help must mention, in English, for the
            // default words.
            std::vector<std::string> parts{"wooden doll",
                                           "nose",
                                           "right edge",
                                           "arrows",
                                           "Z punches",
                                           "X kicks",
                                           "--help",
                                           "-h",
                                           "--version",
                                           "--scale N",
                                           "1 to 8",
                                           "--fullscreen",
                                           "Alt+Enter",
                                           "--record FILE",
                                           "BOMO_TRACE",
                                           "--watch FILE or LINK",
                                           "#watch=CODE",
                                           "Space pauses",
                                           "8x",
                                           "Escape ends",
                                           "gamepad",
                                           "d-pad",
                                           "left stick",
                                           "(A, X) punch",
                                           "(B, Y) kick",
                                           "Start closes the GAME OVER box",
                                           "Page Up",
                                           "Home and End",
                                           "--at TICK or M:SS",
                                           "&t=TICK",
                                           "--keys ACTION=KEY",
                                           "punch",
                                           "previous-drop",
                                           "pad=swapped",
                                           "keys.conf",
                                           "--pace 3/4 or 1/2"};
            // The desktop's own words are checked along with the shared ones.
            parts.insert(parts.end(), c.named.begin(), c.named.end());
            for (const std::string& part : parts) {
                EXPECT_NE(help.find(part), std::string::npos) << part << " missing in:\n" << help;
            }
            for (const std::string& part : c.absent) {
                EXPECT_EQ(help.find(part), std::string::npos) << part << " found in:\n" << help;
            }
            EXPECT_EQ(help.back(), '\n');
        }
    }
}

TEST(ArgumentsTest, TheWindowsHelpLinesNothingUpWithSpaces) {
    // A proportional font breaks columns made of spaces: no line starts with a space and no two
    // spaces stand together.
    const std::string help = parse({"--help"}, ArgumentsShownIn::windows_box).out;
    // Two spaces, or a space at the start of a line, would be column padding, which falls apart in
    // a proportional font.
    EXPECT_EQ(help.find("  "), std::string::npos) << help;
    EXPECT_EQ(help.find("\n "), std::string::npos) << help;
    // Each option is the start of a line of its own.
    for (const char* option :
         {"\n--scale N\n", "\n--fullscreen\n", "\n--record FILE\n", "\n--watch FILE or LINK\n",
          "\n--at TICK or M:SS\n", "\n--help or -h\n", "\n--version\n"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option << " missing in:\n" << help;
    }
}

TEST(ArgumentsTest, AWindowsBoxRefusesInTheNameOfBomoExe) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The same four refusals the terminal gives, with BOMO.exe named both at the start and in the
    // help hint.
    const std::vector<Case> cases{
        {{"--bogus"}, "BOMO.exe: unknown option '--bogus' (see 'BOMO.exe --help')\n"},
        {{"foo"}, "BOMO.exe: unexpected argument 'foo' (see 'BOMO.exe --help')\n"},
        {{"--scale", "9"},
         "BOMO.exe: --scale takes a whole number from 1 to 8, not '9' (see 'BOMO.exe --help')\n"},
        {{"--scale"},
         "BOMO.exe: --scale needs a whole number from 1 to 8 (see 'BOMO.exe --help')\n"},
    };
    for (const Case& c : cases) {
        const Arguments result = parse(c.args, ArgumentsShownIn::windows_box);
        EXPECT_EQ(result.err, c.err);
        expect_one_line_refusal(result, "BOMO.exe");
    }
}

// --at keeps the moment as it was typed, for the watched game; without a
// record to watch, or without a moment, it is refused.
TEST(ArgumentsTest, AtTakesAMomentOfTheWatchedGame) {
    // The moment is kept as typed, even "soon"; its form is not judged here. --at may come before
    // or after --watch.
    for (const auto& [args, at] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--watch", "r.txt", "--at", "1920"}, "1920"},
             {{"--at=0:30", "--watch", "r.txt"}, "0:30"},
             {{"--watch", "r.txt", "--at", "soon"}, "soon"}}) {
        const Arguments result = parse(args);
        EXPECT_EQ(result.action, Action::play);
        EXPECT_EQ(result.at, at);
    }
    // --at without --watch is refused, and so is an --at with no value or with an empty value
    // after "=".
    const std::vector<std::pair<std::vector<std::string>, std::string>> refusals{
        {{"--at", "5"}, "bomo: --at goes with --watch (see 'bomo --help')\n"},
        {{"--watch", "r.txt", "--at"},
         "bomo: --at needs a moment: a tick, or m:ss (see 'bomo --help')\n"},
        {{"--watch", "r.txt", "--at="},
         "bomo: --at needs a moment: a tick, or m:ss (see 'bomo --help')\n"}};
    for (const auto& [args, err] : refusals) {
        const Arguments result = parse(args);
        EXPECT_EQ(result.err, err);
        EXPECT_EQ(result.exit_status, 2);
    }
}

// --keys is kept as given, every one in order, for the settings to read;
// --pace takes the three paces, and only for a game.
TEST(ArgumentsTest, KeysAndPaceAreKeptForTheGame) {
    // Two --keys options are joined in order with commas into one string, whether given as a
    // separate value or after "=".
    const Arguments keys = parse({"--keys", "punch=J", "--keys=kick=K,left=A"});
    EXPECT_EQ(keys.action, Action::play);
    EXPECT_EQ(keys.keys, "punch=J,kick=K,left=A");
    // Without --keys nothing is kept, and the default pace is GamePace{1, 1}.
    EXPECT_EQ(parse({}).keys, std::nullopt);
    EXPECT_EQ(parse({}).pace, (GamePace{1, 1}));
    EXPECT_EQ(parse({"--pace", "1/2"}).pace, (GamePace{1, 2}));
    EXPECT_EQ(parse({"--pace=3/4"}).pace, (GamePace{3, 4}));
    // Any --pace with --watch is refused, even the default pace of 1.
    EXPECT_EQ(parse({"--pace", "1", "--watch", "r.txt"}).action, Action::print_and_exit);
    // Each --pace value that is not 1, 3/4 or 1/2 is quoted back in the refusal; a missing value
    // gets its own message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refusals{
        {{"--keys"}, "bomo: --keys needs ACTION=KEY, such as punch=J,kick=K (see 'bomo --help')\n"},
        {{"--keys="},
         "bomo: --keys needs ACTION=KEY, such as punch=J,kick=K (see 'bomo --help')\n"},
        {{"--pace", "2"}, "bomo: --pace is 1, 3/4 or 1/2, not '2' (see 'bomo --help')\n"},
        {{"--pace=0.5"}, "bomo: --pace is 1, 3/4 or 1/2, not '0.5' (see 'bomo --help')\n"},
        {{"--pace"}, "bomo: --pace needs 1, 3/4 or 1/2 (see 'bomo --help')\n"},
        {{"--pace", "1/2", "--watch", "r.txt"},
         "bomo: --pace goes with a game, not --watch (watching has speeds) (see 'bomo --help')\n"},
    };
    for (const auto& [args, err] : refusals) {
        const Arguments result = parse(args);
        EXPECT_EQ(result.err, err);
        expect_one_line_refusal(result);
    }
}

// In Japanese the help and the refusals are Japanese, still one line for a
// refusal, naming the program and its help; the option's names stay.
TEST(ArgumentsTest, TheHelpAndTheRefusalsSpeakThePlayersLanguage) {
    // A Words set chosen by locale is passed to the parser, and it changes the wording of the help
    // and of the refusals.
    const Words japanese = Words::for_locale("ja_JP.UTF-8");
    for (const ArgumentsShownIn shown_in :
         {ArgumentsShownIn::terminal, ArgumentsShownIn::windows_box}) {
        const std::string program = shown_in == ArgumentsShownIn::terminal ? "bomo" : "BOMO.exe";
        // This argv has no closing null, so argc alone bounds what the parser reads.
        std::vector<const char*> argv{"bomo", "--help"};
        const Arguments help = parse_arguments(2, argv.data(), shown_in, japanese);
        EXPECT_EQ(help.exit_status, 0);
        // The Japanese usage line still names the program for the desktop it is shown in.
        EXPECT_EQ(help.out.rfind("使い方: " + program + " ", 0), 0u) << help.out;
        for (const std::string part :
             {"木人形", "--scale N", "--keys ACTION=KEY", "--pace 3/4 or 1/2",
              "--watch FILE or LINK", "&t=TICK", "keys.conf"}) {
            EXPECT_NE(help.out.find(part), std::string::npos) << part << " missing in:\n"
                                                              << help.out;
        }
        // No English usage heading is left in the Japanese help.
        EXPECT_EQ(help.out.find("Usage"), std::string::npos);
        for (const auto& args : std::vector<std::vector<const char*>>{{"bomo", "--bogus"},
                                                                      {"bomo", "--scale", "9"},
                                                                      {"bomo", "--pace"},
                                                                      {"bomo", "--at", "1"},
                                                                      {"bomo", "--record"}}) {
            // A refusal in each family: unknown option, scale out of range, missing pace, --at
            // without --watch, and a missing file name.
            const Arguments refused =
                parse_arguments(static_cast<int>(args.size()), args.data(), shown_in, japanese);
            EXPECT_EQ(refused.exit_status, 2);
            EXPECT_EQ(refused.err.rfind(program + ": ", 0), 0u) << refused.err;
            // The help hint uses full-width parentheses but keeps the ASCII command inside.
            EXPECT_NE(refused.err.find("（'" + program + " --help' を参照）"), std::string::npos)
                << refused.err;
            EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
            EXPECT_TRUE(is_utf8(refused.err)) << refused.err;
        }
    }
    // The full Japanese sentence for a scale of 9, with the bad value quoted before the help hint.
    std::vector<const char*> argv{"bomo", "--scale", "9"};
    EXPECT_EQ(
        parse_arguments(3, argv.data(), ArgumentsShownIn::terminal, japanese).err,
        "bomo: --scale には 1 から 8 までの整数を指定します（'9' は使えません）（'bomo --help' "
        "を参照）\n");
}

TEST(ArgumentsTest, ScaleAndFullscreenShapeTheWindow) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> scale;
        bool fullscreen;
    };
    // Scale is optional and ranges from 1 to 8; a fullscreen flag given twice is still true, and
    // the last --scale given wins.
    const std::vector<Case> cases{
        {{}, std::nullopt, false},
        {{"--scale", "1"}, 1, false},
        {{"--scale", "2"}, 2, false},
        {{"--scale", "8"}, 8, false},
        {{"--scale=3"}, 3, false},
        {{"--fullscreen"}, std::nullopt, true},
        {{"--scale", "3", "--fullscreen"}, 3, true},
        {{"--fullscreen", "--scale=4", "--fullscreen"}, 4, true},
        // The last scale given counts.
        {{"--scale", "2", "--scale", "5"}, 5, false},
    };
    for (const Case& c : cases) {
        const Arguments result = parse(c.args);
        EXPECT_EQ(result.action, Action::play);
        EXPECT_EQ(result.scale, c.scale);
        EXPECT_EQ(result.fullscreen, c.fullscreen);
        EXPECT_TRUE(result.out.empty());
        EXPECT_TRUE(result.err.empty());
    }
    // Asked for help or the version as well: that is printed.
    EXPECT_EQ(parse({"--scale", "2", "--version"}).out, "BOMO 1.00\n");
    // Help asked for after a valid option is still printed in place of playing.
    EXPECT_EQ(parse({"--fullscreen", "-h"}).out.rfind("Usage: bomo", 0), 0u);
}

TEST(ArgumentsTest, TheRecordAndTheRecordWatchedAreFileNames) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> record;
        std::optional<std::string> watch;
    };
    // The argument after --watch is taken as the file name whatever it looks like, so "--scale"
    // here is a file and not an option.
    const std::vector<Case> cases{
        {{}, std::nullopt, std::nullopt},
        {{"--record", "game.txt"}, "game.txt", std::nullopt},
        {{"--record=/tmp/日本語/game.txt"}, "/tmp/日本語/game.txt", std::nullopt},
        {{"--watch", "--scale"}, std::nullopt, "--scale"},
        {{"--watch=Élève.txt", "--scale", "2"}, std::nullopt, "Élève.txt"},
        {{"--watch", "a.txt", "--record", "b.txt"}, "b.txt", "a.txt"},
        {{"--record", "a", "--record", "b"}, "b", std::nullopt},
    };
    for (const Case& c : cases) {
        const Arguments result = parse(c.args);
        EXPECT_EQ(result.action, Action::play);
        EXPECT_EQ(result.record, c.record);
        EXPECT_EQ(result.watch, c.watch);
    }
    // A missing or empty file name is refused, both in the separate-value form and in the "="
    // form.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--record"},
                                                                  {"--watch"},
                                                                  {"--record="},
                                                                  {"--watch", ""},
                                                                  {"--scale", "2", "--watch"}}) {
        const Arguments result = parse(args);
        // Finds the option to name: for {"--watch", ""} the last entry is empty, so "--watch"
        // comes from the entry before; for "--record=" the part before "=" is kept.
        const std::string option = args.back().empty() ? args[args.size() - 2] : args.back();
        EXPECT_EQ(result.err, "bomo: " + option.substr(0, option.find('=')) +
                                  " needs a file name (see 'bomo --help')\n");
        expect_one_line_refusal(result);
    }
}

TEST(ArgumentsTest, AScaleOutsideOneToEightIsRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // An empty value gives "not ''", since the quote holds the value exactly as given.
    const std::string range = "bomo: --scale takes a whole number from 1 to 8, not '";
    const std::string tail = "' (see 'bomo --help')\n";
    // Signs, decimals, leading spaces and option-like values are all refused as not a whole
    // number. The escape byte is shown as \x1B, and --help before a bad scale does not save it.
    const std::vector<Case> cases{
        {{"--scale", "0"}, range + "0" + tail},
        {{"--scale", "9"}, range + "9" + tail},
        {{"--scale", "x"}, range + "x" + tail},
        {{"--scale", ""}, range + tail},
        {{"--scale", "10"}, range + "10" + tail},
        {{"--scale", "-1"}, range + "-1" + tail},
        {{"--scale", "2.5"}, range + "2.5" + tail},
        {{"--scale", " 2"}, range + " 2" + tail},
        {{"--scale", "--help"}, range + "--help" + tail},
        {{"--scale=0"}, range + "0" + tail},
        {{"--scale="}, range + tail},
        {{"--scale", "\x1b[2J"}, range + "\\x1B[2J" + tail},
        {{"--help", "--scale", "9"}, range + "9" + tail},
        {{"--scale"}, "bomo: --scale needs a whole number from 1 to 8 (see 'bomo --help')\n"},
        {{"--fullscreen", "--scale"},
         "bomo: --scale needs a whole number from 1 to 8 (see 'bomo --help')\n"},
        // Spelt otherwise: an unknown option.
        {{"--scale2"}, "bomo: unknown option '--scale2' (see 'bomo --help')\n"},
        {{"--Scale", "2"}, "bomo: unknown option '--Scale' (see 'bomo --help')\n"},
        {{"--fullscreen=1"}, "bomo: unknown option '--fullscreen=1' (see 'bomo --help')\n"},
    };
    for (const Case& c : cases) {
        const Arguments result = parse(c.args);
        EXPECT_EQ(result.err, c.err);
        expect_one_line_refusal(result);
    }
}

TEST(ArgumentsTest, RefusalsNameTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // "" and "-" are arguments, but "--" and any other spelling that starts with a dash and is not
    // exact are unknown options.
    const std::vector<Case> cases{
        {{"--bogus"}, "bomo: unknown option '--bogus' (see 'bomo --help')\n"},
        {{"foo"}, "bomo: unexpected argument 'foo' (see 'bomo --help')\n"},
        {{""}, "bomo: unexpected argument '' (see 'bomo --help')\n"},
        {{"-"}, "bomo: unexpected argument '-' (see 'bomo --help')\n"},
        {{"--"}, "bomo: unknown option '--' (see 'bomo --help')\n"},
        {{"--Version"}, "bomo: unknown option '--Version' (see 'bomo --help')\n"},
        {{"--version=1"}, "bomo: unknown option '--version=1' (see 'bomo --help')\n"},
        {{"--versio"}, "bomo: unknown option '--versio' (see 'bomo --help')\n"},
        {{"-help"}, "bomo: unknown option '-help' (see 'bomo --help')\n"},
        {{"-hh"}, "bomo: unknown option '-hh' (see 'bomo --help')\n"},
        {{"-H"}, "bomo: unknown option '-H' (see 'bomo --help')\n"},
        {{"--help "}, "bomo: unknown option '--help ' (see 'bomo --help')\n"},
        // A bad argument is reported even after a good one; the first bad one is named.
        {{"--help", "--bogus"}, "bomo: unknown option '--bogus' (see 'bomo --help')\n"},
        {{"--version", "x", "y"}, "bomo: unexpected argument 'x' (see 'bomo --help')\n"},
        // Control characters, stray bytes and broken UTF-8 show as \xHH; good UTF-8 as it is.
        {{"a\nb"}, "bomo: unexpected argument 'a\\x0Ab' (see 'bomo --help')\n"},
        {{"--\x1b[2J"}, "bomo: unknown option '--\\x1B[2J' (see 'bomo --help')\n"},
        {{"--\xff\xfe"}, "bomo: unknown option '--\\xFF\\xFE' (see 'bomo --help')\n"},
        {{"\xe3\x81"}, "bomo: unexpected argument '\\xE3\\x81' (see 'bomo --help')\n"},
        {{"\xc0\xaf"}, "bomo: unexpected argument '\\xC0\\xAF' (see 'bomo --help')\n"},
        {{"\xed\xa0\x80"}, "bomo: unexpected argument '\\xED\\xA0\\x80' (see 'bomo --help')\n"},
        {{"\xc2\x85"}, "bomo: unexpected argument '\\xC2\\x85' (see 'bomo --help')\n"},
        {{"\xe2\x80\xae"}, "bomo: unexpected argument '\\xE2\\x80\\xAE' (see 'bomo --help')\n"},
        {{"--ヘルプ"}, "bomo: unknown option '--ヘルプ' (see 'bomo --help')\n"},
        {{"\xf0\x9f\x91\x8a"},
         "bomo: unexpected argument '\xf0\x9f\x91\x8a' (see 'bomo --help')\n"},
    };
    for (const Case& c : cases) {
        const Arguments result = parse(c.args);
        EXPECT_EQ(result.err, c.err);
        expect_one_line_refusal(result);
    }
}

TEST(ArgumentsTest, LongArgumentsAreCutOnACharacterBoundary) {
    // 100000 bytes of ASCII, 45000 bytes of three-byte characters, 100000 invalid bytes that each
    // grow into a four-character escape, and an over-long option.
    const std::string ascii(100000, 'x');
    std::string japanese;
    for (int i = 0; i < 5000; ++i) {
        japanese += "木人形";
    }
    const std::string broken(100000, '\xff');
    for (const std::string& arg : {ascii, japanese, broken, "--" + japanese}) {
        const Arguments result = parse({arg});
        expect_one_line_refusal(result);
        // A cut argument ends in "..." inside its quotes. is_utf8 in the shared check shows that
        // no character was split.
        const std::string tail = "...' (see 'bomo --help')\n";
        ASSERT_GE(result.err.size(), tail.size());
        EXPECT_EQ(result.err.substr(result.err.size() - tail.size()), tail);
    }
}

TEST(ArgumentsTest, RandomBytesNeverCrashAndAreRefusedOnOneLine) {
    // A fixed seed makes every run give the same arguments, so a failure can be replayed.
    std::mt19937 random(20261212);
    // Bytes start at 1: a zero would end the C string early and cut the argument short.
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> count(1, 4);
    std::uniform_int_distribution<int> length(0, 300);
    const std::vector<std::string> starts{"", "-", "--", "--help", "--version", "-h", "\xe3\x81"};
    std::uniform_int_distribution<std::size_t> start(0, starts.size() - 1);
    for (int round = 0; round < 5000; ++round) {
        // One to four arguments, each a chosen start followed by up to 300 random bytes; the
        // starts lead into the option and UTF-8 paths.
        std::vector<std::string> args(static_cast<std::size_t>(count(random)));
        for (std::string& arg : args) {
            arg = starts[start(random)];
            for (int n = length(random); n > 0; --n) {
                arg += static_cast<char>(byte(random));
            }
        }
        const Arguments result = parse(args);
        // Only arguments that are all exactly help or version should succeed; any other mix must
        // be a one-line refusal.
        const bool all_known = std::all_of(args.begin(), args.end(), [](const std::string& a) {
            return a == "--help" || a == "-h" || a == "--version";
        });
        if (all_known) {
            EXPECT_EQ(result.exit_status, 0);
        } else {
            expect_one_line_refusal(result);
        }
        // Stops at the first failing round, so a single fault does not flood the output with
        // thousands of reports.
        if (HasFailure()) {
            break;
        }
    }
}

}  // namespace
}  // namespace bomo
