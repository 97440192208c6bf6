#include "record/watch_timeline.h"

#include <algorithm>

namespace bomo {

std::size_t WatchTimeline::drop_before(std::size_t point) const {
    const auto after = std::lower_bound(drops.begin(), drops.end(), point);
    return after == drops.begin() ? point : *(after - 1);
}

std::size_t WatchTimeline::drop_after(std::size_t point) const {
    const auto after = std::upper_bound(drops.begin(), drops.end(), point);
    return after == drops.end() ? point : *after;
}

std::uint8_t held_key_bit(std::int16_t code) {
    switch (code) {
        case 37:
            return WatchTimeline::kLeft;
        case 39:
            return WatchTimeline::kRight;
        case 90:
            return WatchTimeline::kPunch;
        case 88:
            return WatchTimeline::kKick;
        default:
            return 0;
    }
}

std::string minutes_seconds(std::size_t ticks) {
    const std::size_t seconds = ticks / WatchTimeline::kTicksPerSecond;
    const std::size_t s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace bomo
