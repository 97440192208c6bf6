#include "tests/e2e/bot/player.h"

#include <algorithm>
#include <utility>

namespace bomo::bot {

namespace {

// The dummy's left edge while it drops off the floor's right end.
constexpr int kDropLeft = 384;
// The nose's top while a knock-away slides the dummy: the dummy's own top.
constexpr int kSlideTop = 112;

// A strike lands when the dummy's left edge is less than 37 pixels right of
// the player's: strike from 35 or less, since the screen shows whole pixels.
constexpr int kStrikeReach = 35;
// Closer than 25 the dummy shoves the player: step back before that.
constexpr int kTooClose = 28;
// Walk up when the dummy is further than this.
constexpr int kWalkFrom = 47;
// A step back ends here.
constexpr int kBackedOff = 36;
// The player cannot step back past the floor's left end.
constexpr int kLeftmost = 40;
// The keys may reach the game one or two ticks after the frame they answer.
constexpr int kTicksAhead = 2;
// A dummy struck further right than this drops twice in one knock-away.
constexpr int kOneDropReach = 365;

const char* name(Key key) {
    switch (key) {
        case Key::left:
            return "left";
        case Key::right:
            return "right";
        case Key::kick:
            return "kick";
        case Key::punch:
            return "punch";
    }
    return "?";
}

bool all_within(const std::vector<std::vector<int>>& futures, int low, int high) {
    return !futures.empty() && std::all_of(futures.begin(), futures.end(), [&](const auto& path) {
        return std::all_of(path.begin(), path.end(),
                           [&](int top) { return top >= low && top <= high; });
    });
}

}  // namespace

std::vector<KeyEvent> Player::see(const Sighting& seen, double now_ms) {
    std::vector<KeyEvent> keys;
    ++frames_since_strike_;
    const bool nose_seen = seen.nose_left && seen.nose_top;

    // A drop: the red tip at the drop's left edge, below its slide height.
    const bool dropping = nose_seen && *seen.nose_left == kDropLeft && *seen.nose_top > kSlideTop;
    if (dropping && !dropping_) {
        ++drops_;
        drop_shot_ = false;
        score_shot_due_ = true;
        log("drop " + std::to_string(drops_));
    }
    if (dropping && !drop_shot_ && *seen.nose_top >= 150) {
        shots_.push_back("drop-" + std::to_string(drops_));
        drop_shot_ = true;
    }
    dropping_ = dropping;

    const bool bobbing =
        nose_seen && !dropping && nose_bobbing(*seen.nose_top) && seen.player_left.has_value();
    if (!bobbing) {
        if (nose_seen && *seen.nose_top == kSlideTop && !in_sequence_) {
            // A knock-away has started: the strike landed.
            in_sequence_ = true;
            nose_.forget();
            if (now_ms - strike_ms_ < 500) {
                const int count = strike_key_ == Key::kick ? ++kicks_ : ++punches_;
                log(std::string("landed ") + name(strike_key_) + " " + std::to_string(count) +
                    " on the dummy at " + std::to_string(strike_dummy_));
                shots_.push_back(std::string(name(strike_key_)) + "-" + std::to_string(count));
                if (goal_.stop_at_knock_from > 0 && strike_dummy_ >= goal_.stop_at_knock_from) {
                    stopped_ = true;
                    finished_ = true;
                    log("knock running");
                }
            }
        }
        return keys;
    }

    // The ticks go on.
    if (in_sequence_) {
        in_sequence_ = false;
        log("knock-away over");
    }
    if (score_shot_due_ && seen.text) {
        shots_.push_back("score-" + std::to_string(drops_));
        score_shot_due_ = false;
    }
    nose_.see(*seen.nose_top);
    if (stopped_) {
        finished_ = finished_ || !score_shot_due_;
        return keys;
    }
    if (drops_ >= goal_.drops) {
        keys = release_all();
        stopped_ = true;
        finished_ = !score_shot_due_;
        log("stopped after " + std::to_string(drops_) + " drops");
        return keys;
    }
    playing(seen, now_ms, keys);
    return keys;
}

void Player::playing(const Sighting& seen, double now_ms, std::vector<KeyEvent>& keys) {
    const int dummy = *seen.nose_left;
    const int distance = dummy - *seen.player_left;
    const int nose = *seen.nose_top;

    const bool ready = frames_since_strike_ >= 3 && now_ms - strike_ms_ >= 45;
    const bool may_strike = !goal_.one_drop_a_knock || dummy <= kOneDropReach;
    if (ready && may_strike && distance <= kStrikeReach) {
        const auto futures = nose_.futures(kTicksAhead);
        // The kick lands while the nose's top is below 138, the punch while
        // it is between 123 and 133.
        if (all_within(futures, 139, kNoseLowest)) {
            strike(Key::kick, dummy, distance, nose, now_ms, keys);
            return;
        }
        if (all_within(futures, 124, 132)) {
            strike(Key::punch, dummy, distance, nose, now_ms, keys);
            return;
        }
    }

    switch (held_) {
        case Held::right:
            // Stop where one more step would not come within striking reach.
            if (distance < 41 + step()) {
                hold(Held::none, keys);
            }
            break;
        case Held::left:
            if (distance >= kBackedOff || *seen.player_left <= kLeftmost) {
                hold(Held::none, keys);
            }
            break;
        case Held::none:
            if (distance >= kWalkFrom) {
                hold(Held::right, keys);
            } else if (distance <= kTooClose && *seen.player_left > kLeftmost) {
                hold(Held::left, keys);
            }
            break;
    }
}

void Player::strike(Key key, int dummy, int distance, int nose, double now_ms,
                    std::vector<KeyEvent>& keys) {
    // Every key-up stops walking anyway; the strike key's own key-up opens
    // the way for the next strike.
    hold(Held::none, keys);
    keys.push_back({key, true});
    keys.push_back({key, false});
    strike_ms_ = now_ms;
    strike_key_ = key;
    strike_dummy_ = dummy;
    frames_since_strike_ = 0;
    ++strikes_;
    log(std::string(name(key)) + " at distance " + std::to_string(distance) + ", nose " +
        std::to_string(nose) + ", dummy at " + std::to_string(dummy));
}

void Player::hold(Held held, std::vector<KeyEvent>& keys) {
    if (held == held_) {
        return;
    }
    if (held_ != Held::none) {
        keys.push_back({held_ == Held::left ? Key::left : Key::right, false});
    }
    if (held != Held::none) {
        keys.push_back({held == Held::left ? Key::left : Key::right, true});
    }
    held_ = held;
}

std::vector<KeyEvent> Player::release_all() {
    std::vector<KeyEvent> keys;
    hold(Held::none, keys);
    return keys;
}

std::vector<std::string> Player::take_log() {
    return std::exchange(log_, {});
}

std::vector<std::string> Player::take_shots() {
    return std::exchange(shots_, {});
}

}  // namespace bomo::bot
