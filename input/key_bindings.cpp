/*
 * Reads key settings of "action=key" pairs, separated by commas and lines, with # comments, and
 * turns the choices into per-mode key maps. read splits the text and hands each setting to
 * read_one. read_one handles pad itself, finds the action in kKeyActions and parses the key name.
 * bind then refuses kept keys and keys without a round-tripping name before storing the key in
 * chosen_. settings writes the choices back, clash looks for two actions of one mode sharing a
 * key, and map builds the KeyMap whose game_key translates presses.
 */
#include "input/key_bindings.h"

#include <algorithm>

#include "input/key_names.h"

namespace bomo {

namespace {

std::string_view trimmed(std::string_view text) {
    // The carriage return is stripped too, so lines ending in CRLF read like LF lines; an
    // all-blank piece becomes empty and is skipped by read.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A word of the settings, as it is shown in a line that refuses it: at
// most 24 characters, printable ASCII, other bytes as '?'.
std::string shown(std::string_view word) {
    std::string text;
    for (const char c : word.substr(0, 24)) {
        text += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    // A 30-character word shows its first 24 characters followed by "...".
    return word.size() > 24 ? text + "..." : text;
}

// Keys that no action can take: the modifiers (Alt+Enter and the like),
// and while watching the speeds' digits.
std::optional<KeyRefusal::Why> kept_key(std::int16_t key, const KeyActionInfo& info) {
    if (key == 16 || key == 17 || key == 18 || key == 91 || key == 92) {
        return KeyRefusal::Why::modifier;
    }
    // Compared as characters: a digit key's classic virtual key number equals its ASCII code, so
    // '1'..'4' are 49..52.
    if (info.mode == KeyMode::watch && key >= '1' && key <= '4') {
        return KeyRefusal::Why::speed_key;
    }
    return std::nullopt;
}

KeyRefusal refusal(KeyRefusal place, KeyRefusal::Why why, std::string_view word) {
    // The place keeps its where and line; only the reason and the shown word are set here.
    place.why = why;
    place.word = shown(word);
    return place;
}

}  // namespace

std::int16_t KeyMap::game_key(std::int16_t pressed) const {
    // A chosen key wins even if it is also a usual key dropped by another action's choice.
    for (const auto& [key, number] : bound_) {
        if (key == pressed) {
            return number;
        }
    }
    // A usual key displaced by a choice maps to 0, so it no longer acts; any other key passes
    // through unchanged.
    if (std::find(dropped_.begin(), dropped_.end(), pressed) != dropped_.end()) {
        return 0;
    }
    return pressed;
}

std::optional<KeyRefusal> KeyBindings::read(std::string_view text, std::string_view where) {
    const bool lines = text.find('\n') != std::string_view::npos;
    std::size_t line = 1;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view settings = text.substr(0, end);
        // Everything from '#' to the end of the line is ignored, commas included.
        if (const auto hash = settings.find('#'); hash != std::string_view::npos) {
            settings = settings.substr(0, hash);
        }
        KeyRefusal place;
        place.where = std::string(where);
        place.line = lines ? line : 0;
        while (true) {
            const std::size_t comma = settings.find(',');
            // Empty pieces, as in "a=b,,c=d" or after a trailing comma, are skipped.
            if (const auto setting = trimmed(settings.substr(0, comma)); !setting.empty()) {
                // The first refusal stops reading, but the settings read before it have already
                // been applied.
                if (auto refused = read_one(setting, place)) {
                    return refused;
                }
            }
            if (comma == std::string_view::npos) {
                break;
            }
            settings.remove_prefix(comma + 1);
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
        ++line;
    }
    return std::nullopt;
}

std::optional<KeyRefusal> KeyBindings::read_one(std::string_view setting, KeyRefusal place) {
    // The split is at the first '='; both sides are trimmed, so "pad = swapped" is accepted.
    const auto equals = setting.find('=');
    if (equals == std::string_view::npos) {
        return refusal(place, KeyRefusal::Why::not_a_setting, setting);
    }
    const std::string_view name = trimmed(setting.substr(0, equals));
    const std::string_view value = trimmed(setting.substr(equals + 1));
    // pad is not an action in kKeyActions, and its value is matched exactly and case-sensitively.
    if (name == "pad") {
        if (value != "swapped" && value != "usual") {
            return refusal(place, KeyRefusal::Why::pad, value);
        }
        pad_swapped_ = value == "swapped";
        return std::nullopt;
    }
    const auto info = std::find_if(kKeyActions.begin(), kKeyActions.end(),
                                   [&](const KeyActionInfo& known) { return known.name == name; });
    if (info == kKeyActions.end()) {
        return refusal(place, KeyRefusal::Why::no_action, name);
    }
    const auto key = key_number(value);
    if (!key) {
        return refusal(place, KeyRefusal::Why::no_key, value);
    }
    if (auto refused = bind(info->action, *key)) {
        // bind knows nothing of the place, so the refusal gets it here, with the word shown as the
        // user typed it.
        refused->where = place.where;
        refused->line = place.line;
        refused->word = shown(value);
        return refused;
    }
    return std::nullopt;
}

std::optional<KeyRefusal> KeyBindings::bind(KeyAction action, std::int16_t key) {
    // The action's value indexes both kKeyActions and chosen_.
    const auto index = static_cast<std::size_t>(action);
    const KeyActionInfo& info = kKeyActions[index];
    KeyRefusal refused;
    // The key and action names are filled in first, so every refusal below carries them.
    refused.key = key_name(key);
    refused.action = std::string(info.name);
    if (const auto kept = kept_key(key, info)) {
        refused.why = *kept;
        return refused;
    }
    // Only a key with a name can be kept in the settings.
    if (key_number(refused.key) != key) {
        refused.why = KeyRefusal::Why::no_key;
        refused.word = refused.key;
        return refused;
    }
    // A later setting for the same action replaces the earlier one.
    chosen_[index] = key;
    return std::nullopt;
}

// Chosen keys are joined with ", " in kKeyActions order, then pad=swapped; unchosen actions and
// the usual pad setting are left out.
std::string KeyBindings::settings() const {
    std::string text;
    for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
        if (chosen_[i]) {
            text += (text.empty() ? "" : ", ") + std::string(kKeyActions[i].name) + "=" +
                    key_name(*chosen_[i]);
        }
    }
    if (pad_swapped_) {
        text += (text.empty() ? "" : ", ") + std::string("pad=swapped");
    }
    return text;
}

std::vector<std::int16_t> KeyBindings::keys_of(KeyAction action) const {
    const auto index = static_cast<std::size_t>(action);
    // A chosen key replaces all of the action's usual keys; zero entries in the usual list are
    // empty places.
    if (chosen_[index]) {
        return {*chosen_[index]};
    }
    std::vector<std::int16_t> keys;
    for (const auto key : kKeyActions[index].usual) {
        if (key != 0) {
            keys.push_back(key);
        }
    }
    return keys;
}

std::optional<KeyRefusal> KeyBindings::clash() const {
    for (std::size_t a = 0; a < kKeyActions.size(); ++a) {
        // Each pair of actions is checked once (b after a), and only within the same mode; actions
        // of different modes may share a key.
        for (std::size_t b = a + 1; b < kKeyActions.size(); ++b) {
            if (kKeyActions[a].mode != kKeyActions[b].mode) {
                continue;
            }
            for (const auto key : keys_of(kKeyActions[a].action)) {
                const auto other = keys_of(kKeyActions[b].action);
                if (std::find(other.begin(), other.end(), key) != other.end()) {
                    KeyRefusal clash;
                    clash.why = KeyRefusal::Why::clash;
                    clash.key = key_name(key);
                    clash.action = std::string(kKeyActions[a].name);
                    clash.other = std::string(kKeyActions[b].name);
                    // The first shared key is reported, with action a as the action and action b
                    // as the other.
                    return clash;
                }
            }
        }
    }
    return std::nullopt;
}

KeyMap KeyBindings::map(KeyMode mode) const {
    KeyMap map;
    for (const auto& info : kKeyActions) {
        if (info.mode != mode) {
            continue;
        }
        // The usual keys are themselves already (the watch's Return and Z
        // and X among them, which its controls know).
        if (const auto chosen = chosen_[static_cast<std::size_t>(info.action)]) {
            map.bound_.emplace_back(*chosen, info.number);
            for (const auto key : info.usual) {
                if (key != 0) {
                    map.dropped_.push_back(key);
                }
            }
        }
    }
    return map;
}

bool KeyBindings::any_chosen() const {
    // True exactly when settings() would write something.
    return pad_swapped_ || std::any_of(chosen_.begin(), chosen_.end(),
                                       [](const auto& key) { return key.has_value(); });
}

}  // namespace bomo
