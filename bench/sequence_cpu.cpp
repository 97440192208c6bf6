// bomo-sequence-cpu: how much of one core the long sequences take while they
// play on a real window. It opens the game's own SDL window, sets up the
// moment before a strike or a contact, runs the handler with the game's pacing
// and prints the wall time, the CPU time (user + system, from
// CLOCK_PROCESS_CPUTIME_ID) and the frames presented:
//   knock-away  wall 2.534 s  cpu 0.081 s  3.2 % of one core  159 frames
// Needs a display (DISPLAY); bench/compare runs it under its Xvfb.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "app/game.h"
#include "platform/sdl/sdl_window.h"
#include "scene/compositor.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"

namespace {

using namespace bomo;

// Passes everything on to the window, counting the frames presented.
class CountingPlatform final : public Platform {
  public:
    explicit CountingPlatform(Platform& inner) : inner_(inner) {}
    TimePoint now() override { return inner_.now(); }
    std::optional<GameEvent> next_event(TimePoint deadline) override {
        return inner_.next_event(deadline);
    }
    void sleep_until(TimePoint when) override { inner_.sleep_until(when); }
    void present(const Framebuffer& frame, Rect changed) override {
        ++frames;
        inner_.present(frame, changed);
    }
    void show_message(const std::string& text, const std::string& title) override {
        inner_.show_message(text, title);
    }
    long frames = 0;

  private:
    Platform& inner_;
};

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs one handler, paced as the event flow runs it, and prints what it cost.
void measure(const char* name, CountingPlatform& platform, const std::function<void()>& handler) {
    const long frames_before = platform.frames;
    const double cpu_before = cpu_seconds();
    const auto wall_before = std::chrono::steady_clock::now();
    handler();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
    const double cpu = cpu_seconds() - cpu_before;
    std::printf("%-11s wall %.3f s  cpu %.3f s  %4.1f %% of one core  %ld frames\n", name, wall,
                cpu, wall > 0 ? 100 * cpu / wall : 0.0, platform.frames - frames_before);
    std::fflush(stdout);
}

}  // namespace

int main() {
    auto opened = SdlWindow::open();
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "bomo-sequence-cpu: %s\n", error->c_str());
        return 1;
    }
    SdlWindow& window = *std::get<std::unique_ptr<SdlWindow>>(opened);
    CountingPlatform platform(window);
    BuiltinFont font;
    Game game(platform, font, load_pictures(bomo::decode_gif));
    WindowHandlers& handlers = game.handlers();
    handlers.load();
    GameState& s = game.form().state();

    // A kick at a low nose 30 pixels away: the dummy slides past 384 and
    // drops, the player walks back from 310, the next dummy slides on.
    s.hito_x = 310;
    s.bomo_x = 340;
    s.kao_y = 139;
    s.kao_dy = 1;
    measure("knock-away", platform, [&] { handlers.handle(GameEvent::down(88, 0)); });

    // A tick that brings the dummy within 25 pixels of a player standing at
    // 200: the full shove of 100 pixels, which leaves the player on the floor.
    s.hito_x = 200;
    s.hito_dx = 0;
    s.pose_timer = 0;
    s.bomo_x = 225;
    measure("shove", platform, [&] { handlers.handle(GameEvent::tick()); });
    return 0;
}
