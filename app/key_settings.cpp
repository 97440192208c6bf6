/*
 * Finds the key settings file from the environment, reads it with a size limit, and turns its
 * bindings and those of --keys into one KeyBindings or one refusal line in the player's words.
 * chosen_keys reads the file into the bindings first and the command line into the same bindings
 * after it. Only then does it ask for a clash, so a key bound in the file and again by --keys is
 * caught as well. told turns each kind of KeyRefusal into its sentence.
 */
#include "app/key_settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/file_names.h"

namespace bomo {

namespace {

// More than any list of keys needs.
constexpr std::size_t kLargestFile = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The file's text; nothing when there is no such file; a line when it
// cannot be read.
std::variant<std::optional<std::string>, std::string> read_settings(const std::string& name,
                                                                    const Words& words) {
    const std::unique_ptr<std::FILE, FileCloser> file(open_file(name, "rb"));
    if (!file) {
        // A missing file is not a mistake: the result is "no text", and the bindings stay as they
        // are. Any other failure to open names the file and the system's reason.
        if (errno == ENOENT) {
            return std::optional<std::string>();
        }
        return name + ": " + std::strerror(errno);
    }
    std::string text;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text.append(buffer, got);
        // The size is checked after each chunk, so at most one buffer past the limit is ever held.
        // A file of exactly 65536 bytes is read; one of 65537 is refused.
        if (text.size() > kLargestFile) {
            return words(Text::keys_file_too_large, {name});
        }
    }
    // fread returning 0 means either the end or an error, and only ferror tells them apart.
    if (std::ferror(file.get()) != 0) {
        return words(Text::keys_file_unreadable, {name});
    }
    return std::optional<std::string>(std::move(text));
}

}  // namespace

std::optional<std::string> key_settings_file() {
#ifdef _WIN32
    if (const auto app_data = environment_variable("APPDATA"); app_data && !app_data->empty()) {
        return *app_data + "\\BOMO\\keys.conf";
    }
    return std::nullopt;
#else
    // XDG_CONFIG_HOME is used only when it is absolute; when it is relative, empty or unset, the
    // path falls back to HOME.
    if (const auto config = environment_variable("XDG_CONFIG_HOME");
        config && config->starts_with('/')) {
        return *config + "/bomo/keys.conf";
    }
    if (const auto home = environment_variable("HOME"); home && !home->empty()) {
        return *home + "/.config/bomo/keys.conf";
    }
    return std::nullopt;
#endif
}

std::string told(const KeyRefusal& refusal, const Words& words) {
    using Why = KeyRefusal::Why;
    const std::string where =
        refusal.line == 0
            ? refusal.where
            : words(Text::keys_where_line, {refusal.where, std::to_string(refusal.line)});
    switch (refusal.why) {
        case Why::not_a_setting:
            return words(Text::keys_not_a_setting, {where, refusal.word});
        case Why::no_action: {
            std::string names;
            // Each action's name is followed by ", ", and "pad" closes the list, so the list of
            // choices ends without a trailing comma.
            for (const auto& info : kKeyActions) {
                names += std::string(info.name) + ", ";
            }
            return words(Text::keys_no_action, {where, refusal.word, names + "pad"});
        }
        case Why::no_key:
            return words(Text::keys_no_key, {where, refusal.word});
        case Why::modifier:
            return words(Text::keys_modifier, {where, refusal.key, refusal.action});
        case Why::speed_key:
            return words(Text::keys_speed_key, {where, refusal.key, refusal.action});
        case Why::pad:
            return words(Text::keys_pad, {where, refusal.word});
        case Why::clash:
            // A clash names the key and both actions that want it, and no place, since the two
            // bindings may come from different sources.
            return words(Text::keys_clash, {refusal.key, refusal.action, refusal.other});
    }
    // Reached only for a value of why outside the enumerators; the line is then empty.
    return {};
}

std::variant<KeyBindings, std::string> chosen_keys(const std::optional<std::string>& file,
                                                   const std::optional<std::string>& command_line,
                                                   const Words& words) {
    KeyBindings keys;
    if (file) {
        auto read = read_settings(*file, words);
        if (auto* refused = std::get_if<std::string>(&read)) {
            return *refused;
        }
        if (const auto& text = std::get<std::optional<std::string>>(read)) {
            // A file's lines are told by their numbers, even a file of one.
            if (const auto refused = keys.read(*text + "\n", *file)) {
                return told(*refused, words);
            }
        }
    }
    if (command_line) {
        if (const auto refused = keys.read(*command_line, "--keys")) {
            return told(*refused, words);
        }
    }
    // Checked once both sources are read, so that a later --keys binding can replace a file
    // binding before the clash is judged.
    if (const auto clash = keys.clash()) {
        return told(*clash, words);
    }
    return keys;
}

}  // namespace bomo
