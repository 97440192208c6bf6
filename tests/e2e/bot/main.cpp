// bomo-bot: plays the game as a person would, seeing only the window's
// pixels on the X display and pressing only real keys.
//
//   bomo-bot [--drops N] [--stop-at-knock-from X] [--shots DIR] [--watch FILE]
//            [--seconds S]
//       plays until N dummies (2 unless told) have dropped off the floor's
//       right end and the knock-away has ended, then lets go of the keys and
//       ends. With --stop-at-knock-from it stops instead as soon as a strike
//       lands on a dummy standing at X or further right. --shots keeps
//       pictures of the moments that matter; --watch then follows the window
//       until it is gone and keeps its last picture.
//   bomo-bot --first-frames DIR [--count N]
//       keeps the first N (6 unless told) different pictures of the window
//       from the moment it shows the floor.
//   bomo-bot --report FILE
//       keeps one picture of the window and tells what it shows.
//
// With --scale N the window shows every pixel of the game as an N x N block:
// the bot sees the game through the top-left pixel of each block, and the
// pictures it keeps of the first frames are the window as it is on screen.
// Every line about the game in play ends with ms=, the milliseconds since the
// bot began to play.
//
// Each line it prints tells one thing it saw or did. Exit status 0 when it
// reached its goal, 1 when not, 2 for a wrong command line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/bot/frame.h"
#include "tests/e2e/bot/player.h"
#include "tests/e2e/bot/x_game.h"
#include "tools/common/png_file.h"

namespace {

using bomo::bot::Frame;
using bomo::bot::Sighting;

struct Options {
    enum class Mode { play, first_frames, report };
    Mode mode = Mode::play;
    bomo::bot::PlayerGoal goal;
    std::string shots;  // folder
    std::string watch;  // file
    std::string out;    // folder or file of the other modes
    int count = 6;
    int scale = 1;
    double seconds = 50;
};

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string described(const Sighting& seen) {
    auto number = [](const std::optional<int>& n) { return n ? std::to_string(*n) : "none"; };
    return std::string("floor=") + (seen.floor ? "yes" : "no") +
           " text=" + (seen.text ? "yes" : "no") + " player=" + number(seen.player_left) +
           " dummy=" + number(seen.nose_left) + " nose=" + number(seen.nose_top);
}

bool save(const Frame& frame, const std::string& path) {
    const std::string error = bomo::tools::write_png(path, frame.width, frame.height, frame.pixels);
    if (!error.empty()) {
        std::cerr << "bomo-bot: " << error << '\n';
        return false;
    }
    return true;
}

void say(const std::string& line) {
    std::cout << line << std::endl;
}

// The bot's own time to read a frame: how quickly it sees what the game
// shows, at any scale.
void say_read_times(const bomo::bot::XGame& x) {
    std::vector<double> times = x.read_times();
    if (times.empty()) {
        return;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times[std::min(times.size() - 1, static_cast<std::size_t>(share * times.size()))];
    };
    char line[160];
    std::snprintf(line, sizeof line, "reads %zu median %.3f ms p99 %.3f ms (%s)", times.size(),
                  at(0.5), at(0.99), x.shared_memory() ? "shared memory" : "through the socket");
    say(line);
}

int play(bomo::bot::XGame& x, const Options& options) {
    bomo::bot::Player player(options.goal);
    Frame frame;
    Frame last;
    int frames = 0;
    const double start = now_ms();
    x.focus();
    while (!player.finished()) {
        if (now_ms() - start > options.seconds * 1000) {
            for (const auto& key : player.release_all()) {
                x.send(key);
            }
            x.flush();
            say("gave up after " + std::to_string(options.seconds) + " s with " +
                std::to_string(player.drops()) + " drops");
            say_read_times(x);
            return 1;
        }
        if (!x.grab(frame)) {
            say("the window is gone after " + std::to_string(player.drops()) + " drops");
            return 1;
        }
        if (frame == last) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        last = frame;
        ++frames;
        const Sighting seen = bomo::bot::look(frame);
        if (!seen.floor) {
            continue;
        }
        if (frames == 1 && !options.shots.empty()) {
            save(frame, options.shots + "/first.png");
        }
        for (const auto& key : player.see(seen, now_ms())) {
            x.send(key);
        }
        x.flush();
        char when[32];
        std::snprintf(when, sizeof when, "%.1f", now_ms() - start);
        for (const auto& line : player.take_log()) {
            say(line + " (" + described(seen) + ") ms=" + when);
        }
        for (const auto& name : player.take_shots()) {
            if (!options.shots.empty()) {
                save(frame, options.shots + "/" + name + ".png");
            }
        }
    }
    say("drops " + std::to_string(player.drops()) + " kicks " + std::to_string(player.kicks()) +
        " punches " + std::to_string(player.punches()) + " strikes " +
        std::to_string(player.strikes()) + " frames " + std::to_string(frames) + " seconds " +
        std::to_string((now_ms() - start) / 1000));
    say_read_times(x);

    if (!options.watch.empty()) {
        // Follows the window to its end; its last picture is what it showed
        // last.
        Frame seen_last = last;
        while (x.grab(frame) && now_ms() - start < options.seconds * 1000) {
            if (!(frame == seen_last)) {
                seen_last = frame;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        save(seen_last, options.watch);
        say("last picture: " + described(bomo::bot::look(seen_last)));
    }
    return 0;
}

int first_frames(bomo::bot::XGame& x, const Options& options) {
    // Held in memory until the end, so that reading the window is all the
    // loop does and no frame goes by while a file is written; the enlarged
    // window is kept as the bytes read and turned into pixels after the loop.
    std::vector<Frame> frames;
    std::vector<std::vector<unsigned char>> on_screen;
    std::vector<double> times;
    Frame frame;
    const bool scaled = options.scale > 1;
    const double start = now_ms();
    while (static_cast<int>(frames.size()) < options.count && now_ms() - start < 5000) {
        if (!x.grab(frame)) {
            say("the window is gone");
            return 1;
        }
        if ((!frames.empty() && frame == frames.back()) || !bomo::bot::look(frame).floor) {
            continue;
        }
        frames.push_back(frame);
        if (scaled) {
            on_screen.push_back(x.last_bytes());
        }
        times.push_back(now_ms());
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame picture = scaled ? x.on_screen(on_screen[i]) : frames[i];
        if (!save(picture, options.out + "/frame-" + std::to_string(i) + ".png")) {
            return 1;
        }
        char when[32];
        std::snprintf(when, sizeof when, "%.1f", times[i] - times[0]);
        say("frame " + std::to_string(i) + " " + described(bomo::bot::look(frames[i])) +
            " ms=" + when);
    }
    say_read_times(x);
    return static_cast<int>(frames.size()) == options.count ? 0 : 1;
}

int report(bomo::bot::XGame& x, const Options& options) {
    Frame frame;
    if (!x.grab(frame)) {
        say("the window is gone");
        return 1;
    }
    if (!save(frame, options.out)) {
        return 1;
    }
    say(described(bomo::bot::look(frame)));
    return 0;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (!has_value) {
            return false;
        }
        const std::string value = argv[++i];
        if (arg == "--drops") {
            options.goal.drops = std::atoi(value.c_str());
        } else if (arg == "--stop-at-knock-from") {
            options.goal.stop_at_knock_from = std::atoi(value.c_str());
        } else if (arg == "--shots") {
            options.shots = value;
        } else if (arg == "--watch") {
            options.watch = value;
        } else if (arg == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else if (arg == "--first-frames") {
            options.mode = Options::Mode::first_frames;
            options.out = value;
        } else if (arg == "--count") {
            options.count = std::atoi(value.c_str());
        } else if (arg == "--scale") {
            options.scale = std::atoi(value.c_str());
            if (options.scale < 1 || options.scale > 8) {
                return false;
            }
        } else if (arg == "--report") {
            options.mode = Options::Mode::report;
            options.out = value;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: bomo-bot [--scale N] [--drops N] [--stop-at-knock-from X] "
                     "[--shots DIR] [--watch FILE] [--seconds S]\n"
                     "       bomo-bot [--scale N] --first-frames DIR [--count N]\n"
                     "       bomo-bot [--scale N] --report FILE\n";
        return 2;
    }
    std::string error;
    auto x = bomo::bot::XGame::connect(error);
    if (!x) {
        std::cerr << "bomo-bot: " << error << '\n';
        return 1;
    }
    x->set_scale(options.scale);
    if (!x->find("BOMO", 20)) {
        std::cerr << "bomo-bot: no window called BOMO on the screen\n";
        return 1;
    }
    switch (options.mode) {
        case Options::Mode::first_frames:
            return first_frames(*x, options);
        case Options::Mode::report:
            return report(*x, options);
        case Options::Mode::play:
            break;
    }
    return play(*x, options);
}
