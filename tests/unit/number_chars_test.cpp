// The shortest text of a double made with printf and strtod alone (for C++
// libraries without a floating-point std::to_chars) against std::to_chars,
// and the reading of a number with strtod against std::from_chars.
#include "record/number_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace bomo {
namespace {

std::string library_chars(double x) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, x);
    return {text, result.ptr};
}

struct Figure {
    double value;
    const char* text;
};

// Numbers the game's record prints, and the forms std::to_chars picks.
TEST(ShortestChars, FiguresOfTheGame) {
    const Figure figures[] = {
        {32, "32"},
        {0.2, "0.2"},
        {175.9999999999975, "175.9999999999975"},            // the last pass of a drop
        {100.00000000000088, "100.00000000000088"},          // 500 passes of 0.2
        {100.00000000011343, "100.00000000011343"},          // the pause count
        {static_cast<double>(31.8f), "31.799999237060547"},  // a left edge in single precision
        {-0.1999999999999198, "-0.1999999999999198"},
        {383.99999999999716, "383.99999999999716"},
        {0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {-5, "-5"},
        // Binary fractions and whole numbers about the 15 and 16 digits a double holds.
        {145.5, "145.5"},
        {-0.375, "-0.375"},
        {0.0009765625, "0.0009765625"},  // 2 to the -10th
        {123456789012345, "123456789012345"},
        {12345678901234.5, "12345678901234.5"},
        {999999999999999.5, "999999999999999.5"},  // 16 digits
        {9007199254740991, "9007199254740991"},    // 2 to the 53rd, less 1
        {1e15, "1e+15"},
        // A power of two, whose doubles below lie closer than those above: its
        // correctly rounded 16 digits (a tie, to even) fall below, the next up reads back.
        {std::ldexp(1.0, -24), "5.960464477539063e-08"},
        // A whole number is written exactly while fixed is not longer.
        {72057594037927928.0, "72057594037927928"},
        {1152921504606846976.0, "1152921504606846976"},  // 2 to the 60th
        {1.2345678901234568e+20, "123456789012345683968"},
        // Scientific where it is shorter, with at least two exponent digits.
        {100000, "1e+05"},
        {10000, "10000"},
        {1e22, "1e+22"},
        {1.5e-7, "1.5e-07"},
        {0.001, "0.001"},  // as long as 1e-03: fixed wins the tie
        {0.0001, "1e-04"},
        {0.00001, "1e-05"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& figure : figures) {
        EXPECT_EQ(shortest_chars(figure.value), figure.text) << figure.text;
        EXPECT_EQ(library_chars(figure.value), figure.text) << figure.text;
    }
}

// Values of every kind: the game's sums of 0.2 and 0.001 and its single
// precision left edges, whole numbers of every size, short and long binary
// fractions, powers of ten and their neighbours, and doubles drawn from all
// bit patterns.
std::vector<double> many_values() {
    std::vector<double> values;
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        sum += 0.2;
        values.push_back(sum);
        values.push_back(352 - sum);
        values.push_back(static_cast<double>(static_cast<float>(sum)));
    }
    sum = 0;
    for (int i = 0; i < 20000; ++i) {
        sum += 0.001;
        values.push_back(sum);
    }
    for (int places = 0; places <= 64; ++places) {
        for (const double whole : {1.0, 3.0, 5.0, 291.0, 4095.0, 999999.0, 123456789.0,
                                   999999999999999.0, 4503599627370495.0}) {
            values.push_back(std::ldexp(whole, -places));
            values.push_back(-std::ldexp(whole, places));
        }
    }
    for (int p = -320; p <= 308; ++p) {
        const double power = std::pow(10.0, p);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, std::numeric_limits<double>::infinity()));
        values.push_back(-power * 3);
    }
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 30000; ++i) {
        const std::uint64_t whole = random() >> (random() % 64);
        values.push_back(static_cast<double>(whole));
        values.push_back(-static_cast<double>(whole));
    }
    while (values.size() < 240000) {
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x)) {
            values.push_back(x);
        }
    }
    return values;
}

TEST(ShortestChars, SameAsTheLibraryOnManyValues) {
    int differ = 0;
    for (const double x : many_values()) {
        const std::string ours = shortest_chars(x);
        const std::string theirs = library_chars(x);
        if (ours != theirs && ++differ <= 10) {
            ADD_FAILURE() << "ours " << ours << ", std::to_chars " << theirs;
        }
    }
    EXPECT_EQ(differ, 0);
}

TEST(ReadNumber, AcceptsWhatFromCharsAccepts) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"32", true, 32},
        {"340", true, 340},
        {"-3", true, -3},
        {"12.5", true, 12.5},
        {"175.9999999999975", true, 175.9999999999975},
        {"1e+05", true, 100000},
        {"1.5e-07", true, 1.5e-7},
        {".5", true, 0.5},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"0x10", false, 0},
        {"1.5x", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"1e400", false, 0},
        {"1e-400", false, 0},
        {"5e-324", true, std::numeric_limits<double>::denorm_min()},
        {"1e-310", true, 1e-310},
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(strtod_number(c.text, value), c.read) << '"' << c.text << '"';
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        EXPECT_EQ(read_number(c.text, value), c.read) << '"' << c.text << '"';
        double library = -1;
        const std::string_view text(c.text);
        const auto result = std::from_chars(text.data(), text.data() + text.size(), library);
        EXPECT_EQ(result.ec == std::errc{} && result.ptr == text.data() + text.size(), c.read)
            << "std::from_chars and \"" << c.text << '"';
    }
}

TEST(ReadNumber, ReadsBackEveryShortestText) {
    int wrong = 0;
    for (const double x : many_values()) {
        double value = 0;
        if ((!strtod_number(shortest_chars(x), value) || value != x) && ++wrong <= 10) {
            ADD_FAILURE() << shortest_chars(x) << " does not read back";
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace bomo
