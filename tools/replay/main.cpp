// bomo-replay: runs the game's rules against a scene with no window, reading
// events from standard input, so that any game can be replayed exactly.

#include <cstring>
#include <iostream>
#include <iterator>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif
#include <string>
#include <string_view>

#include "game/form1.h"
#include "game/game_state.h"
#include "scene/compositor.h"
#include "scene/pictures.h"
#ifdef BOMO_REPLAY_SHOTS
#include "tools/common/png_file.h"
#endif
#include "record/link_code.h"
#include "record/record.h"
#include "record/record_lines.h"
#include "record/record_writer.h"
#include "tools/replay/replay_commands.h"
#include "tools/replay/replay_services.h"
#ifndef __EMSCRIPTEN__
#include "record/zlib_deflate.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: bomo-replay [--calls] < SCRIPT\n"
    "       bomo-replay --link < RECORD\n"
    "Runs the game's rules with no window. Commands, one per line:\n"
    "  tick [N]               run the frame tick once or N times\n"
    "  down CODE [SHIFT]      a key-down (classic virtual key number)\n"
    "  up CODE [SHIFT]        a key-up\n"
    "  set FIELD VALUE        assign a field of the game state\n"
    "  state                  print the game state\n"
    "  shot FILE.png          write the composed window to a PNG file\n"
    "Blank lines and lines starting with # are skipped.\n"
    "--calls prints every service call the rules make.\n"
    "--link reads a record instead and prints the link code of its game, the\n"
    "CODE of the page's address bomo.html#watch=CODE.\n";

// The calls go to standard output, in turn with the states printed there.
class StdoutRecordOut final : public bomo::RecordOut {
  public:
    void write(std::string_view text) override { std::cout << text; }
};

// The pictures matter only to the shots. A build that takes none uses plain
// stand-ins: a browser's decoder, for one, is not there when the replay runs
// under node.
bomo::PictureSet replay_pictures() {
#ifdef BOMO_REPLAY_SHOTS
    return bomo::load_pictures(bomo::decode_gif);
#else
    return bomo::placeholder_pictures();
#endif
}

struct Replay {
    explicit Replay(bool print_calls)
        : scene(replay_pictures()),
          services(scene),
          tracing(services, calls_out),
          form(print_calls ? static_cast<bomo::SceneServices&>(tracing) : services),
          handlers(form) {}

    bomo::Scene scene;
    bomo::tools::ReplayServices services;
    StdoutRecordOut calls_out;
    bomo::RecordingServices tracing;
    bomo::Form1 form;
    bomo::Form1Handlers handlers;
};

void print_state(const bomo::GameState& state) {
    std::cout << "state";
    for (const auto& field : bomo::kGameStateFields) {
        std::cout << ' ' << field.name << '=' << bomo::record_number(state.*field.member);
    }
    std::cout << '\n';
}

// Runs one command; returns an error text, empty when it went well.
std::string run(Replay& replay, const bomo::tools::Command& command) {
    using namespace bomo::tools;
    if (const auto* event = std::get_if<EventCommand>(&command)) {
        for (long i = 0; i < event->times; ++i) {
            replay.handlers.handle(event->event);
        }
    } else if (const auto* set = std::get_if<SetCommand>(&command)) {
        replay.form.state().*bomo::kGameStateFields[set->field].member = set->value;
    } else if (std::holds_alternative<StateCommand>(command)) {
        print_state(replay.form.state());
    } else if (const auto* shot = std::get_if<ShotCommand>(&command)) {
#ifdef BOMO_REPLAY_SHOTS
        bomo::Framebuffer frame;
        bomo::compose(replay.scene, frame, bomo::layout::kClientArea);
        return write_png(shot->path, bomo::layout::kClientWidth, bomo::layout::kClientHeight,
                         frame.pixels);
#else
        return "'shot " + shot->path + "': this build of bomo-replay writes no pictures";
#endif
    }
    return {};
}

// The record on standard input as a link's code, one line.
int print_link() {
#ifdef __EMSCRIPTEN__
    std::cerr << "bomo-replay: this build of bomo-replay makes no links\n";
    return 2;
#else
    const std::string bytes{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    const auto read = bomo::read_record(bytes);
    if (const auto* refused = std::get_if<bomo::RecordError>(&read)) {
        std::cerr << "bomo-replay: not a record of BOMO: " << refused->text() << '\n';
        return 2;
    }
    bomo::ZlibDeflate deflate;
    std::cout << bomo::encode_link(bomo::record_events(std::get<bomo::Record>(read)), deflate)
              << '\n';
    return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // DLLs from the system folder only, never from the program's own.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Bytes as they are, both ways: lines end in a line feed on every
    // platform, and a script reads the same.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    bool calls = false;
    bool link = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--calls") == 0) {
            calls = true;
        } else if (std::strcmp(argv[i], "--link") == 0) {
            link = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "bomo-replay: unknown argument '" << argv[i] << "' (try --help)\n";
            return 2;
        }
    }

    if (link) {
        if (calls) {
            std::cerr << "bomo-replay: --link and --calls do not go together\n";
            return 2;
        }
        return print_link();
    }

    std::ios::sync_with_stdio(false);
    Replay replay(calls);
    replay.form.Form_Load();

    std::string line;
    long number = 0;
    try {
        while (std::getline(std::cin, line)) {
            ++number;
            const auto parsed = bomo::tools::parse_command(line);
            if (!parsed.error.empty()) {
                std::cout.flush();
                std::cerr << "bomo-replay: line " << number << ": " << parsed.error << '\n';
                return 2;
            }
            if (parsed.command) {
                if (auto error = run(replay, *parsed.command); !error.empty()) {
                    std::cout.flush();
                    std::cerr << "bomo-replay: line " << number << ": " << error << '\n';
                    return 1;
                }
            }
        }
    } catch (const bomo::ProgramEnded&) {
        std::cout.flush();
        return 0;
    }
    std::cout.flush();
    return 0;
}
