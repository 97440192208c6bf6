#pragma once

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// How long a program took from its start to its first frame on the screen,
// for the performance comparison (bench/compare). Header only, so that the
// baseline window measures itself in exactly the same way as the game.
namespace bomo {

// Milliseconds from the start of this process to now: the kernel's record of
// the start (field 22 of /proc/self/stat, clock ticks since boot) against the
// boot-time clock. The record is in whole ticks (10 ms on most systems), and
// truncated, so the figure is late by up to one tick. Negative when the
// record cannot be read.
inline double milliseconds_since_process_start() {
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (file == nullptr) {
        return -1;
    }
    char line[1024];
    const std::size_t length = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[length] = '\0';
    // The command name (field 2) stands in parentheses and may hold spaces:
    // count from the last ')'. Field 3 follows it; the start is field 22.
    const char* field = std::strrchr(line, ')');
    if (field == nullptr) {
        return -1;
    }
    for (int n = 2; n < 22; ++n) {
        field = std::strchr(field + 1, ' ');
        if (field == nullptr) {
            return -1;
        }
    }
    const double start_ticks = std::strtod(field + 1, nullptr);
    const long ticks_per_second = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        return -1;
    }
    const double now_ms =
        static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return now_ms - start_ticks * 1e3 / static_cast<double>(ticks_per_second);
}

// Call it each time a frame has been presented. The first time, and only when
// the environment has BOMO_REPORT_FIRST_FRAME, it writes one line on standard
// error: "first-frame-ms N", N the milliseconds since the process started.
inline void report_first_frame() {
    static bool reported = false;
    if (reported) {
        return;
    }
    reported = true;
    if (std::getenv("BOMO_REPORT_FIRST_FRAME") == nullptr) {
        return;
    }
    std::fprintf(stderr, "first-frame-ms %.1f\n", milliseconds_since_process_start());
    std::fflush(stderr);
}

}  // namespace bomo
