#include "record/record_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/game.h"
#include "app/watch_game.h"
#include "record/record.h"
#include "record/watch_flow.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"
#include "tests/support/wound_platform.h"

namespace bomo {
namespace {

using Kind = GameEvent::Kind;
using test_support::at_ms;
using test_support::WoundPlatform;

// A short game played to its end: a few steps to the right, a kick at
// nothing, then the dummy walks up, shoves the player off the floor's left
// end, and the game is over with no point scored. Its record holds every kind
// of line: the ticks with their score line, pictures and moves, the keys
// (and the kick's picture), the box and the end.
const std::string& played_record() {
    static const std::string text = [] {
        WoundPlatform desktop({
            {at_ms(100), {Kind::key_down, 39, 0}},
            {at_ms(200), {Kind::key_up, 39, 0}},
            {at_ms(300), {Kind::key_down, 88, 0}},
            {at_ms(400), {Kind::key_up, 88, 0}},
        });
        BuiltinFont font;
        StringRecordOut memory;
        Game game(desktop, font, placeholder_pictures(), &memory);
        EXPECT_EQ(game.run(), 0);
        EXPECT_EQ(desktop.boxes, std::vector<std::string>{"GAME OVER|SCORE 0"});
        return memory.text();
    }();
    return text;
}

Record record_of(const std::string& text) {
    auto read = read_record(text);
    EXPECT_TRUE(std::holds_alternative<Record>(read)) << std::get<RecordError>(read).text();
    if (!std::holds_alternative<Record>(read)) {
        return {};
    }
    return std::get<Record>(std::move(read));
}

// The record's first line of a kind (its first word), or nothing.
std::optional<RecordLine> first_of_kind(const Record& record, const std::string& kind) {
    for (const RecordLine& line : record.lines) {
        if (line.text.substr(0, line.text.find(' ')) == kind) {
            return line;
        }
    }
    return std::nullopt;
}

// The text with its line `number` (counted from 1, as a file's lines are)
// put in place of what was there.
std::string with_line(const std::string& text, std::size_t number, const std::string& line) {
    std::istringstream in(text);
    std::string out;
    std::size_t at = 0;
    for (std::string l; std::getline(in, l);) {
        out += (++at == number ? line : l) + '\n';
    }
    EXPECT_LE(number, at);
    return out;
}

// The record's first line and its events alone, as a link holds them.
std::string events_of(const std::string& text) {
    std::istringstream in(text);
    std::string events;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('#') || read_event_line(line)) {
            events += line + '\n';
        }
    }
    return events;
}

// How a check of a game against a record came out.
struct Checked {
    // Where the check stopped the game, when it did.
    std::optional<RecordDifference> difference;
    // Whether the game ended by its own rules, the check having let it.
    bool ended = false;
    // Once the game has ended: the record's first line it never reached.
    std::optional<RecordDifference> unreached;
    // The record's lines that were compared and passed.
    std::size_t lines_checked = 0;
};

// The events of the game as it was played, handed again to the rules (paced
// on a desktop of its own), their record checked line by line against
// `record`.
Checked check_game(const Record& played, const Record& record) {
    RecordCheck check(record);
    WoundPlatform desktop;
    BuiltinFont font;
    Game game(desktop, font, placeholder_pictures(), &check);
    Checked checked;
    try {
        game.handlers().load();
        for (const GameEvent& event : record_events(played)) {
            game.handlers().handle(event);
        }
        ADD_FAILURE() << "the game went on past its last event";
    } catch (const ProgramEnded&) {
        checked.ended = true;
        checked.unreached = check.unreached();
    } catch (const RecordMismatch&) {
        checked.difference = check.difference();
        EXPECT_TRUE(checked.difference.has_value()) << "a mismatch with no difference kept";
    } catch (const RecordRunOut&) {
        ADD_FAILURE() << "the game ran past the record's last line";
    }
    checked.lines_checked = check.lines_checked();
    return checked;
}

// The game as played, and the record of its events alone, check through to
// the game's end with every line reached: the check does not stop a game
// that keeps to its record.
TEST(RecordCheck, TheGameAsPlayedKeepsToItsOwnRecord) {
    const Record played = record_of(played_record());
    for (const std::string& text : {played_record(), events_of(played_record())}) {
        const Checked checked = check_game(played, record_of(text));
        EXPECT_FALSE(checked.difference.has_value()) << checked.difference->text();
        EXPECT_TRUE(checked.ended);
        EXPECT_FALSE(checked.unreached.has_value()) << checked.unreached->text();
    }
}

// The record is worth editing: the game's definition gives its first lines
// (the load draws nothing; the first tick draws the score line, then the
// player's picture and place, then the dummy's and its nose's), and the game
// ends with the box and the end.
TEST(RecordCheck, ThePlayedRecordHoldsEveryKindOfLine) {
    const Record record = record_of(played_record());
    ASSERT_GT(record.lines.size(), 10u);
    const std::vector<std::string> first_tick = {
        "tick",
        "text 0 0 SCORE 0",
        "picture hito aruku(0)",
        "move hito 32 112",
        "picture bomo bomoho(0)",
        "move bomo 351 112",
        "move kao 351 121",
    };
    for (std::size_t i = 0; i < first_tick.size(); ++i) {
        EXPECT_EQ(record.lines[i].number, i + 2);
        EXPECT_EQ(record.lines[i].text, first_tick[i]);
    }
    // The first key comes at 100 ms, after the sixth tick on the grid of
    // 15.625 ms, its key-up at 200 ms after six more; a key to walk draws
    // nothing of its own.
    const auto down = first_of_kind(record, "down");
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->number, 2 + 6 * first_tick.size());
    EXPECT_EQ(down->text, "down 39 0");
    const auto up = first_of_kind(record, "up");
    ASSERT_TRUE(up.has_value());
    EXPECT_EQ(up->number, down->number + 1 + 6 * first_tick.size());
    EXPECT_EQ(up->text, "up 39 0");
    EXPECT_TRUE(record.ends_the_game());
    EXPECT_EQ(record.lines[record.lines.size() - 2].text, "message GAME OVER|SCORE 0");
}

// One line of the record edited: the first of its kind, what the game's
// definition says it is, and what it is made.
struct Edit {
    const char* kind;
    std::string genuine;
    std::string edited;
};

void PrintTo(const Edit& edit, std::ostream* out) {
    *out << edit.kind << ": \"" << edit.genuine << "\" made \"" << edit.edited << "\"";
}

std::string kind_name(const testing::TestParamInfo<Edit>& info) {
    std::string name = info.param.kind;
    if (info.param.edited == kEndLine) {
        name += "_made_end";
    }
    return name;
}

// Every kind of call of the rules...
const Edit kCallEdits[] = {
    {"move", "move hito 32 112", "move hito 33 112"},
    {"picture", "picture hito aruku(0)", "picture hito aruku(1)"},
    {"text", "text 0 0 SCORE 0", "text 0 0 SCORE 1"},
    {"message", "message GAME OVER|SCORE 0", "message GAME OVER|SCORE 1"},
    // The game ended with no box: an end where the game has its box.
    {"message", "message GAME OVER|SCORE 0", "end"},
    // A tick where the game ended.
    {"end", "end", "tick"},
};
// ...and every kind of event.
const Edit kEventEdits[] = {
    {"tick", "tick", "down 37 0"},
    {"down", "down 39 0", "down 39 1"},
    {"up", "up 39 0", "up 37 0"},
};

// The played record with the first line of the edit's kind edited, and that
// line's number; the line edited is checked to be the genuine one.
std::string edited_record(const std::string& text, const Edit& edit, std::size_t& number) {
    const auto first = first_of_kind(record_of(text), edit.kind);
    EXPECT_TRUE(first.has_value()) << edit.kind;
    if (!first) {
        return text;
    }
    EXPECT_EQ(first->text, edit.genuine);
    number = first->number;
    return with_line(text, number, edit.edited);
}

// The one line that says where the record and the game part.
std::string difference_line(std::size_t number, const Edit& edit) {
    return "the record differs from the game at line " + std::to_string(number) +
           ": the record has \"" + edit.edited + "\", the game \"" + edit.genuine + "\"";
}

// Where the line numbered `number` in the file is among the record's lines.
std::size_t index_of(const Record& record, std::size_t number) {
    const auto at = std::find_if(record.lines.begin(), record.lines.end(),
                                 [&](const RecordLine& line) { return line.number == number; });
    EXPECT_NE(at, record.lines.end()) << number;
    return static_cast<std::size_t>(at - record.lines.begin());
}

// The check stopped at the edited line, every line before it passed.
void expect_stopped_at(const Checked& checked, const Record& record, std::size_t number,
                       const Edit& edit) {
    ASSERT_TRUE(checked.difference.has_value()) << "the edited record passed";
    EXPECT_EQ(checked.difference->line, number);
    EXPECT_EQ(checked.difference->recorded, edit.edited);
    EXPECT_EQ(checked.difference->played, edit.genuine);
    EXPECT_EQ(checked.difference->text(), difference_line(number, edit));
    EXPECT_EQ(checked.lines_checked, index_of(record, number));
    EXPECT_FALSE(checked.ended);
}

// A record's line may hold any byte but a line end (a tab, another script's
// bytes, a terminal's control sequence, a megabyte of text): the line that
// tells the difference shows it as printable ASCII, every other byte as
// \xHH, no more than 80 characters of that, so that it can go to a terminal
// or a box as it is.
TEST(RecordDifference, ShowsTheRecordsLineAsPrintableAscii) {
    struct Case {
        std::string recorded;
        std::string shown;
    };
    const std::string long_line = "text 0 0 SCORE " + std::string(200, '7');
    const Case cases[] = {
        {"text 0 0 SCORE 0", "text 0 0 SCORE 0"},
        {"text 0 0 \tSCORE 0", "text 0 0 \\x09SCORE 0"},
        {"text 0 0 \xFF\xFFSCORE 0", "text 0 0 \\xFF\\xFFSCORE 0"},
        // C1's control sequence introducer, as UTF-8, and an escape.
        {"move hito \xC2\x9B"
         "2J",
         "move hito \\xC2\\x9B2J"},
        {"end\x1B[31m", "end\\x1B[31m"},
        {"\x7F", "\\x7F"},
        {long_line, long_line.substr(0, 80) + "..."},
        {long_line.substr(0, 80), long_line.substr(0, 80)},
        // A byte shown as \xHH takes four of the 80.
        {std::string(30, '\xFF'),
         [] {
             std::string shown;
             for (int i = 0; i < 20; ++i) {
                 shown += "\\xFF";
             }
             return shown + "...";
         }()},
    };
    for (const Case& c : cases) {
        const RecordDifference difference{12, c.recorded, "text 0 0 SCORE 0"};
        EXPECT_EQ(difference.text(),
                  "the record differs from the game at line 12: the record has \"" + c.shown +
                      "\", the game \"text 0 0 SCORE 0\"")
            << c.shown;
    }
}

// The game as played, checked against its record with one line edited, is
// stopped at that very line, the check naming both lines.
class AnEditedLine : public testing::TestWithParam<Edit> {};

TEST_P(AnEditedLine, StopsTheCheckThere) {
    std::size_t number = 0;
    const std::string edited = edited_record(played_record(), GetParam(), number);
    ASSERT_NE(number, 0u);
    const Record record = record_of(edited);
    expect_stopped_at(check_game(record_of(played_record()), record), record, number, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Calls, AnEditedLine, testing::ValuesIn(kCallEdits), kind_name);
INSTANTIATE_TEST_SUITE_P(Events, AnEditedLine, testing::ValuesIn(kEventEdits), kind_name);

// In a record of events alone, the events are still checked every one.
class AnEditedEventAlone : public testing::TestWithParam<Edit> {};

TEST_P(AnEditedEventAlone, StopsTheCheckThere) {
    const std::string events = events_of(played_record());
    std::size_t number = 0;
    const std::string edited = edited_record(events, GetParam(), number);
    ASSERT_NE(number, 0u);
    const Record record = record_of(edited);
    expect_stopped_at(check_game(record_of(played_record()), record), record, number, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Events, AnEditedEventAlone, testing::ValuesIn(kEventEdits), kind_name);

// Watching the record with a call edited: the record's events drive the
// rules, and watching stops with status 1 at the edited line, before the
// edited call reaches the screen (an edited box is never shown).
class AnEditedCall : public testing::TestWithParam<Edit> {};

TEST_P(AnEditedCall, StopsWatchingThere) {
    std::size_t number = 0;
    const std::string edited = edited_record(played_record(), GetParam(), number);
    ASSERT_NE(number, 0u);
    const Record record = record_of(edited);
    WoundPlatform desktop;
    BuiltinFont font;
    GameUnderWatch under_watch(desktop, font, placeholder_pictures(), record, nullptr);
    const auto difference = under_watch.watched().open();
    ASSERT_TRUE(difference.has_value());
    EXPECT_EQ(difference->text(), difference_line(number, GetParam()));
    EXPECT_EQ(under_watch.check().lines_checked(), index_of(record, number));
    // The record is played and checked before anything shows: refused, it
    // showed no frame and no box, the game's own neither.
    EXPECT_EQ(desktop.presents, 0);
    EXPECT_TRUE(desktop.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Calls, AnEditedCall, testing::ValuesIn(kCallEdits), kind_name);

}  // namespace
}  // namespace bomo
