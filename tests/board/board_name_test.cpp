/*
 * Table-driven check of board_name, which returns either the name to keep, composed to NFC, or a
 * NameRefusal with a one-line reason. The cases show its rules: at most 24 characters, counted
 * after composition and not in bytes; no empty name; no control, format, private-use or NUL
 * characters; and no bytes that are not well-formed UTF-8, such as a stray 0xFF, an encoded
 * surrogate or an overlong form. Markup and inner spaces are kept as they are.
 */
#include "board/board_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bomo::board::board_name;
using bomo::board::NameRefusal;

// An empty `kept` marks a refusal, so no case can expect an empty name to be kept; `reason` is
// compared only for refusals.
struct NameCase {
    const char* what;
    std::string sent;
    std::string kept;  // empty: refused
    std::string reason;
};

class BoardName : public testing::TestWithParam<NameCase> {};

TEST_P(BoardName, KeptAsNfcOrRefusedInOneLine) {
    const NameCase& one = GetParam();
    const auto name = board_name(one.sent);
    if (one.kept.empty()) {
        ASSERT_TRUE(std::holds_alternative<NameRefusal>(name)) << one.what;
        EXPECT_EQ(std::get<NameRefusal>(name).reason, one.reason) << one.what;
    } else {
        ASSERT_TRUE(std::holds_alternative<std::string>(name)) << one.what;
        EXPECT_EQ(std::get<std::string>(name), one.kept) << one.what;
    }
}

std::string repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

const std::string k24(24, 'a');
const std::string kNotPrinted = "the name holds a character that does not print";
const std::string kTooLong = "the name is longer than 24 characters";

// Some literals are split in two because a \x escape would swallow a following hex digit such as
// b, and the NUL case gives its length, 3, because a plain literal would end at the NUL. The 72
// bytes of 24 three-byte characters pass, and so do 24 e-plus-accent pairs, 48 code points, once
// they are composed to 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardName,
    testing::Values(
        NameCase{"a plain name", "Ann", "Ann", ""}, NameCase{"one character", "x", "x", ""},
        NameCase{"24 characters", k24, k24, ""}, NameCase{"25 characters", k24 + "a", "", kTooLong},
        NameCase{"24 characters of three bytes each", repeat("\xe6\x97\xa5", 24),
                 repeat("\xe6\x97\xa5", 24), ""},
        NameCase{"e and a combining acute become one \xc3\xa9", "Rene\xcc\x81", "Ren\xc3\xa9", ""},
        NameCase{"24 letters with combining accents are 24 characters once composed",
                 repeat("e\xcc\x81", 24), repeat("\xc3\xa9", 24), ""},
        NameCase{"25 composed letters are too many", repeat("e\xcc\x81", 25), "", kTooLong},
        NameCase{"spaces inside print", "Ann Lee", "Ann Lee", ""},
        NameCase{"markup is only characters", "<b>Ann</b>", "<b>Ann</b>", ""},
        NameCase{"empty", "", "", "the name is empty"},
        NameCase{"a bell",
                 "a\x07"
                 "b",
                 "", kNotPrinted},
        NameCase{"a tab", "a\tb", "", kNotPrinted},
        NameCase{"a line feed", "a\nb", "", kNotPrinted},
        NameCase{"a DEL", "a\x7f", "", kNotPrinted},
        NameCase{"a C1 control", "a\xc2\x85", "", kNotPrinted},
        NameCase{"a right-to-left override",
                 "a\xe2\x80\xae"
                 "b",
                 "", kNotPrinted},
        NameCase{"a private-use character", "a\xee\x80\x80", "", kNotPrinted},
        NameCase{"a NUL", std::string("a\0b", 3), "", kNotPrinted},
        NameCase{"a byte that is not UTF-8", "a\xff", "", "the name is not UTF-8 text"},
        NameCase{"a surrogate written as UTF-8", "a\xed\xa0\x80", "", "the name is not UTF-8 text"},
        NameCase{"an overlong slash", "a\xc0\xaf", "", "the name is not UTF-8 text"},
        NameCase{"a name of a thousand letters", std::string(1000, 'a'), "", kTooLong}));

}  // namespace
