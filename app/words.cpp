/*
 * Picks the player's language from a locale or from the desktop, and fills in that language's
 * texts. for_locale maps the language part of a locale to an index into texts::kLanguages, or
 * gives English. operator() walks a text, putting the next fill value in place of each {} and the
 * game's built-in text in place of each named hole.
 */
#include "app/words.h"

#include <bomo_version_record.h>

#include <array>
#include <utility>

#include "app/file_names.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace bomo {

namespace {

namespace vr = version_record;

// The game's own texts that any language's words may name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kGameTexts{{
    {"{product}", vr::ProductName},
    {"{summary}", vr::summary},
    {"{summary_ja}", vr::summary_ja},
    {"{instruction}", vr::instruction},
    {"{gamepad}", vr::gamepad},
}};

}  // namespace

Words Words::for_locale(std::string_view locale) {
    // The language is what comes before the territory, the code set and
    // the modifier: "ja" of "ja_JP.UTF-8@x".
    const auto end = locale.find_first_of("_-.@");
    // With no separator, find_first_of gives npos and substr keeps the whole locale, so "en" stays
    // "en".
    const std::string_view language = locale.substr(0, end);
    for (std::size_t i = 0; i < texts::kLanguages.size(); ++i) {
        if (language == texts::kLanguages[i]) {
            return Words(i);
        }
    }
    return Words();
}

std::string Words::operator()(Text text, std::initializer_list<std::string_view> fill) const {
    const std::string_view words = texts::kTexts[language_][static_cast<std::size_t>(text)];
    std::string out;
    auto next = fill.begin();
    for (std::size_t i = 0; i < words.size();) {
        if (words.substr(i, 2) == "{}") {
            // A {} beyond the fill values is dropped, and any fill values left over are ignored.
            if (next != fill.end()) {
                out += *next++;
            }
            i += 2;
            continue;
        }
        bool named = false;
        // A brace that starts no known name is copied as it stands, one byte at a time.
        if (words[i] == '{') {
            for (const auto& [hole, value] : kGameTexts) {
                if (words.substr(i, hole.size()) == hole) {
                    out += value;
                    i += hole.size();
                    named = true;
                    break;
                }
            }
        }
        if (!named) {
            out += words[i++];
        }
    }
    return out;
}

Words desktop_words() {
#ifdef _WIN32
    // The primary language of the user's interface: Japanese is 0x11.
    const LANGID language = GetUserDefaultUILanguage();
    return Words::for_locale(PRIMARYLANGID(language) == LANG_JAPANESE ? "ja" : "en");
#else
    // The first non-empty variable wins, even when it names a language the game lacks; that case
    // then gives English.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const auto value = environment_variable(name); value && !value->empty()) {
            return Words::for_locale(*value);
        }
    }
    return Words();
#endif
}

}  // namespace bomo
