#include "number_chars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(BOMO_NUMBERS_BY_PRINTF)
#define BOMO_LIBRARY_CHARCONV 1
#endif

namespace bomo {

namespace {

// x in scientific notation with `digits` significant digits, correctly
// rounded: "d.ddde+XX".
std::string scientific(double x, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, x);
    return text;
}

bool reads_back(const std::string& text, double x) {
    return std::strtod(text.c_str(), nullptr) == x;
}

}  // namespace

std::string shortest_chars(double x) {
    if (std::isnan(x)) {
        return std::signbit(x) ? "-nan" : "nan";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-inf" : "inf";
    }
    if (x == 0) {
        return std::signbit(x) ? "-0" : "0";
    }
    // The fewest digits that read back. If n digits do, so do n + 1 (the
    // nearest n + 1 digits are at least as near), so a binary search finds
    // the fewest; 17 always do.
    int low = 1;
    int high = 17;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (reads_back(scientific(x, middle), x)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    const std::string sci = scientific(x, low);

    // Its parts: the sign, the digits without the point, the exponent.
    const std::size_t e = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());

    // Fixed notation unless scientific is shorter; the sign counts in both.
    const int sci_length = static_cast<int>(sci.size()) - (negative ? 1 : 0);
    int fixed_length = 0;
    if (exponent < 0) {
        fixed_length = 2 + (-exponent - 1) + n;  // 0.000ddd
    } else if (n <= exponent + 1) {
        fixed_length = exponent + 1;  // a whole number
    } else {
        fixed_length = n + 1;  // ddd.ddd
    }
    if (sci_length < fixed_length) {
        return sci;
    }

    std::string fixed = negative ? "-" : "";
    if (exponent < 0) {
        fixed += "0.";
        fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
        fixed += digits;
    } else if (n <= exponent + 1) {
        // Every text of this length reads back, the exact value being the
        // nearest: print it exactly, as a whole number.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", x);
        fixed = whole;
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1));
        fixed += '.';
        fixed += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return fixed;
}

std::string number_chars(double x) {
#ifdef BOMO_LIBRARY_CHARCONV
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, x);
    return {text, result.ptr};
#else
    return shortest_chars(x);
#endif
}

bool strtod_number(std::string_view text, double& out) {
    // strtod reads more than from_chars: a leading '+' or space, hexadecimal.
    if (text.empty() || text.front() == '+' ||
        text.find_first_of(" \t\n\v\f\rxXpP") != std::string_view::npos) {
        return false;
    }
    const std::string word(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size()) {
        return false;
    }
    // Out of range; a value that is merely subnormal reads as it is.
    if (errno == ERANGE && (value == 0 || std::isinf(value))) {
        return false;
    }
    out = value;
    return true;
}

bool read_number(std::string_view text, double& out) {
#ifdef BOMO_LIBRARY_CHARCONV
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
#else
    return strtod_number(text, out);
#endif
}

}  // namespace bomo
