/*
 * Turns XInput pad states into the mapping's key events. poll asks get_state_ about each of the
 * four users and feeds a present pad's snapshot to mapping_. When a pad disappears, poll calls
 * unplug once. An absent pad is skipped until kAbsentRetry has passed since it was last found
 * missing. next_look_ starts at the default time point, so the first poll asks about every pad.
 */
#include "platform/win32/xinput_pads.h"

#include <algorithm>

namespace bomo {

PadSnapshot snapshot_of(const XInputPad& pad) {
    const auto held = [&](std::uint16_t bit) { return (pad.buttons & bit) != 0; };
    PadSnapshot snapshot;
    snapshot.dpad_left = held(xinput_button::dpad_left);
    snapshot.dpad_right = held(xinput_button::dpad_right);
    // thumb_lx runs from -32768 to 32767, so dividing by 32767 gives -1.00003 at the far left; the
    // max keeps stick_x within -1 to 1.
    snapshot.stick_x = std::max(-1.0, pad.thumb_lx / 32767.0);
    snapshot.south = held(xinput_button::a);
    snapshot.west = held(xinput_button::x);
    snapshot.east = held(xinput_button::b);
    snapshot.north = held(xinput_button::y);
    snapshot.start = held(xinput_button::start);
    return snapshot;
}

std::vector<GameEvent> XInputPads::poll(TimePoint now) {
    std::vector<GameEvent> events;
    if (!get_state_) {
        return events;
    }
    for (int user = 0; user < kUsers; ++user) {
        if (!present_[user] && now < next_look_[user]) {
            continue;
        }
        const auto state = get_state_(user);
        std::vector<GameEvent> changed;
        if (state) {
            present_[user] = true;
            changed = mapping_.update(user, snapshot_of(*state));
        } else {
            // unplug is called only on the change from present to absent, so a pad that stays
            // missing adds no events at each look.
            if (present_[user]) {
                present_[user] = false;
                changed = mapping_.unplug(user);
            }
            next_look_[user] = now + kAbsentRetry;
        }
        events.insert(events.end(), changed.begin(), changed.end());
    }
    return events;
}

}  // namespace bomo
