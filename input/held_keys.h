#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "input/game_event.h"

// The keys as every platform hands them to the rules: the state of the
// modifier keys in one number, and one key-up for every key that went down.
namespace bomo {

// The modifier keys as the key handlers see them: 1 shift, 2 control, 4 alt,
// added together.
constexpr std::int16_t shift_mask(bool shift, bool control, bool alt) {
    return static_cast<std::int16_t>((shift ? 1 : 0) + (control ? 2 : 0) + (alt ? 4 : 0));
}

// The keys held down, so that every key-down is passed on (a held key's
// repeats too) and every key that went down gets exactly one key-up: at its
// release, or, for the keys still held when the window loses the focus, all
// at once in the order they went down. `Key` is the platform's name of a
// key (a scan code, a KeyboardEvent.code): events of equal names are of the
// same key.
template <typename Key>
class HeldKeys {
  public:
    // A key-down carrying the game's number of the key.
    GameEvent down(const Key& key, std::int16_t number, std::int16_t shift) {
        shift_ = shift;
        if (find(key) == held_.end()) {
            held_.emplace_back(key, number);
        }
        return {GameEvent::Kind::key_down, number, shift};
    }

    // The key-up of a held key, with the number its key-down carried (the
    // layout or Num Lock may have changed meanwhile). Nothing for a key not
    // held: its key-up was given when the focus went, or it went down before
    // the window had the focus.
    std::optional<GameEvent> up(const Key& key, std::int16_t shift) {
        shift_ = shift;
        const auto held = find(key);
        if (held == held_.end()) {
            return std::nullopt;
        }
        const GameEvent event{GameEvent::Kind::key_up, held->second, shift};
        held_.erase(held);
        return event;
    }

    // A key-up for every key held, in the order they went down, with the
    // modifier keys as the last key event left them; none is held after.
    std::vector<GameEvent> release_all() {
        std::vector<GameEvent> ups;
        for (const auto& entry : held_) {
            ups.push_back({GameEvent::Kind::key_up, entry.second, shift_});
        }
        held_.clear();
        return ups;
    }

    // No key is held any more, and none gets a key-up (a new game).
    void forget() { held_.clear(); }

  private:
    auto find(const Key& key) {
        return std::find_if(held_.begin(), held_.end(),
                            [&](const auto& entry) { return entry.first == key; });
    }

    // Each key held and the number its key-down carried, the first down first.
    std::vector<std::pair<Key, std::int16_t>> held_;
    std::int16_t shift_ = 0;
};

}  // namespace bomo
