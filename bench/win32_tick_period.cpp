// bomo-tick-period [TICKS]: the ticks of the game's Windows window, timed.
// The real rules play on the real window, with no key pressed, for TICKS
// ticks (1,000 unless told); the dummy is put back at the floor's right end
// whenever it has walked half way, so that no shove stalls the ticks. Prints
// the times between ticks as the rules saw them, in milliseconds, and the
// share of one core the game took:
//   ticks 1000 median 15.625 p99 16.4 mean 15.625 min 14.9 max 17.1 cpu 0.8%
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/game.h"
#include "flow/event_flow.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/win32_window.h"
#include "scene/palette_picture.h"
#include "scene/pictures.h"

namespace {

using namespace bomo;

// The game's handlers, with the time of every tick written down.
class TimedTicks final : public WindowHandlers {
  public:
    TimedTicks(Game& game, std::size_t ticks)
        : state_(game.form().state()), handlers_(game.handlers()), ticks_(ticks) {
        times_.reserve(ticks + 1);
    }
    void load() override { handlers_.load(); }
    void handle(const GameEvent& event) override {
        if (event.kind != GameEvent::Kind::tick) {
            handlers_.handle(event);
            return;
        }
        times_.push_back(Clock::now());
        if (times_.size() > ticks_) {
            throw ProgramEnded{};
        }
        if (state_.bomo_x < 200) {
            state_.bomo_x = 352;
        }
        handlers_.handle(event);
    }
    const std::vector<TimePoint>& times() const { return times_; }

  private:
    GameState& state_;
    WindowHandlers& handlers_;
    std::size_t ticks_;
    std::vector<TimePoint> times_;
};

double cpu_seconds() {
    FILETIME created;
    FILETIME ended;
    FILETIME kernel;
    FILETIME user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto seconds = [](const FILETIME& t) {
        return static_cast<double>(static_cast<unsigned long long>(t.dwHighDateTime) << 32 |
                                   t.dwLowDateTime) /
               1e7;
    };
    return seconds(kernel) + seconds(user);
}

}  // namespace

int main(int argc, char** argv) {
    const long ticks = argc > 1 ? std::atol(argv[1]) : 1000;
    if (ticks < 10) {
        std::fprintf(stderr, "usage: bomo-tick-period [TICKS], at least 10\n");
        return 2;
    }
    auto opened = Win32Window::open();
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "bomo-tick-period: %s\n", error->c_str());
        return 1;
    }
    Win32Window& window = *std::get<std::unique_ptr<Win32Window>>(opened);
    auto text = Win32Text::open();
    std::unique_ptr<TextRenderer> font;
    if (auto* made = std::get_if<std::unique_ptr<Win32Text>>(&text)) {
        font = std::move(*made);
    } else {
        font = std::make_unique<BuiltinFont>();
    }

    Game game(window, *font, load_pictures(decode_gif));
    TimedTicks timed(game, static_cast<std::size_t>(ticks));
    EventFlow flow(timed, window);
    const double cpu_before = cpu_seconds();
    flow.run();
    const double cpu = cpu_seconds() - cpu_before;

    const auto& times = timed.times();
    std::vector<double> periods;
    for (std::size_t i = 1; i < times.size(); ++i) {
        periods.push_back(
            std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count());
    }
    if (periods.empty()) {
        std::fprintf(stderr, "bomo-tick-period: the window was closed before the ticks ran\n");
        return 1;
    }
    const double span = std::chrono::duration<double>(times.back() - times.front()).count();
    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&sorted](double share) {
        return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
    };
    std::printf("ticks %zu median %.3f p99 %.3f mean %.3f min %.3f max %.3f cpu %.1f%%\n",
                periods.size(), at(0.5), at(0.99),
                span * 1000 / static_cast<double>(periods.size()), sorted.front(), sorted.back(),
                100 * cpu / span);
    return 0;
}
