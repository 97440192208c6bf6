#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "input/game_event.h"
#include "input/held_keys.h"

// Gamepads as the rules see them: the very key events the keyboard gives.
// Each platform reads its pads (SDL's game controllers, XInput, the page's
// Gamepad API) into snapshots of the same few controls; the mapping turns the
// changes into key-downs and key-ups, the same on every platform:
//
//   d-pad ←/→, left stick ←/→    ← (37) / → (39)
//   south and west face buttons   Z (90): punch
//   east and north face buttons   X (88): kick
//   Start                         Return (13): dismisses "GAME OVER"
//
// The stick counts as pushed once it is past half of its travel, and as let
// go once it is back within three tenths of it: a stick resting near the
// edge of the dead zone does not flicker. A player may swap the face
// buttons: south and west then kick, east and north punch. All the pads
// count as one: a key is held while it is held on any pad, and goes up when
// no pad holds it any more (or when the last pad holding it is unplugged). Every change gives one
// event, Shift 0; a pad held down repeats nothing.
namespace bomo {

// One pad's controls at one moment. The stick's x runs from -1 (full left)
// to 1 (full right).
struct PadSnapshot {
    bool dpad_left = false;
    bool dpad_right = false;
    double stick_x = 0;
    bool south = false;
    bool west = false;
    bool east = false;
    bool north = false;
    bool start = false;
};

class PadMapping {
  public:
    explicit PadMapping(bool swapped = false) : swapped_(swapped) {}

    // The stick presses past this much of its travel and lets go within the
    // smaller figure.
    static constexpr double kStickPress = 0.5;
    static constexpr double kStickRelease = 0.3;

    // The game's keys a pad can hold, in the order their events are given.
    static constexpr std::array<std::int16_t, 5> kKeys{37, 39, 90, 88, 13};

    // The pad (named by the platform's own number for it) now looks like
    // this; a pad not seen before is plugged in. Returns the key events of
    // the change: every key-up first, then every key-down, each in the order
    // of kKeys, so that a stick swung from → to ← lets → go before ← goes
    // down.
    std::vector<GameEvent> update(int pad, const PadSnapshot& snapshot);

    // The pad is gone: the keys it alone held go up.
    std::vector<GameEvent> unplug(int pad);

    // Whether any pad is plugged in.
    bool any() const { return !pads_.empty(); }

  private:
    using Held = std::array<bool, kKeys.size()>;
    struct Pad {
        // Which way the stick counts as pushed: -1, 0 or 1.
        int stick = 0;
        Held held{};
    };

    Held merged() const;
    std::vector<GameEvent> changes(const Held& before) const;

    bool swapped_ = false;
    std::map<int, Pad> pads_;
};

// The pads' key events on their way to the rules, through the keys held that
// the keyboard's go through too: a pad's key, named `pad_key(number)` there
// (a name no keyboard key has), gets its key-up when the focus goes as the
// keyboard's keys do, and a key-up of a key let go that way is dropped. The
// keyboard and the pads are two keyboards of one player: the same key held on
// both gives two key-downs and two key-ups, as two keys of the same number on
// one keyboard do (Return and the number pad's Enter).
template <typename Key, typename PadKey, typename Pass>
void pass_pad_events(HeldKeys<Key>& keys, const std::vector<GameEvent>& events, PadKey pad_key,
                     Pass pass) {
    for (const auto& event : events) {
        if (event.kind == GameEvent::Kind::key_down) {
            pass(keys.down(pad_key(event.key_code), event.key_code, event.shift));
        } else if (const auto up = keys.up(pad_key(event.key_code), event.shift)) {
            pass(*up);
        }
    }
}

}  // namespace bomo
