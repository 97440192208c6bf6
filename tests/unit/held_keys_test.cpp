// The keys as every platform hands them to the rules: every key-down passed
// on, one key-up for every key that went down, and the keys still held when
// the focus goes let go in the order they went down.
#include "input/held_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bomo {
namespace {

// The mask is a bit field in which shift adds 1, control 2 and alt 4, so all three held gives 7.
// The table covers all eight combinations.
TEST(ShiftMask, IsOneShiftTwoControlFourAlt) {
    struct Case {
        bool shift, control, alt;
        std::int16_t mask;
    };
    const Case cases[] = {
        {false, false, false, 0}, {true, false, false, 1}, {false, true, false, 2},
        {false, false, true, 4},  {true, true, false, 3},  {true, false, true, 5},
        {false, true, true, 6},   {true, true, true, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shift_mask(c.shift, c.control, c.alt), c.mask) << c.shift << c.control << c.alt;
    }
}

// What the platform reports: a key going down or up (by the platform's name
// of the key, with the game's number on a key-down), or the focus going.
struct Step {
    // forget stands for a new game dropping the held keys without producing key-ups; focus_lost
    // instead releases them.
    enum class Op { down, up, focus_lost, forget } op;
    // Held keys are matched by this platform name, so repeats and the later key-up find the key by
    // name, not by number.
    const char* key = "";
    std::int16_t number = 0;
    std::int16_t shift = 0;
};

// A key-down carries both the name and the game's number. A key-up carries only the name, and its
// event takes the number remembered from the key's first key-down.
Step down(const char* key, std::int16_t number, std::int16_t shift = 0) {
    return {Step::Op::down, key, number, shift};
}
Step up(const char* key, std::int16_t shift = 0) {
    return {Step::Op::up, key, 0, shift};
}
// Neither step names a key, so only the op is set and the other fields keep their defaults.
constexpr Step kFocusLost{Step::Op::focus_lost};
constexpr Step kForget{Step::Op::forget};

// The events handed on, written as the record writes them.
std::string lines_of(const std::vector<GameEvent>& events) {
    // Each event becomes "down" or "up", its key code and its shift mask, ended by '|', so a whole
    // run compares as one string.
    std::string text;
    for (const auto& event : events) {
        text += (event.kind == GameEvent::Kind::key_down ? "down " : "up ") +
                std::to_string(event.key_code) + ' ' + std::to_string(event.shift) + '|';
    }
    return text;
}

std::string run(const std::vector<Step>& steps) {
    HeldKeys<std::string> keys;
    std::vector<GameEvent> out;
    for (const auto& step : steps) {
        switch (step.op) {
            case Step::Op::down:
                out.push_back(keys.down(step.key, step.number, step.shift));
                break;
            case Step::Op::up:
                // up gives no event for a key that is not held, such as a second key-up or one
                // whose key-down came before the window had the focus.
                if (const auto event = keys.up(step.key, step.shift)) {
                    out.push_back(*event);
                }
                break;
            case Step::Op::focus_lost: {
                // release_all gives one key-up for each held key, in the order they went down, and
                // empties the set, so a second loss adds nothing.
                const auto ups = keys.release_all();
                out.insert(out.end(), ups.begin(), ups.end());
                break;
            }
            case Step::Op::forget:
                // forget yields no events; it only empties the set of held keys.
                keys.forget();
                break;
        }
    }
    return lines_of(out);
}

TEST(HeldKeys, OneKeyUpForEveryKeyThatWentDown) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* recorded;
    };
    // In the modifiers case, both key-ups from the focus loss take shift 2, the mask of the last
    // key event (Shift going up), not the masks their own key-downs had.
    const Case cases[] = {
        {"a held key's repeats are key-downs too; its second key-up is dropped",
         {down("ArrowRight", 39), down("ArrowRight", 39), down("KeyX", 88, 1), up("KeyX", 1),
          up("KeyX", 1), up("ArrowRight"), up("ArrowRight")},
         "down 39 0|down 39 0|down 88 1|up 88 1|up 39 0|"},
        {"a key-up without its key-down (pressed before the window had the focus)",
         {up("KeyZ"), down("KeyZ", 90), up("KeyZ")},
         "down 90 0|up 90 0|"},
        {"the key-up carries the number of the key's first key-down (Num Lock changed)",
         {down("Numpad4", 37), down("Numpad4", 100), up("Numpad4")},
         "down 37 0|down 100 0|up 37 0|"},
        {"the focus lets go of the keys held in the order they went down, not by name",
         {down("KeyZ", 90), down("ArrowRight", 39), down("ShiftLeft", 16, 1),
          down("ArrowRight", 39, 1), down("KeyA", 65, 1), up("KeyA", 1), kFocusLost},
         "down 90 0|down 39 0|down 16 1|down 39 1|down 65 1|up 65 1|up 90 1|up 39 1|up 16 1|"},
        {"the keys' own key-ups after the focus went are dropped, and so is a second loss",
         {down("ArrowLeft", 37), kFocusLost, up("ArrowLeft"), kFocusLost, down("ArrowLeft", 37),
          up("ArrowLeft")},
         "down 37 0|up 37 0|down 37 0|up 37 0|"},
        {"the focus's key-ups carry the modifiers as the last key event left them",
         {down("ShiftLeft", 16, 1), down("KeyX", 88, 3), up("ShiftLeft", 2), kFocusLost},
         "down 16 1|down 88 3|up 16 2|up 88 2|"},
        {"a key pressed again after the focus went gets its own key-up",
         {down("KeyZ", 90), down("KeyX", 88), kFocusLost, down("KeyX", 88), down("KeyZ", 90),
          kFocusLost},
         "down 90 0|down 88 0|up 90 0|up 88 0|down 88 0|down 90 0|up 88 0|up 90 0|"},
        {"a new game forgets the keys held: none gets a key-up",
         {down("ArrowRight", 39), kForget, up("ArrowRight"), down("KeyZ", 90), kFocusLost},
         "down 39 0|down 90 0|up 90 0|"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.steps), c.recorded) << c.what;
    }
}

}  // namespace
}  // namespace bomo
