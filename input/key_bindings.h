#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The keys a player chooses for the game's actions. The rules and the
// records only ever see the game's own numbers (← 37, → 39, Z 90, X 88 in
// play; Space, the arrows, Page Up and Down, Home, End and Escape while
// watching), so a record played on remapped keys is the same record: the
// window turns the key pressed into the number of the action it is bound
// to. An action moved to another key no longer answers to its usual one.
namespace bomo {

// Playing and watching bind keys apart: the same key may walk left in a
// game and step back in a watched one.
enum class KeyMode { play, watch };

enum class KeyAction {
    left,
    right,
    punch,
    kick,
    pause,
    back,
    on,
    previous_drop,
    next_drop,
    start,
    end,
    stop,
};

struct KeyActionInfo {
    KeyAction action;
    // As the settings name it ("previous-drop").
    std::string_view name;
    KeyMode mode;
    // The number the game knows the action by.
    std::int16_t number;
    // The keys it has when the player binds none (0: no second key).
    std::array<std::int16_t, 2> usual;
};

inline constexpr std::array<KeyActionInfo, 12> kKeyActions{{
    {KeyAction::left, "left", KeyMode::play, 37, {37, 0}},
    {KeyAction::right, "right", KeyMode::play, 39, {39, 0}},
    {KeyAction::punch, "punch", KeyMode::play, 90, {90, 0}},
    {KeyAction::kick, "kick", KeyMode::play, 88, {88, 0}},
    {KeyAction::pause, "pause", KeyMode::watch, 32, {32, 13}},
    {KeyAction::back, "back", KeyMode::watch, 37, {37, 0}},
    {KeyAction::on, "on", KeyMode::watch, 39, {39, 0}},
    {KeyAction::previous_drop, "previous-drop", KeyMode::watch, 33, {33, 90}},
    {KeyAction::next_drop, "next-drop", KeyMode::watch, 34, {34, 88}},
    {KeyAction::start, "start", KeyMode::watch, 36, {36, 0}},
    {KeyAction::end, "end", KeyMode::watch, 35, {35, 0}},
    {KeyAction::stop, "stop", KeyMode::watch, 27, {27, 0}},
}};

// Why settings of keys were refused, and what to name in the line that
// says so (told in the player's words where the line is written).
struct KeyRefusal {
    enum class Why {
        not_a_setting,  // `word` is no ACTION=KEY
        no_action,      // no action is called `word`
        no_key,         // `word` names no key
        modifier,       // `key` is a modifier, refused for `action`
        speed_key,      // `key` sets the speed while watching, refused for `action`
        pad,            // pad is neither swapped nor usual, but `word`
        clash,          // `key` is bound to both `action` and `other`
    };
    Why why = Why::not_a_setting;
    // The settings' source ("--keys", a file), and its line in a file (0:
    // none).
    std::string where;
    std::size_t line = 0;
    // The word refused, as it may be shown: printable ASCII, at most 24
    // characters and "..." when cut.
    std::string word;
    std::string key;
    std::string action;
    std::string other;
    bool operator==(const KeyRefusal&) const = default;
};

// Which number a key pressed reaches the game as, in one mode.
class KeyMap {
  public:
    // The number the game gets for the key pressed: its action's when it is
    // bound to one, 0 (a key the game ignores) when it is the usual key of
    // an action bound elsewhere, else the key's own.
    std::int16_t game_key(std::int16_t pressed) const;

  private:
    friend class KeyBindings;
    std::vector<std::pair<std::int16_t, std::int16_t>> bound_;
    std::vector<std::int16_t> dropped_;
};

class KeyBindings {
  public:
    // Reads settings of the form "punch = J", one to a line or separated by
    // commas, later ones over earlier ones; "pad = swapped" (or "usual")
    // swaps a gamepad's face buttons; '#' begins a comment. `where` names the
    // source in the refusal ("--keys", "keys.conf"), with the line's number
    // for a text of several lines.
    std::optional<KeyRefusal> read(std::string_view text, std::string_view where);

    // Binds the action to the key pressed (its number), as a setting naming
    // the key does; refuses (why, `key` and `action` only) a key that no
    // name reads as, a modifier, and while watching a speed's digit. A clash
    // is left to clash().
    std::optional<KeyRefusal> bind(KeyAction action, std::int16_t key);
    // The settings that read back as these ("punch=J, pad=swapped"): the
    // keys the player chose, in the order of kKeyActions; empty when none.
    std::string settings() const;

    // Two actions of one mode on one key; nothing when every binding stands.
    std::optional<KeyRefusal> clash() const;

    // The keys of each action, the player's or the usual ones.
    std::vector<std::int16_t> keys_of(KeyAction action) const;
    KeyMap map(KeyMode mode) const;
    // Whether a gamepad's punch and kick buttons change places.
    bool pad_swapped() const { return pad_swapped_; }
    // Whether the player chose any key.
    bool any_chosen() const;

  private:
    std::optional<KeyRefusal> read_one(std::string_view setting, KeyRefusal place);

    std::array<std::optional<std::int16_t>, kKeyActions.size()> chosen_{};
    bool pad_swapped_ = false;
};

}  // namespace bomo
