/*
 * Turns each pad's raw snapshot into held game keys and reports only the changes in the union over
 * all pads. update and unplug both take the merged state before touching pads_, change it, and
 * then let changes compare the new merged state with the old one. A key still held on another pad
 * therefore gives no event.
 */
#include "input/pad_mapping.h"

namespace bomo {

namespace {

// Which way the stick counts as pushed now, from the way it counted before:
// past kStickPress it pushes, and it stays pushed until it is back within
// kStickRelease on its side.
int stick_direction(int before, double x) {
    // Example: a stick counted as pushed right (before 1) stays pushed at x 0.4 and lets go at
    // 0.2. From rest (before 0), the same 0.4 does not push.
    if (x >= PadMapping::kStickPress) {
        return 1;
    }
    if (x <= -PadMapping::kStickPress) {
        return -1;
    }
    if (before > 0 && x >= PadMapping::kStickRelease) {
        return 1;
    }
    if (before < 0 && x <= -PadMapping::kStickRelease) {
        return -1;
    }
    return 0;
}

}  // namespace

// operator[] adds an unseen pad with its stick at rest and nothing held, so its first snapshot
// shows up as presses. The held entries follow the order of kKeys; with swapped_, the punch slot
// (Z) takes east and north.
std::vector<GameEvent> PadMapping::update(int pad, const PadSnapshot& snapshot) {
    const Held before = merged();
    Pad& state = pads_[pad];
    state.stick = stick_direction(state.stick, snapshot.stick_x);
    const bool punch_buttons = snapshot.south || snapshot.west;
    const bool kick_buttons = snapshot.east || snapshot.north;
    state.held = {
        snapshot.dpad_left || state.stick < 0,
        snapshot.dpad_right || state.stick > 0,
        swapped_ ? kick_buttons : punch_buttons,
        swapped_ ? punch_buttons : kick_buttons,
        snapshot.start,
    };
    return changes(before);
}

// Erasing a pad that was never seen changes nothing, so no events come back.
std::vector<GameEvent> PadMapping::unplug(int pad) {
    const Held before = merged();
    pads_.erase(pad);
    return changes(before);
}

PadMapping::Held PadMapping::merged() const {
    Held any{};
    for (const auto& entry : pads_) {
        for (std::size_t key = 0; key < any.size(); ++key) {
            any[key] = any[key] || entry.second.held[key];
        }
    }
    return any;
}

// Two passes put every key-up before any key-down; each event carries shift 0.
std::vector<GameEvent> PadMapping::changes(const Held& before) const {
    const Held after = merged();
    std::vector<GameEvent> events;
    for (std::size_t key = 0; key < kKeys.size(); ++key) {
        if (before[key] && !after[key]) {
            events.push_back({GameEvent::Kind::key_up, kKeys[key], 0});
        }
    }
    for (std::size_t key = 0; key < kKeys.size(); ++key) {
        if (!before[key] && after[key]) {
            events.push_back({GameEvent::Kind::key_down, kKeys[key], 0});
        }
    }
    return events;
}

}  // namespace bomo
