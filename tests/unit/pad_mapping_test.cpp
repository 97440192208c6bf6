// Gamepads as the keyboard: the d-pad and the stick (with its dead zone and
// hysteresis), the face buttons and Start give the game's key events once
// each, several pads count as one, and a pad unplugged lets its keys go.
#include "input/pad_mapping.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bomo {

// Lets gtest print a GameEvent in a failed EXPECT_EQ as its kind, key code and shift. It sits
// outside the anonymous namespace so that lookup by the argument's type can find it.
static void PrintTo(const GameEvent& event, std::ostream* out) {
    *out << (event.kind == GameEvent::Kind::key_down ? "down " : "up ") << event.key_code << ' '
         << event.shift;
}

namespace {

using Kind = GameEvent::Kind;

// Every expected event in these tests carries shift 0, so these helpers keep the case table short.
GameEvent down(std::int16_t key) {
    return {Kind::key_down, key, 0};
}
GameEvent up(std::int16_t key) {
    return {Kind::key_up, key, 0};
}

// A snapshot with only the stick's horizontal position set; every other field is as a
// default-constructed PadSnapshot leaves it.
PadSnapshot stick(double x) {
    PadSnapshot pad;
    pad.stick_x = x;
    return pad;
}

// One thing a platform reports: a pad's snapshot, or a pad unplugged
// (no snapshot); and the events the mapping must give for it.
struct Step {
    // Steps with the same number act on the same pad; a number not seen before may still be
    // unplugged.
    int pad;
    std::optional<PadSnapshot> snapshot;
    // The exact events expected from this step, in order; an empty list means the step must give
    // nothing.
    std::vector<GameEvent> events;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Takes a captureless lambda, which converts to a function pointer, so each constant below is
// built in one expression from a default snapshot.
PadSnapshot with(void (*set)(PadSnapshot&)) {
    PadSnapshot pad;
    set(pad);
    return pad;
}

const PadSnapshot kNothing{};
const PadSnapshot kDpadLeft = with([](PadSnapshot& p) { p.dpad_left = true; });
const PadSnapshot kDpadRight = with([](PadSnapshot& p) { p.dpad_right = true; });
const PadSnapshot kSouth = with([](PadSnapshot& p) { p.south = true; });
const PadSnapshot kWest = with([](PadSnapshot& p) { p.west = true; });
const PadSnapshot kEast = with([](PadSnapshot& p) { p.east = true; });
const PadSnapshot kNorth = with([](PadSnapshot& p) { p.north = true; });
const PadSnapshot kStart = with([](PadSnapshot& p) { p.start = true; });
// South with west map to one key, and south with east to two, so these test both merging and
// ordering.
const PadSnapshot kSouthAndEast = with([](PadSnapshot& p) { p.south = p.east = true; });
const PadSnapshot kSouthAndWest = with([](PadSnapshot& p) { p.south = p.west = true; });
const PadSnapshot kRightAndPunch = with([](PadSnapshot& p) { p.dpad_right = p.south = true; });

// Key codes here: 37 is ← and 39 is →, from the d-pad or the stick. 90 comes from south or west,
// 88 from east or north, and 13 from Start. The stick presses at |x| ≥ 0.5 but lets go only below
// 0.3: after 0.6, the values 0.45 and 0.3 keep → held and 0.29 lets it go. A position on the other
// side lets go even before it passes 0.5 there.
const Case kCases[] = {
    {"each control gives its key, down then up",
     {{0, kDpadLeft, {down(37)}},
      {0, kNothing, {up(37)}},
      {0, kDpadRight, {down(39)}},
      {0, kNothing, {up(39)}},
      {0, kSouth, {down(90)}},
      {0, kNothing, {up(90)}},
      {0, kWest, {down(90)}},
      {0, kNothing, {up(90)}},
      {0, kEast, {down(88)}},
      {0, kNothing, {up(88)}},
      {0, kNorth, {down(88)}},
      {0, kNothing, {up(88)}},
      {0, kStart, {down(13)}},
      {0, kNothing, {up(13)}}}},
    {"a control held gives no repeat",
     {{0, kDpadRight, {down(39)}},
      {0, kDpadRight, {}},
      {0, kDpadRight, {}},
      {0, kNothing, {up(39)}}}},
    {"a pad plugged in with nothing held gives nothing",
     {{3, kNothing, {}}, {3, std::nullopt, {}}}},
    {"two buttons of one key: one key-down, one key-up when both are let go",
     {{0, kSouth, {down(90)}}, {0, kSouthAndWest, {}}, {0, kWest, {}}, {0, kNothing, {up(90)}}}},
    {"ups before downs, each in the order ← → Z X Return",
     {{0, kSouthAndEast, {down(90), down(88)}},
      {0, kRightAndPunch, {up(88), down(39)}},
      {0, kNothing, {up(39), up(90)}}}},
    {"the stick presses past half its travel",
     {{0, stick(0.2), {}},
      {0, stick(0.49), {}},
      {0, stick(0.5), {down(39)}},
      {0, stick(1.0), {}},
      {0, stick(0.0), {up(39)}},
      {0, stick(-0.49), {}},
      {0, stick(-0.5), {down(37)}},
      {0, stick(-1.0), {}},
      {0, stick(0.0), {up(37)}}}},
    {"the stick lets go only within three tenths: no flicker at the edge",
     {{0, stick(0.6), {down(39)}},
      {0, stick(0.45), {}},
      {0, stick(0.55), {}},
      {0, stick(0.3), {}},
      {0, stick(0.29), {up(39)}},
      {0, stick(0.45), {}},
      {0, stick(0.35), {}},
      {0, stick(-0.7), {down(37)}},
      {0, stick(-0.31), {}},
      {0, stick(-0.29), {up(37)}}}},
    {"the stick swung across lets → go before ← goes down",
     {{0, stick(0.9), {down(39)}},
      {0, stick(-0.9), {up(39), down(37)}},
      {0, stick(0.0), {up(37)}}}},
    {"the stick on the other side within the press threshold lets go",
     {{0, stick(0.8), {down(39)}}, {0, stick(-0.4), {up(39)}}, {0, stick(-0.45), {}}}},
    {"the stick and the d-pad of one pad hold ← as one",
     {{0, stick(-0.8), {down(37)}},
      {0, with([](PadSnapshot& p) { p.stick_x = -0.8, p.dpad_left = true; }), {}},
      {0, kDpadLeft, {}},
      {0, kNothing, {up(37)}}}},
    {"several pads: held on any counts as held",
     {{0, kDpadRight, {down(39)}},
      {1, kDpadRight, {}},
      {0, kNothing, {}},
      {1, kSouth, {up(39), down(90)}},
      {2, kSouth, {}},
      {1, kNothing, {}},
      {2, kNothing, {up(90)}}}},
    {"a pad unplugged while holding gives its keys' key-ups",
     {{0, kRightAndPunch, {down(39), down(90)}}, {0, std::nullopt, {up(39), up(90)}}}},
    {"a pad unplugged while another holds the same key gives nothing for it",
     {{0, kDpadRight, {down(39)}},
      {1, kRightAndPunch, {down(90)}},
      {1, std::nullopt, {up(90)}},
      {0, std::nullopt, {up(39)}}}},
    {"a pad unplugged and plugged in again starts from its new snapshot",
     {{0, stick(0.4), {}},
      {0, stick(0.9), {down(39)}},
      {0, std::nullopt, {up(39)}},
      {0, stick(0.4), {}},
      {0, kNothing, {}}}},
    {"unplugging a pad never seen gives nothing", {{7, std::nullopt, {}}}},
};

TEST(PadMapping, GivesTheKeyboardsEventsOnceEach) {
    for (const auto& c : kCases) {
        // A new mapping for each case, so no held key or known pad carries over from one case into
        // the next.
        PadMapping mapping;
        int number = 0;
        for (const auto& step : c.steps) {
            // A step with no snapshot stands for the pad being unplugged; otherwise its snapshot
            // goes to update.
            const auto events =
                step.snapshot ? mapping.update(step.pad, *step.snapshot) : mapping.unplug(step.pad);
            // The step number, counted from 0, finds the failing step within its named case.
            EXPECT_EQ(events, step.events) << c.name << ", step " << number;
            ++number;
        }
    }
}

TEST(PadMapping, SwappedFaceButtonsTradePunchAndKick) {
    // With true the face buttons trade keys: south and west give 88, and east and north give 90.
    PadMapping mapping(true);
    EXPECT_EQ(mapping.update(0, kSouth), std::vector<GameEvent>{down(88)});
    EXPECT_EQ(mapping.update(0, kNothing), std::vector<GameEvent>{up(88)});
    EXPECT_EQ(mapping.update(0, kWest), std::vector<GameEvent>{down(88)});
    EXPECT_EQ(mapping.update(0, kEast), (std::vector<GameEvent>{up(88), down(90)}));
    // North gives the same 90 that east already holds, so moving from east to north gives no
    // event.
    EXPECT_EQ(mapping.update(0, kNorth), std::vector<GameEvent>{});
    // Within one update the ups come first: 90 is let go before 37 goes down.
    EXPECT_EQ(mapping.update(0, kDpadLeft), (std::vector<GameEvent>{up(90), down(37)}));
    EXPECT_EQ(mapping.update(0, kStart), (std::vector<GameEvent>{up(37), down(13)}));
}

TEST(PadMapping, KnowsWhetherAnyPadIsPluggedIn) {
    PadMapping mapping;
    EXPECT_FALSE(mapping.any());
    // A snapshot with nothing held still makes pad 4 count as plugged in; only unplug forgets it.
    mapping.update(4, kNothing);
    EXPECT_TRUE(mapping.any());
    mapping.unplug(4);
    EXPECT_FALSE(mapping.any());
}

// The pads' keys go through the keys held with the keyboard's: a key-up when
// the focus goes, none again when the pad lets go; the same key on both gives
// a key-down and a key-up from each.
TEST(PassPadEvents, SharesTheKeysHeldWithTheKeyboard) {
    // Keyboard and pad keys share this one table, keyed by strings. Pad keys go in under names
    // such as "pad 39", so they never collide with a keyboard name like "ArrowRight".
    HeldKeys<std::string> keys;
    PadMapping mapping;
    std::vector<GameEvent> passed;
    const auto pad_key = [](std::int16_t number) { return "pad " + std::to_string(number); };
    const auto pass = [&](const GameEvent& event) { passed.push_back(event); };

    // The keyboard and pad 0 both hold 39 under different names, so each gives its own key-down
    // and key-up: four events in all.
    passed.push_back(keys.down("ArrowRight", 39, 0));
    pass_pad_events(keys, mapping.update(0, kDpadRight), pad_key, pass);
    pass_pad_events(keys, mapping.update(0, kNothing), pad_key, pass);
    passed.push_back(*keys.up("ArrowRight", 0));
    EXPECT_EQ(passed, (std::vector<GameEvent>{down(39), down(39), up(39), up(39)}));

    passed.clear();
    pass_pad_events(keys, mapping.update(0, kSouth), pad_key, pass);
    passed.push_back(keys.down("ArrowLeft", 37, 0));
    // release_all lets go of every held key, the pad's included. The pad letting go of south
    // afterwards then passes nothing, although the mapping itself gives up(90).
    for (const auto& event : keys.release_all()) {
        passed.push_back(event);
    }
    pass_pad_events(keys, mapping.update(0, kNothing), pad_key, pass);
    EXPECT_EQ(passed, (std::vector<GameEvent>{down(90), down(37), up(90), up(37)}));
    // Pressed again after that: down and up again.
    passed.clear();
    // Pressed again after release_all, the key goes down anew, and unplugging gives its key-up
    // through the same path.
    pass_pad_events(keys, mapping.update(0, kSouth), pad_key, pass);
    pass_pad_events(keys, mapping.unplug(0), pad_key, pass);
    EXPECT_EQ(passed, (std::vector<GameEvent>{down(90), up(90)}));
}

}  // namespace
}  // namespace bomo
