// bomo-baseline: the least any SDL2 game of this size can cost, to measure the
// game against. A 419 x 242 window titled "baseline", presented the way the
// game presents (no framebuffer acceleration: the window's own surface,
// drawn into directly and sent to the screen a changed rectangle at a time),
// a frame every 15.625 ms on a grid of deadlines, sleeping in between. A few
// pixels change every frame so that each present is real. It runs until the window is closed
// (SIGTERM counts as a close) or, when BOMO_BASELINE_SECONDS is set, for that many seconds.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_first_frame_report.h"

namespace {

constexpr int kWidth = 419;
constexpr int kHeight = 242;
// The size of the square that moves, a pixel a frame, along one row.
constexpr int kMark = 4;

using Clock = std::chrono::steady_clock;
constexpr auto kFramePeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::microseconds(15625));

// True when the window was closed.
bool drain_events() {
    SDL_Event event;
    bool closed = false;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            closed = true;
        }
    }
    return closed;
}

int fail(const char* what) {
    std::fprintf(stderr, "bomo-baseline: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main(int /*argc*/, char** /*argv*/) {
    const char* limit_text = std::getenv("BOMO_BASELINE_SECONDS");
    const double limit_seconds = limit_text != nullptr ? std::atof(limit_text) : 0.0;

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail("cannot start the video");
    }
    SDL_Window* window =
        SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                         kHeight, SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        return fail("cannot create the window");
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        return fail("cannot draw into the window");
    }

    // The first frame is all white; later frames change one small square.
    const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    SDL_FillRect(surface, nullptr, white);
    SDL_ShowWindow(window);
    SDL_Rect area{0, 0, kWidth, kHeight};

    const Clock::time_point start = Clock::now();
    const auto limit =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit_seconds));
    Clock::time_point deadline = start;
    int frame = 0;
    for (;;) {
        SDL_UpdateWindowSurfaceRects(window, &area, 1);
        bomo::report_first_frame();

        // The next frame: the square moves one pixel to the right.
        const int x = frame % (kWidth - kMark);
        area = SDL_Rect{x, kHeight / 2, kMark + 1, kMark};
        SDL_Rect left{x, area.y, 1, kMark};
        SDL_Rect square{x + 1, area.y, kMark, kMark};
        SDL_FillRect(surface, &left, white);
        SDL_FillRect(surface, &square, black);
        ++frame;

        // Sleep until the next frame is due; after a stall the grid starts
        // again from now.
        const Clock::time_point now = Clock::now();
        deadline = now - deadline >= kFramePeriod ? now + kFramePeriod : deadline + kFramePeriod;
        if (limit_seconds > 0 && now - start >= limit) {
            break;
        }
        std::this_thread::sleep_until(deadline);
        if (drain_events()) {
            break;
        }
    }

    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
