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
std::variant<std::optional<std::string>, std::string> read_settings(const std::string& name) {
    const std::unique_ptr<std::FILE, FileCloser> file(open_file(name, "rb"));
    if (!file) {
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
        if (text.size() > kLargestFile) {
            return name + ": more than 64 KiB, too large for a list of keys";
        }
    }
    if (std::ferror(file.get()) != 0) {
        return name + ": cannot be read";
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

std::variant<KeyBindings, std::string> chosen_keys(const std::optional<std::string>& file,
                                                   const std::optional<std::string>& command_line) {
    KeyBindings keys;
    if (file) {
        auto read = read_settings(*file);
        if (auto* refused = std::get_if<std::string>(&read)) {
            return *refused;
        }
        if (const auto& text = std::get<std::optional<std::string>>(read)) {
            // A file's lines are told by their numbers, even a file of one.
            if (auto refused = keys.read(*text + "\n", *file)) {
                return *refused;
            }
        }
    }
    if (command_line) {
        if (auto refused = keys.read(*command_line, "--keys")) {
            return *refused;
        }
    }
    if (auto clash = keys.clash()) {
        return *clash;
    }
    return keys;
}

}  // namespace bomo
