/*
 * Limits each address with a bucket that refills at per_minute_ / 60000 sends a millisecond, up to
 * per_minute_, with every bucket guarded by one mutex. A new address starts with a full bucket.
 */
#include "board/send_limiter.h"

#include <cmath>
#include <iterator>

namespace bomo::board {

namespace {
// Beyond so many addresses, the buckets that are full again are let go.
constexpr std::size_t kAddressesKept = 100000;
}  // namespace

std::optional<int> SendLimiter::take(const std::string& address, std::int64_t now_ms) {
    const double per_ms = per_minute_ / 60000.0;
    // Works out a bucket's level at now_ms without storing it, capped at full.
    const auto filled = [&](const Bucket& bucket) {
        return std::min<double>(per_minute_,
                                bucket.sends + per_ms * static_cast<double>(now_ms - bucket.at_ms));
    };
    const std::lock_guard lock(mutex_);
    // A bucket that is full again behaves like a new one, so these are the buckets that can be
    // dropped.
    if (buckets_.size() > kAddressesKept) {
        for (auto i = buckets_.begin(); i != buckets_.end();) {
            i = filled(i->second) >= per_minute_ ? buckets_.erase(i) : std::next(i);
        }
    }
    auto place =
        buckets_.try_emplace(address, Bucket{static_cast<double>(per_minute_), now_ms}).first;
    Bucket& bucket = place->second;
    bucket.sends = filled(bucket);
    bucket.at_ms = now_ms;
    if (bucket.sends >= 1) {
        bucket.sends -= 1;
        return std::nullopt;
    }
    // Time until the level reaches 1: with 6 a minute, per_ms is 0.0001, and a level of 0.4 needs
    // 0.6 / 0.0001 = 6000 ms, which is 6 s; the result is never below 1.
    return std::max(1, static_cast<int>(std::ceil((1 - bucket.sends) / per_ms / 1000.0)));
}

}  // namespace bomo::board
