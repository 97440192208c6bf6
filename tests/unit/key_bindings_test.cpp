// The keys a player chooses: the names of keys, the settings that bind
// them, the clashes refused, and the number each key pressed reaches the
// game as.
#include "input/key_bindings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/key_settings.h"
#include "app/words.h"
#include "input/key_names.h"

namespace bomo {
namespace {

// Names are read without regard to case. Letters and digits give their character codes. F1 to F24
// run from 112, so F24 is 112 + 23 = 135. Num0 to Num9 run from 96. Named keys have fixed numbers,
// with aliases such as Enter for Return and Esc for Escape.
TEST(KeyNames, ReadsEveryKindOfName) {
    const struct {
        std::string_view name;
        std::int16_t number;
    } cases[] = {
        {"A", 65},        {"a", 65},          {"Z", 90},      {"0", 48},      {"9", 57},
        {"Left", 37},     {"RIGHT", 39},      {"up", 38},     {"Down", 40},   {"Space", 32},
        {"Return", 13},   {"Enter", 13},      {"Escape", 27}, {"Esc", 27},    {"PageUp", 33},
        {"PageDown", 34}, {"Home", 36},       {"End", 35},    {"Tab", 9},     {"F1", 112},
        {"f12", 123},     {"F24", 135},       {"Num0", 96},   {"num9", 105},  {"Comma", 188},
        {"Period", 190},  {"Semicolon", 186}, {"Slash", 191}, {"Quote", 222}, {"Shift", 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(key_number(c.name), c.number) << c.name;
    }
}

// A name must match exactly: no surrounding spaces, no leading zero in an F or Num number, nothing
// past F24 or Num9, and no words outside the table.
TEST(KeyNames, RefusesWhatNamesNoKey) {
    for (const std::string_view name :
         {"", " ", "AB", "Lft", "F0", "F25", "F01", "FF", "Num", "Num10", "Num01", "key 65",
          "\xc3\xa9", "Left ", "-", "+"}) {
        EXPECT_EQ(key_number(name), std::nullopt) << '"' << name << '"';
    }
}

// key_name undoes key_number, choosing one spelling where there are aliases, so 13 gives Return. A
// number with no name comes back as "key N", which key_number refuses, so 250 is checked apart
// from the round trip.
TEST(KeyNames, GivesBackANameThatReadsAsTheSameKey) {
    for (const std::int16_t number :
         {8,  9,  13, 27, 32, 33,  34,  35,  36,  37,  38,  39,  40,  45, 46,
          48, 57, 65, 90, 96, 105, 106, 112, 135, 186, 188, 191, 219, 222}) {
        EXPECT_EQ(key_number(key_name(number)), number) << key_name(number);
    }
    EXPECT_EQ(key_name(37), "Left");
    EXPECT_EQ(key_name(13), "Return");
    EXPECT_EQ(key_name(250), "key 250");
}

KeyBindings bound(std::string_view settings) {
    KeyBindings keys;
    // The second argument only labels where the text came from, for use in refusal lines.
    const auto refused = keys.read(settings, "--keys");
    // These EXPECTs fail the calling test but do not stop it, and the keys are returned either
    // way.
    EXPECT_EQ(refused, std::nullopt) << settings;
    EXPECT_EQ(keys.clash(), std::nullopt) << settings;
    return keys;
}

// Keys pressed and the number each must reach the game as.
struct Pressed {
    std::int16_t key;
    // The number the game receives, or 0 when the key no longer reaches it as anything.
    std::int16_t number;
};

struct MapCase {
    std::string_view settings;
    KeyMode mode;
    std::vector<Pressed> pressed;
};

TEST(KeyBindings, TurnsTheKeyPressedIntoItsActionsNumber) {
    // Binding an action to a new key frees that action's default key, which then maps to 0. Keys
    // tied to no action pass through unchanged. Play and watch keep separate tables, so choices
    // for one mode leave the other as it was.
    const MapCase cases[] = {
        // Nothing chosen: every key is itself.
        {"", KeyMode::play, {{37, 37}, {39, 39}, {90, 90}, {88, 88}, {65, 65}, {13, 13}}},
        {"", KeyMode::watch, {{32, 32}, {13, 13}, {90, 90}, {88, 88}, {37, 37}, {49, 49}}},
        // Punch moved to J: J punches, Z no longer does; kick stays on X.
        {"punch=J", KeyMode::play, {{74, 90}, {90, 0}, {88, 88}, {37, 37}}},
        // Walking on A and D, the arrows then nothing; other keys as they are.
        {"left=A, right=D", KeyMode::play, {{65, 37}, {68, 39}, {37, 0}, {39, 0}, {83, 83}}},
        // Punch and kick trade keys.
        {"punch=X,kick=Z", KeyMode::play, {{88, 90}, {90, 88}}},
        // Play's choices leave watching alone, and the other way round.
        {"left=A", KeyMode::watch, {{37, 37}, {65, 65}}},
        {"back=A", KeyMode::play, {{37, 37}, {65, 65}}},
        // Pause on P: Space and Return no longer pause.
        {"pause=P", KeyMode::watch, {{80, 32}, {32, 0}, {13, 0}}},
        // The drops moved: Page Up and Z (a pad's button's key) let go.
        {"previous-drop=Q,next-drop=E",
         KeyMode::watch,
         {{81, 33}, {69, 34}, {33, 0}, {90, 0}, {34, 0}, {88, 0}}},
        // A later setting goes over an earlier one.
        {"punch=J,punch=K", KeyMode::play, {{75, 90}, {74, 74}, {90, 0}}},
        // Lines, comments and blanks, as in the settings file.
        {"# my keys\n  punch = J  # the index finger\n\nkick=K\n",
         KeyMode::play,
         {{74, 90}, {75, 88}, {90, 0}, {88, 0}}},
    };
    for (const auto& c : cases) {
        // map builds the table for one mode; game_key then looks each pressed key up in it.
        const KeyMap map = bound(c.settings).map(c.mode);
        for (const auto& p : c.pressed) {
            EXPECT_EQ(map.game_key(p.key), p.number) << '"' << c.settings << "\", key " << p.key;
        }
    }
}

// A clash is not a refusal of the text, since read accepts it; clash reports it afterwards. Both
// actions are named in the order the actions are listed, whichever one was set: stop=Return gives
// "pause and stop".
TEST(KeyBindings, RefusesAClashNamingTheKeyAndBothActions) {
    const struct {
        std::string_view settings;
        std::string_view line;
    } cases[] = {
        {"punch=X", "X is bound to both punch and kick"},
        {"left=Z", "Z is bound to both left and punch"},
        {"punch=J,kick=J", "J is bound to both punch and kick"},
        {"right=Left", "Left is bound to both left and right"},
        {"pause=Z", "Z is bound to both pause and previous-drop"},
        {"stop=Return", "Return is bound to both pause and stop"},
        {"start=End", "End is bound to both start and end"},
    };
    for (const auto& c : cases) {
        KeyBindings keys;
        EXPECT_EQ(keys.read(c.settings, "--keys"), std::nullopt) << c.settings;
        const auto clash = keys.clash();
        ASSERT_TRUE(clash.has_value()) << c.settings;
        EXPECT_EQ(told(*clash), c.line) << c.settings;
    }
}

// Clashes are only looked for within one mode, so one key can hold a play action and a watch
// action.
TEST(KeyBindings, ThePlayersKeysMayServeBothPlayAndWatching) {
    // Space walks left in a game and pauses a watched one.
    EXPECT_EQ(bound("left=Space").map(KeyMode::play).game_key(32), 37);
    EXPECT_EQ(bound("left=Space").map(KeyMode::watch).game_key(32), 32);
}

TEST(KeyBindings, RefusesWhatIsNoSettingInOneLine) {
    const struct {
        std::string_view settings;
        std::string_view where;
        std::string_view line;
    } cases[] = {
        {"jump=A", "--keys",
         "--keys: no action is called 'jump' (they are left, right, punch, kick, pause, back, on, "
         "previous-drop, next-drop, start, end, stop, pad)"},
        {"punch", "--keys", "--keys: 'punch' is not ACTION=KEY"},
        {"punch=Foo", "--keys",
         "--keys: 'Foo' is not a key's name (A to Z, 0 to 9, Left, Space, PageUp, F1, Num4, "
         "Comma, ...)"},
        {"punch=", "--keys",
         "--keys: '' is not a key's name (A to Z, 0 to 9, Left, Space, PageUp, F1, Num4, Comma, "
         "...)"},
        {"kick=Shift", "--keys", "--keys: Shift cannot be bound to kick: it is a modifier"},
        {"pause=Alt", "--keys", "--keys: Alt cannot be bound to pause: it is a modifier"},
        {"pause=2", "--keys",
         "--keys: 2 sets the speed while watching: it cannot be bound to pause"},
        {"pad=sideways", "--keys", "--keys: pad is 'swapped' or 'usual', not 'sideways'"},
        {"left=A\n# fine\n\nkick = \x1b[2J\n", "keys.conf",
         "keys.conf line 4: '?[2J' is not a key's name (A to Z, 0 to 9, Left, Space, PageUp, F1, "
         "Num4, Comma, ...)"},
        {"punch=J,jumpjumpjumpjumpjumpjumpjump=K", "--keys",
         "--keys: no action is called 'jumpjumpjumpjumpjumpjump...' (they are left, right, punch, "
         "kick, pause, back, on, previous-drop, next-drop, start, end, stop, pad)"},
    };
    for (const auto& c : cases) {
        KeyBindings keys;
        const auto refused = keys.read(c.settings, c.where);
        ASSERT_TRUE(refused.has_value()) << c.settings;
        EXPECT_EQ(told(*refused), c.line) << c.settings;
    }
}

// told renders the same refusal or clash with the wording of a Words set, here chosen from a
// locale string. The file name and line number carry over unchanged.
TEST(KeyBindings, RefusalsAreToldInThePlayersLanguage) {
    const Words japanese = Words::for_locale("ja_JP.UTF-8");
    KeyBindings keys;
    ASSERT_EQ(keys.read("punch=J,kick=J", "--keys"), std::nullopt);
    EXPECT_EQ(told(*keys.clash(), japanese), "J が punch と kick の両方に割り当てられています");
    const auto refused = KeyBindings().read("left=A\nkick=Jump\n", "keys.conf");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(told(*refused, japanese),
              "keys.conf の 2 行目: 'Jump' はキーの名前ではありません（A から Z、0 から 9、Left、"
              "Space、PageUp、F1、Num4、Comma など）");
}

// Digits that set the speed while watching, such as 4, are refused for watch actions, while 5 is
// not one of them. A play action may still take a digit, as punch=1 shows.
TEST(KeyBindings, DigitsBindInPlayButNotWhileWatching) {
    EXPECT_EQ(bound("punch=1").map(KeyMode::play).game_key('1'), 90);
    KeyBindings keys;
    EXPECT_NE(keys.read("back=4", "--keys"), std::nullopt);
    EXPECT_EQ(bound("back=5").map(KeyMode::watch).game_key('5'), 37);
}

// pad is a setting like any other: it counts as a choice, and a later pad=usual undoes an earlier
// pad=swapped.
TEST(KeyBindings, SwapsThePadsButtonsOnlyWhenAsked) {
    EXPECT_FALSE(bound("").pad_swapped());
    EXPECT_FALSE(bound("").any_chosen());
    EXPECT_TRUE(bound("pad=swapped").pad_swapped());
    EXPECT_TRUE(bound("pad=swapped").any_chosen());
    EXPECT_FALSE(bound("pad=swapped,pad=usual").pad_swapped());
    EXPECT_TRUE(bound("kick=K").any_chosen());
}

TEST(KeyBindings, BindsAKeyPressedAsASettingNamingItDoes) {
    // Each key pressed as the panel of a page passes it on, and the
    // setting that binds the same.
    const struct {
        KeyAction action;
        std::int16_t key;
        std::string_view same;
    } cases[] = {
        {KeyAction::punch, 74, "punch=J"},
        {KeyAction::left, 65, "left=A"},
        {KeyAction::pause, 80, "pause=P"},
        {KeyAction::kick, 32, "kick=Space"},
        {KeyAction::back, 53, "back=5"},
        {KeyAction::right, 102, "right=Num6"},
        {KeyAction::next_drop, 123, "next-drop=F12"},
    };
    for (const auto& c : cases) {
        // A fresh KeyBindings for each case, so one binding never carries into the next.
        KeyBindings pressed;
        EXPECT_EQ(pressed.bind(c.action, c.key), std::nullopt) << c.same;
        for (const auto mode : {KeyMode::play, KeyMode::watch}) {
            const KeyMap map = pressed.map(mode);
            const KeyMap named = bound(c.same).map(mode);
            // The maps are compared over the key just bound and the default keys of both modes, so
            // a default wrongly left bound or freed would show.
            for (const std::int16_t key :
                 {c.key, std::int16_t{37}, std::int16_t{39}, std::int16_t{90}, std::int16_t{88},
                  std::int16_t{32}, std::int16_t{13}, std::int16_t{33}, std::int16_t{34}}) {
                EXPECT_EQ(map.game_key(key), named.game_key(key)) << c.same << ", key " << key;
            }
        }
    }
}

// bind refuses modifiers, speed digits and numbers with no name. The refusal reports the action
// and the key by its display name, so nameless numbers show as "key N".
TEST(KeyBindings, RefusesToBindModifiersSpeedsAndNamelessKeys) {
    const struct {
        KeyAction action;
        std::int16_t key;
        KeyRefusal::Why why;
        std::string_view name;
    } cases[] = {
        {KeyAction::punch, 16, KeyRefusal::Why::modifier, "Shift"},
        {KeyAction::kick, 17, KeyRefusal::Why::modifier, "Control"},
        {KeyAction::left, 18, KeyRefusal::Why::modifier, "Alt"},
        {KeyAction::right, 91, KeyRefusal::Why::modifier, "Meta"},
        {KeyAction::stop, 92, KeyRefusal::Why::modifier, "MetaRight"},
        {KeyAction::pause, '1', KeyRefusal::Why::speed_key, "1"},
        {KeyAction::end, '4', KeyRefusal::Why::speed_key, "4"},
        {KeyAction::punch, 0, KeyRefusal::Why::no_key, "key 0"},
        {KeyAction::punch, 250, KeyRefusal::Why::no_key, "key 250"},
    };
    for (const auto& c : cases) {
        KeyBindings keys;
        const auto refused = keys.bind(c.action, c.key);
        ASSERT_TRUE(refused.has_value()) << c.name;
        EXPECT_EQ(refused->why, c.why) << c.name;
        EXPECT_EQ(refused->key, c.name);
        // kKeyActions is indexed by the action's underlying value, so its entries must keep the
        // enum's order.
        EXPECT_EQ(refused->action, kKeyActions[static_cast<std::size_t>(c.action)].name);
        // The old binding stays.
        EXPECT_FALSE(keys.any_chosen()) << c.name;
    }
    // The settings refuse the Meta key by its name as well.
    KeyBindings keys;
    const auto refused = keys.read("left=Meta", "--keys");
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(told(*refused), "--keys: Meta cannot be bound to left: it is a modifier");
}

// settings writes the chosen bindings back as text. For each of these inputs the text is identical
// to the input, and reading it again must give the same keys for every action and the same pad
// choice.
TEST(KeyBindings, SettingsReadBackAsTheSameKeys) {
    for (const std::string_view settings :
         {"", "punch=J", "left=A, right=D, punch=J, kick=K", "pad=swapped",
          "kick=Space, previous-drop=Q, stop=Backspace, pad=swapped", "on=Num6, end=F12"}) {
        const KeyBindings keys = bound(settings);
        EXPECT_EQ(keys.settings(), settings);
        const KeyBindings again = bound(keys.settings());
        EXPECT_EQ(again.pad_swapped(), keys.pad_swapped()) << settings;
        for (const auto& info : kKeyActions) {
            EXPECT_EQ(again.keys_of(info.action), keys.keys_of(info.action)) << settings;
        }
    }
    // In the order of the actions, the last of two for one action.
    EXPECT_EQ(bound("kick=K,punch=L,punch=J").settings(), "punch=J, kick=K");
}

}  // namespace
}  // namespace bomo
