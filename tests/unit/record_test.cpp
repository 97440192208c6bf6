/*
 * Tests read_record, which turns a record's text into numbered lines or a RecordError, and
 * record_text, which writes a Record back. Lines keep the numbers they have in the file, with the
 * header and comments counted. An event line carries a parsed GameEvent, while a call line keeps
 * only its text. An error gives a line, or 0 for the whole file, and one reason in one line of
 * text, and a size bound is checked from both sides.
 */
#include "record/record.h"

#include <gtest/gtest.h>

#include <string>

namespace bomo {
namespace {

TEST(Record, ReadsEventsAndCallsWithTheirLineNumbers) {
    const std::string text =
        "# BOMO record 1\n"
        "tick\n"
        "text 0 0 SCORE 0\n"
        "down 39 1\n"
        "move hito 37 112\n"
        "up 88 0\n"
        "message GAME OVER|SCORE 0\n"
        "end\n";
    const auto read = read_record(text);
    ASSERT_TRUE(std::holds_alternative<Record>(read)) << std::get<RecordError>(read).text();
    const Record& record = std::get<Record>(read);
    // Seven lines from eight. The "# BOMO record 1" header is not a line of the record but is
    // still counted, so the first line is number 2 and "end" is number 8.
    ASSERT_EQ(record.lines.size(), 7u);
    EXPECT_EQ(record.lines[0].number, 2u);
    EXPECT_EQ(record.lines[0].event->kind, GameEvent::Kind::tick);
    // A call line such as text has no event, only its text.
    EXPECT_FALSE(record.lines[1].event);
    EXPECT_EQ(record.lines[1].text, "text 0 0 SCORE 0");
    ASSERT_TRUE(record.lines[2].event);
    EXPECT_EQ(record.lines[2].event->kind, GameEvent::Kind::key_down);
    EXPECT_EQ(record.lines[2].event->key_code, 39);
    EXPECT_EQ(record.lines[2].event->shift, 1);
    EXPECT_EQ(record.lines[4].event->kind, GameEvent::Kind::key_up);
    EXPECT_EQ(record.lines[4].event->key_code, 88);
    EXPECT_EQ(record.lines[6].number, 8u);
    EXPECT_TRUE(record.ends_the_game());
}

// Records written before the first line named them, and records that went
// through an editor that ends lines in CR LF, are read all the same.
TEST(Record, ReadsRecordsWithoutTheFirstLineAndWithCrLf) {
    // The LF and the CR LF text must read as the same two lines, with the CR dropped; a record
    // stopping after a move does not end the game.
    for (const std::string text : {"tick\nmove kao 351 121\n", "tick\r\nmove kao 351 121\r\n"}) {
        const auto read = read_record(text);
        ASSERT_TRUE(std::holds_alternative<Record>(read)) << std::get<RecordError>(read).text();
        const Record& record = std::get<Record>(read);
        ASSERT_EQ(record.lines.size(), 2u);
        EXPECT_EQ(record.lines[1].text, "move kao 351 121");
        EXPECT_FALSE(record.ends_the_game());
    }
}

// A record read is written back as it was, less its comments; one that went
// through an editor or lost its first line comes back as a record writes it.
TEST(Record, ItsTextIsTheRecordAsWritten) {
    const std::string written =
        "# BOMO record 1\n"
        "tick\n"
        "down 39 1\n"
        "move hito 37 112\n"
        "message GAME OVER|SCORE 0\n"
        "end\n";
    // Every case must come back byte for byte as written: comments dropped, CR LF turned into LF,
    // and the header put back when it is missing.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"as written", written},
        {"with comments",
         "# BOMO record 1\n# played on a train\ntick\ndown 39 1\nmove hito 37 "
         "112\n# the end\nmessage GAME OVER|SCORE 0\nend\n"},
        {"in CR LF",
         "# BOMO record 1\r\ntick\r\ndown 39 1\r\nmove hito 37 112\r\nmessage GAME "
         "OVER|SCORE 0\r\nend\r\n"},
        {"without its first line",
         "tick\ndown 39 1\nmove hito 37 112\nmessage GAME OVER|SCORE 0\nend\n"},
    };
    for (const auto& c : cases) {
        const auto read = read_record(c.bytes);
        ASSERT_TRUE(std::holds_alternative<Record>(read)) << c.what;
        EXPECT_EQ(record_text(std::get<Record>(read)), written) << c.what;
    }
}

struct BadRecord {
    const char* what;
    std::string bytes;
    std::size_t line;  // 0: the whole file
    // A piece of text that must appear somewhere in the error's message.
    const char* reason_part;
};

void PrintTo(const BadRecord& c, std::ostream* out) {
    *out << c.what;
}

class BadRecords : public testing::TestWithParam<BadRecord> {};

TEST_P(BadRecords, AreRefusedWithTheLineAndOneReason) {
    const BadRecord& c = GetParam();
    const auto read = read_record(c.bytes);
    ASSERT_TRUE(std::holds_alternative<RecordError>(read));
    const RecordError& error = std::get<RecordError>(read);
    EXPECT_EQ(error.line, c.line) << error.text();
    EXPECT_NE(error.text().find(c.reason_part), std::string::npos) << error.text();
    // The message holds no line break, so it fits on one line of output.
    EXPECT_EQ(error.text().find('\n'), std::string::npos) << error.text();
    if (c.line != 0) {
        EXPECT_TRUE(error.text().starts_with("line " + std::to_string(c.line) + ": "))
            << error.text();
    }
}

const std::string kHead = "# BOMO record 1\ntick\ntext 0 0 SCORE 0\n";

// Numbers in event lines must be plain decimal and fit the 16-bit key code. A sign, a leading
// zero, a doubled space, a word or 70000 are each refused as an unknown event line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecords,
    testing::Values(
        BadRecord{"empty", "", 0, "empty"},
        BadRecord{"only the first line", "# BOMO record 1\n", 0, "no events"},
        BadRecord{"a picture", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 2, "binary"},
        BadRecord{"a NUL in a line", kHead + std::string("tick\0\n", 6), 4, "binary"},
        BadRecord{"another text", "Dear friend,\nhere is my game.\n", 1, "not a line of a record"},
        BadRecord{"cut in the middle of a line", kHead + "move bomo 35", 4, "cut short"},
        BadRecord{"a later version", "# BOMO record 2\ntick\n", 1, "version"},
        BadRecord{"an unknown event", kHead + "tick\njump 3\n", 5, "not a line of a record"},
        BadRecord{"a tick with a count", kHead + "tick 5\n", 4, "unknown event line 'tick 5'"},
        BadRecord{"a key without its shift", kHead + "down 39\n", 4, "unknown event line"},
        BadRecord{"a key code too large", kHead + "down 70000 0\n", 4, "unknown event line"},
        BadRecord{"a key code with a sign", kHead + "up +39 0\n", 4, "unknown event line"},
        BadRecord{"a key code with a leading zero", kHead + "down 039 0\n", 4,
                  "unknown event line"},
        BadRecord{"two spaces", kHead + "down 39  0\n", 4, "unknown event line"},
        BadRecord{"a word for a number", kHead + "up X 0\n", 4, "unknown event line"}));

TEST(Record, RefusesMoreThan64Megabytes) {
    std::string big;
    // Reserving first avoids repeated growth while the text is built past the limit.
    big.reserve(kRecordSizeLimit + 16);
    // Appends five-byte "tick\n" lines until the size just passes kRecordSizeLimit.
    while (big.size() <= kRecordSizeLimit) {
        big += "tick\n";
    }
    const auto read = read_record(big);
    ASSERT_TRUE(std::holds_alternative<RecordError>(read));
    EXPECT_EQ(std::get<RecordError>(read).text(), "larger than 64 MB, too large for a record");
    // Just under the bound, the same lines are a record.
    big.resize(kRecordSizeLimit - kRecordSizeLimit % 5);
    EXPECT_TRUE(std::holds_alternative<Record>(read_record(big)));
}

}  // namespace
}  // namespace bomo
