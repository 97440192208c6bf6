// bomo-storm-player: long games played by the scripted player.
//
//   bomo-storm-player script POINTS [HOLD_TICKS]
//       prints a bomo-replay script of a whole game: the player scores POINTS
//       points, holds its ground for HOLD_TICKS ticks (0 unless given), then
//       walks home and lets the dummy shove it off the floor.
//   bomo-storm-player endless TICKS [POINTS]
//       plays 4 x TICKS ticks over the window-less scene of bomo-replay, the
//       player holding its ground after POINTS points, and compares the peak
//       resident memory after TICKS ticks with that after 4 x TICKS; fails
//       when it grew by more than a few pages or when the game ended.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "game/form1.h"
#include "scene/pictures.h"
#include "tests/storm/scripted_player.h"
#include "tests/storm/storm_run.h"
#include "tools/replay/replay_services.h"

namespace {

using bomo::storm::Event;
using bomo::storm::ScriptedPlayer;

constexpr double kSlideBudget = 50.00000000000017;
// How much the peak resident memory may grow from TICKS to 4 x TICKS ticks:
// a few pages of slack, far less than any per-tick or per-knock growth.
constexpr long kFlatMarginKb = 64;

// Peak resident memory of this process so far, in kB.
long peak_rss_kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

bool parse_long(const char* text, long& out) {
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, out);
    return result.ec == std::errc{} && result.ptr == end && out >= 0;
}

// The whole game, as a script; checked event by event while it is played.
int script(long points, long hold_ticks) {
    const ScriptedPlayer holding(static_cast<int>(points), ScriptedPlayer::Then::hold);
    const ScriptedPlayer losing(static_cast<int>(points), ScriptedPlayer::Then::lose);
    bomo::storm::StormRun run;
    std::vector<Event> events;
    std::vector<Event> before;
    const long max_ticks = 1'000'000 + hold_ticks;
    long held = 0;
    for (long tick = 0; tick < max_ticks; ++tick) {
        before.clear();
        const bool hold = run.state().score >= static_cast<double>(points) && held++ < hold_ticks;
        (hold ? holding : losing).before_tick(run.state(), before);
        before.push_back(Event::tick());
        for (const Event& event : before) {
            events.push_back(event);
            if (auto failure = run.apply(event)) {
                std::cerr << bomo::storm::failure_report(0, *failure, events);
                return 1;
            }
            if (run.game_ended()) {
                if (run.stats().best_score < static_cast<double>(points)) {
                    std::cerr << "bomo-storm-player: the game ended at score "
                              << run.stats().best_score << '\n';
                    return 1;
                }
                std::cout << bomo::storm::replay_script(events);
                return 0;
            }
        }
    }
    std::cerr << "bomo-storm-player: the game did not end\n";
    return 1;
}

int endless(long ticks, long points) {
    bomo::Scene scene(bomo::load_pictures(bomo::decode_gif));
    bomo::tools::ReplayServices services(scene);
    bomo::Form1 form(services);
    form.Form_Load();
    ScriptedPlayer player(static_cast<int>(points), ScriptedPlayer::Then::hold);

    const long start_kb = peak_rss_kb();
    long first_kb = 0;
    long knocks = 0;
    std::vector<Event> before;
    try {
        for (long tick = 1; tick <= 4 * ticks; ++tick) {
            before.clear();
            player.before_tick(form.state(), before);
            for (const Event& event : before) {
                std::int16_t code = event.code;
                if (event.kind == Event::Kind::down) {
                    const double bomo_x = form.state().bomo_x;
                    form.Form_KeyDown(code, event.shift);
                    if (form.state().bomo_x != bomo_x && form.state().step_count == kSlideBudget) {
                        ++knocks;
                    }
                } else {
                    form.Form_KeyUp(code, event.shift);
                }
            }
            form.Timer1_Timer();
            if (tick == ticks) {
                first_kb = peak_rss_kb();
            }
        }
    } catch (const bomo::ProgramEnded&) {
        std::cerr << "bomo-storm-player: the game ended at score " << form.state().score << '\n';
        return 1;
    }
    const long last_kb = peak_rss_kb();
    std::cout << "start: peak RSS " << start_kb << " kB\n"
              << ticks << " ticks: peak RSS " << first_kb << " kB\n"
              << 4 * ticks << " ticks: peak RSS " << last_kb << " kB\n"
              << "knock-aways " << knocks << ", score " << form.state().score << '\n';
    if (knocks < ticks / 100 || form.state().score != static_cast<double>(points)) {
        std::cerr << "bomo-storm-player: the player did not keep the dummy off as planned\n";
        return 1;
    }
    if (first_kb <= 0 || last_kb - first_kb > kFlatMarginKb) {
        std::cerr << "bomo-storm-player: the peak resident memory grew by " << last_kb - first_kb
                  << " kB from " << ticks << " to " << 4 * ticks << " ticks\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    long first = 0;
    long second = 0;
    long points = 5;
    if (argc >= 3 && std::strcmp(argv[1], "script") == 0 && argc <= 4 &&
        parse_long(argv[2], first) && (argc == 3 || parse_long(argv[3], second))) {
        return script(first, second);
    }
    if (argc >= 3 && std::strcmp(argv[1], "endless") == 0 && argc <= 4 &&
        parse_long(argv[2], first) && first > 0 && (argc == 3 || parse_long(argv[3], points))) {
        return endless(first, points);
    }
    std::cerr << "usage: bomo-storm-player script POINTS [HOLD_TICKS]\n"
                 "       bomo-storm-player endless TICKS [POINTS]\n";
    return 2;
}
