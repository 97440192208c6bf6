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

namespace {

// A run of decimal digits, at most `most` (larger: `most`); nothing for an
// empty text or one with anything but digits.
std::optional<std::size_t> whole_number(std::string_view text, std::size_t most) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (const char digit : text) {
        value = std::min(most, value * 10 + static_cast<std::size_t>(digit - '0'));
    }
    return value;
}

}  // namespace

std::optional<std::size_t> moment_ticks(std::string_view text) {
    // Far past any record (a record holds 64 MB at most, some 13 million
    // ticks), and far from overflowing where a size has 32 bits.
    constexpr std::size_t kMost = std::size_t{1} << 30;
    constexpr std::size_t kTicksPerMinute = 60 * WatchTimeline::kTicksPerSecond;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return whole_number(text, kMost);
    }
    const auto minutes = whole_number(text.substr(0, colon), kMost / kTicksPerMinute);
    const std::string_view seconds_text = text.substr(colon + 1);
    const auto seconds = whole_number(seconds_text, 60);
    if (!minutes || !seconds || seconds_text.size() != 2 || *seconds > 59) {
        return std::nullopt;
    }
    return (*minutes * 60 + *seconds) * WatchTimeline::kTicksPerSecond;
}

}  // namespace bomo
