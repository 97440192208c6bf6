#include "record/number_chars.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L && !defined(BOMO_NUMBERS_BY_PRINTF)
#define BOMO_LIBRARY_CHARCONV 1
#endif

namespace bomo {

namespace {

// A decimal: its significant digits and the power of ten of the first.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// "d.ddde+XX", with at least two digits of exponent, as printf writes it.
std::string scientific_text(const Decimal& decimal) {
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits[0];
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1);
    }
    text += decimal.exponent < 0 ? "e-" : "e+";
    const int size = decimal.exponent < 0 ? -decimal.exponent : decimal.exponent;  // up to 324
    if (size >= 100) {
        text += static_cast<char>('0' + size / 100);
    }
    text += static_cast<char>('0' + size / 10 % 10);
    text += static_cast<char>('0' + size % 10);
    return text;
}

// x correctly rounded to `count` significant digits, by printf.
Decimal rounded(double x, int count) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", count - 1, x);
    Decimal decimal;
    decimal.negative = text[0] == '-';
    const char* at = decimal.negative ? text + 1 : text;
    for (; *at != 'e'; ++at) {
        if (*at != '.') {
            decimal.digits += *at;
        }
    }
    decimal.exponent = std::atoi(at + 1);
    return decimal;
}

double value_of(const Decimal& decimal) {
    return std::strtod(scientific_text(decimal).c_str(), nullptr);
}

// The decimal of as many digits one step further from zero, or one step
// nearer to it.
Decimal stepped(Decimal decimal, bool outwards) {
    std::string& digits = decimal.digits;
    std::size_t i = digits.size();
    if (outwards) {
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');  // 9.99 to 10.0
            digits.pop_back();
            ++decimal.exponent;
        } else {
            ++digits[i - 1];
        }
    } else {
        while (i > 0 && digits[i - 1] == '0') {
            digits[--i] = '9';
        }
        --digits[i - 1];
        if (digits[0] == '0') {
            digits.erase(digits.begin());  // 1.00 to 9.99
            digits += '9';
            --decimal.exponent;
        }
    }
    return decimal;
}

// The decimal of `count` digits nearest x that reads back to x, if one does:
// printf's correctly rounded one, or else its neighbour on x's other side.
// Only at a power of two can that be the one: the doubles just below it lie
// twice as close as those above, so its reading interval is lopsided.
std::optional<Decimal> reading_back(double x, int count) {
    const Decimal nearest = rounded(x, count);
    const double value = value_of(nearest);
    if (value == x) {
        return nearest;
    }
    const Decimal other = stepped(nearest, std::fabs(value) < std::fabs(x));
    if (value_of(other) == x) {
        return other;
    }
    return std::nullopt;
}

// The fewest digits that read back to x, by printf and strtod. If n digits
// do, so do n + 1 (the same value with a zero more), so a binary search finds
// the fewest; 17 always do.
Decimal fewest_digits(double x) {
    int low = 1;
    int high = 17;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (reading_back(x, middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return *reading_back(x, low);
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
    const Decimal decimal = fewest_digits(x);
    const std::string sci = scientific_text(decimal);
    const bool negative = decimal.negative;
    const std::string& digits = decimal.digits;
    const int exponent = decimal.exponent;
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
    // Worked out by printf and strtod, a number costs dozens of their calls;
    // a game writes few distinct numbers (places in steps of 0.2 and 0.001,
    // heights) hundreds of thousands of times, so each is worked out once.
    // The game runs on one thread. Bounded, for a record of any numbers.
    static std::unordered_map<std::uint64_t, std::string> known;
    constexpr std::size_t kMostKnown = std::size_t{1} << 16;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    if (const auto found = known.find(bits); found != known.end()) {
        return found->second;
    }
    std::string text = shortest_chars(x);
    if (known.size() < kMostKnown) {
        known.emplace(bits, text);
    }
    return text;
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
