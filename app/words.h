#pragma once

#include <bomo_texts.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// The program's own words in the player's language (lang/*.json): the help
// and the lines that refuse a command line. The game's own texts ("BOMO",
// "GAME OVER", "SCORE n") are the same in every language.
namespace bomo {

using texts::Text;

class Words {
  public:
    // English.
    Words() = default;

    // The language a locale names ("ja_JP.UTF-8", "ja", "en-GB"), English
    // for one the game does not speak.
    static Words for_locale(std::string_view locale);

    // The language's code ("en", "ja").
    std::string_view code() const { return texts::kLanguages[language_]; }
    // Its number in texts::kLanguages.
    std::size_t language() const { return language_; }

    // The text, with each {} filled in order from `fill`, and {product},
    // {summary}, {summary_ja}, {instruction} and {gamepad} from the game's
    // own texts.
    std::string operator()(Text text, std::initializer_list<std::string_view> fill = {}) const;

  private:
    explicit Words(std::size_t language) : language_(language) {}
    std::size_t language_ = 0;
};

// The desktop's language: the first of LC_ALL, LC_MESSAGES and LANG that is
// set; on Windows the user's language of the system's own texts.
Words desktop_words();

}  // namespace bomo
