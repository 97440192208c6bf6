/*
 * Maps the three accepted pace texts to their fractions; any other text, including padded text
 * such as " 1", yields nothing.
 */
#include "flow/game_pace.h"

namespace bomo {

std::optional<GamePace> game_pace(std::string_view text) {
    if (text == "1") {
        return GamePace{1, 1};
    }
    if (text == "3/4") {
        return GamePace{3, 4};
    }
    if (text == "1/2") {
        return GamePace{1, 2};
    }
    return std::nullopt;
}

}  // namespace bomo
