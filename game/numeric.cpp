#include "game/numeric.h"

#include <cfenv>
#include <cmath>

namespace bomo {

double round_half_even(double x) {
    // nearbyint follows the current rounding mode, which the game never
    // changes from round-to-nearest-even.
    return std::nearbyint(x);
}

double whole_mod(double a, double b) {
    return std::fmod(round_half_even(a), round_half_even(b));
}

std::int16_t to_short(double x) {
    return static_cast<std::int16_t>(round_half_even(x));
}

float to_single(double x) {
    return static_cast<float>(x);
}

std::string number_text(double x) {
    const double whole = round_half_even(x);
    const auto magnitude = static_cast<unsigned long long>(std::fabs(whole));
    return (whole < 0 ? "-" : " ") + std::to_string(magnitude);
}

}  // namespace bomo
