#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/words.h"
#include "input/key_bindings.h"

// The keys the player chose, kept in a settings file of the user's
// configuration folder and given for one run with --keys.
namespace bomo {

// Where the keys are kept: $XDG_CONFIG_HOME/bomo/keys.conf (~/.config when
// it is unset or not absolute), %APPDATA%\BOMO\keys.conf on Windows; nothing
// when neither the variable nor the home folder is known.
std::optional<std::string> key_settings_file();

// The settings file's keys (none when there is no file), then those of
// --keys over them; or the one line that refuses them, in the player's
// words: a setting that is not one, or a clash.
std::variant<KeyBindings, std::string> chosen_keys(const std::optional<std::string>& file,
                                                   const std::optional<std::string>& command_line,
                                                   const Words& words = {});

// The refusal of settings of keys, as one line in the player's words.
std::string told(const KeyRefusal& refusal, const Words& words = {});

}  // namespace bomo
