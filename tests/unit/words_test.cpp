// The program's words in the player's language: the language a locale
// names, and the texts filled in.
#include "app/words.h"

#include <gtest/gtest.h>

#include <bomo_version_record.h>

#include <string>
#include <string_view>

#include "tests/support/scoped_env.h"

namespace bomo {
namespace {

// In these cases only a lowercase "ja", alone or before "_", "-", "." or "@", picks Japanese;
// "jap", "JA_JP", "C", "POSIX", other languages and the empty locale all fall back to English.
TEST(Words, TheLocaleNamesTheLanguage) {
    const struct {
        std::string_view locale;
        std::string_view code;
    } cases[] = {
        {"ja_JP.UTF-8", "ja"}, {"ja", "ja"},          {"ja_JP", "ja"},       {"ja-JP", "ja"},
        {"ja.UTF-8@x", "ja"},  {"en_US.UTF-8", "en"}, {"en-GB", "en"},       {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"},       {"fr_FR.UTF-8", "en"}, {"", "en"},
        {"jap", "en"},         {"JA_JP", "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Words::for_locale(c.locale).code(), c.code) << c.locale;
    }
}

TEST(Words, FillsTheHolesInOrderAndTheGamesOwnTexts) {
    const Words english;
    // The three values fill the holes in order; the first and third are both the program's name
    // here.
    EXPECT_EQ(english(Text::refused, {"bomo", "what went wrong", "bomo"}),
              "bomo: what went wrong (see 'bomo --help')");
    // A {} in what is filled in stays as it is.
    EXPECT_EQ(english(Text::refused_unknown_option, {"--{}"}), "unknown option '--{}'");
    EXPECT_EQ(Words::for_locale("ja")(Text::refused_unknown_option, {"--x"}),
              "不明なオプション '--x'");
    // rfind from position 0 can only match at the start, so a result of 0 proves the about text
    // begins with the product name, ": ", the summary, a full stop and a line feed.
    const std::string about = english(Text::about);
    EXPECT_EQ(about.rfind(std::string(version_record::ProductName) + ": " +
                              std::string(version_record::summary) + ".\n",
                          0),
              0u)
        << about;
    // The instruction may stand anywhere in the about text, and the Japanese about text must hold
    // the Japanese summary.
    EXPECT_NE(about.find(version_record::instruction), std::string::npos) << about;
    EXPECT_NE(Words::for_locale("ja")(Text::about).find(version_record::summary_ja),
              std::string::npos);
}

#ifndef _WIN32
// LC_ALL wins over LC_MESSAGES, which wins over LANG; an empty LC_ALL counts as unset, as the
// fourth case shows, and with none of the three set the words are English.
TEST(Words, TheDesktopsLanguageIsTheFirstLocaleVariableSet) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        std::string_view code;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "en"},
        {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "ja"},
        {"", nullptr, "ja_JP.UTF-8", "ja"},
        {nullptr, nullptr, nullptr, "en"},
    };
    // A null value in the table stands for an unset variable, which the last case relies on: with
    // all three null it expects English.
    for (const auto& c : cases) {
        const test_support::ScopedEnv all("LC_ALL", c.all);
        const test_support::ScopedEnv messages("LC_MESSAGES", c.messages);
        const test_support::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(desktop_words().code(), c.code)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}
#endif

}  // namespace
}  // namespace bomo
