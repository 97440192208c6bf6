#pragma once

#include <cstdint>
#include <string>

// The arithmetic that every rule of the game uses. All game numbers are
// doubles; whole numbers stay exact, and the fractional constants 0.2, 0.5
// and 0.001 are the doubles nearest to those decimals.
namespace bomo {

// The nearest whole number; an exact half goes to the even neighbour.
double round_half_even(double x);

// Both operands rounded half to even, then the remainder with the sign of
// the dividend: (17, 2) -> 1, (16.5, 2) -> 0, (-3, 2) -> -1.
double whole_mod(double a, double b);

// round_half_even as a 16-bit signed integer (used for picture indexes 0 and 1).
std::int16_t to_short(double x);

// The nearest single-precision value, ties to even: 31.8 -> 31.799999237060547.
float to_single(double x);

// A whole number as text: a space and the digits when 0 or more, a minus sign
// and the digits below 0. number_text(12) is " 12".
std::string number_text(double x);

}  // namespace bomo
