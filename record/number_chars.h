#pragma once

#include <string>
#include <string_view>

// Doubles as text and back, the same on every platform. The C++ library's
// std::to_chars and std::from_chars do this where the library has them for
// floating point; where it does not (a browser's C++ library, for one), or
// where the build asks for it (BOMO_NUMBERS_BY_PRINTF: on Windows, whose
// program they would make much larger), the C library's printf and strtod do
// it to the same effect.
namespace bomo {

// The shortest text that reads back to x, written as std::to_chars(first,
// last, x) writes it: the fewest significant digits that read back to x (the
// nearest such, ties to even), in fixed notation unless scientific is
// shorter; a whole number of more digits than that (72057594037927928)
// exactly. Built on snprintf and strtod alone.
std::string shortest_chars(double x);

// shortest_chars through the C++ library where it can.
std::string number_chars(double x);

// Reads a whole word as a double as std::from_chars(first, last, out) does:
// no leading '+' or space, no hexadecimal; false when the word is not one
// number or lies out of the range of a double. Built on strtod alone.
bool strtod_number(std::string_view text, double& out);

// strtod_number through the C++ library where it can.
bool read_number(std::string_view text, double& out);

}  // namespace bomo
