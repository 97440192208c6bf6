// The Windows gamepads' polling, over a fake XInputGetState: XInput's
// buttons and stick as the mapping's controls, pads plugged in and out
// between polls, and absent pads looked for once a second only.
#include "platform/win32/xinput_pads.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace bomo {

// Lets gtest print a GameEvent in a failure message as its kind, key code and shift, for example
// "down 39 0".
static void PrintTo(const GameEvent& event, std::ostream* out) {
    *out << (event.kind == GameEvent::Kind::key_down ? "down " : "up ") << event.key_code << ' '
         << event.shift;
}

namespace {

using Kind = GameEvent::Kind;
using std::chrono::milliseconds;

// Pads plugged into a fake XInput, and how often each was asked for.
struct FakeXInput {
    // The pads that answer, by user index; a step replaces the whole map so that pads missing from
    // it read as unplugged.
    std::map<int, XInputPad> plugged;
    // Counts every call for each user index, including calls for pads that are not plugged in.
    std::map<int, int> asked;

    // The closure keeps `this`, so each call reads `plugged` as it is at that moment, and the
    // FakeXInput has to outlive the XInputPads it is given to.
    XInputPads::GetState function() {
        return [this](int user) -> std::optional<XInputPad> {
            ++asked[user];
            const auto pad = plugged.find(user);
            if (pad == plugged.end()) {
                return std::nullopt;
            }
            return pad->second;
        };
    }
};

// Key events with shift 0, matching what the polling is expected to give.
GameEvent down(std::int16_t key) {
    return {Kind::key_down, key, 0};
}
GameEvent up(std::int16_t key) {
    return {Kind::key_up, key, 0};
}

// Maps one pad state at a time through snapshot_of and checks every control, so a button that
// lights up two controls also fails.
TEST(XInputPad, ButtonsAndStickAsTheMappingsControls) {
    using namespace xinput_button;
    struct Case {
        XInputPad pad;
        PadSnapshot expected;
    };
    // Starts from a default PadSnapshot, with nothing pressed and the stick at 0, and lets the
    // case set the single control it expects.
    const auto snapshot = [](auto set) {
        PadSnapshot s;
        set(s);
        return s;
    };
    const Case cases[] = {
        {{0, 0}, {}},
        {{dpad_left, 0}, snapshot([](PadSnapshot& s) { s.dpad_left = true; })},
        {{dpad_right, 0}, snapshot([](PadSnapshot& s) { s.dpad_right = true; })},
        {{a, 0}, snapshot([](PadSnapshot& s) { s.south = true; })},
        {{x, 0}, snapshot([](PadSnapshot& s) { s.west = true; })},
        {{b, 0}, snapshot([](PadSnapshot& s) { s.east = true; })},
        {{y, 0}, snapshot([](PadSnapshot& s) { s.north = true; })},
        {{start, 0}, snapshot([](PadSnapshot& s) { s.start = true; })},
        // Up, down, Back and the shoulders are no key.
        {{0x0001 | 0x0002 | 0x0020 | 0x0100 | 0x0200, 0}, {}},
        {{0, 32767}, snapshot([](PadSnapshot& s) { s.stick_x = 1.0; })},
        {{0, -32768}, snapshot([](PadSnapshot& s) { s.stick_x = -1.0; })},
    };
    for (const auto& c : cases) {
        const PadSnapshot got = snapshot_of(c.pad);
        EXPECT_EQ(got.dpad_left, c.expected.dpad_left) << c.pad.buttons;
        EXPECT_EQ(got.dpad_right, c.expected.dpad_right) << c.pad.buttons;
        EXPECT_EQ(got.south, c.expected.south) << c.pad.buttons;
        EXPECT_EQ(got.west, c.expected.west) << c.pad.buttons;
        EXPECT_EQ(got.east, c.expected.east) << c.pad.buttons;
        EXPECT_EQ(got.north, c.expected.north) << c.pad.buttons;
        EXPECT_EQ(got.start, c.expected.start) << c.pad.buttons;
        // The stick is compared as a double; the streamed thumb_lx names the failing case, so
        // 32767 is expected as 1.0 and -32768 as -1.0.
        EXPECT_DOUBLE_EQ(got.stick_x, c.expected.stick_x) << c.pad.thumb_lx;
    }
}

// The keys are shared by all pads: pad 0's X holds key 90 after pad 2's A lets go, so the key goes
// up only once no pad holds it. The stick presses key 39 at about 0.5, keeps it at 0.35 and lets
// it go at 0.25.
TEST(XInputPads, PollingGivesTheKeysOfWhatChanged) {
    FakeXInput xinput;
    XInputPads pads(xinput.function());
    TimePoint now{};
    // Half of the stick's travel is 16384 of 32767.
    struct Step {
        const char* name;
        std::map<int, XInputPad> plugged;
        std::vector<GameEvent> events;
    };
    const Step steps[] = {
        {"no pad", {}, {}},
        {"pad 2 plugged in, stick right past half", {{2, {0, 16384}}}, {down(39)}},
        {"eased back to 0.35", {{2, {0, 11469}}}, {}},
        {"back to 0.25", {{2, {0, 8192}}}, {up(39)}},
        {"A", {{2, {xinput_button::a, 0}}}, {down(90)}},
        {"pad 0 holds X as well", {{0, {xinput_button::x, 0}}, {2, {xinput_button::a, 0}}}, {}},
        {"pad 2 unplugged", {{0, {xinput_button::x, 0}}}, {}},
        {"pad 0 lets go, presses Y and Start",
         {{0, {xinput_button::y | xinput_button::start, 0}}},
         {up(90), down(88), down(13)}},
        {"pad 0 unplugged", {}, {up(88), up(13)}},
    };
    for (const auto& step : steps) {
        xinput.plugged = step.plugged;
        // Absent pads are due again a second later.
        now += XInputPads::kAbsentRetry;
        EXPECT_EQ(pads.poll(now), step.events) << step.name;
    }
    // The last step unplugs pad 0, and pad 2 went earlier, so no pad is left.
    EXPECT_FALSE(pads.any());
}

// The 64 polls fall at 0 to 945 ms, under one second, so each absent pad is asked only at the
// first poll and the present pad at every poll.
TEST(XInputPads, AbsentPadsAreLookedForOnceASecondPresentOnesEveryTime) {
    FakeXInput xinput;
    XInputPads pads(xinput.function());
    TimePoint now{};
    // A default pad, with no buttons and the stick at 0, is present but gives no key.
    xinput.plugged[1] = {};
    // A second of ticks, 64 polls.
    for (int i = 0; i < 64; ++i) {
        pads.poll(now);
        now += milliseconds(15);
    }
    EXPECT_EQ(xinput.asked[1], 64);
    EXPECT_EQ(xinput.asked[0], 1);
    EXPECT_EQ(xinput.asked[2], 1);
    EXPECT_EQ(xinput.asked[3], 1);
    EXPECT_TRUE(pads.any());

    // Pad 3 plugged in now is found at the next look, one second after the
    // first.
    xinput.plugged[3] = {xinput_button::dpad_right, 0};
    std::vector<GameEvent> seen;
    // The 3-second bound stops the loop from running forever if pad 3 is never found.
    while (seen.empty() && now < TimePoint{} + std::chrono::seconds(3)) {
        seen = pads.poll(now);
        now += milliseconds(15);
    }
    EXPECT_EQ(seen, std::vector<GameEvent>{down(39)});
    // The poll that found pad 3 ran at `now` minus the last 15 ms step, so the next look comes a
    // full retry period after the first look at time zero, within one tick.
    EXPECT_GE(now - milliseconds(15), TimePoint{} + XInputPads::kAbsentRetry);
    EXPECT_LT(now - milliseconds(15), TimePoint{} + XInputPads::kAbsentRetry + milliseconds(15));

    // Unplugged: the key-up at the next poll.
    xinput.plugged.erase(3);
    // Present pads are asked at every poll, so an unplug is seen at once and its held key is
    // released.
    EXPECT_EQ(pads.poll(now), std::vector<GameEvent>{up(39)});
}

// With no GetState function, poll gives nothing and no pad counts as present.
TEST(XInputPads, WithoutXInputThereAreNoPads) {
    XInputPads pads(nullptr);
    EXPECT_EQ(pads.poll(TimePoint{}), std::vector<GameEvent>{});
    EXPECT_FALSE(pads.any());
}

}  // namespace
}  // namespace bomo
