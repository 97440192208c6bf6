// The link code of a game (bomo.html#watch=CODE) read and made in C++: the
// codes the page made (tests/fixtures/links, made by web_link.js) give back
// their records' events exactly, a game goes through a link and back, and
// a damaged link is refused with the page's own line.
#include "record/link_code.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/watch_game.h"
#include "record/record.h"
#include "record/zlib_deflate.h"

namespace bomo {
namespace {

// Reads the named file from the BOMO_LINK_FIXTURES directory in binary. A file that cannot be
// opened fails the test and yields an empty string.
std::string fixture(const std::string& name) {
    std::ifstream file(std::string(BOMO_LINK_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each .code file holds the code followed by one newline, which is stripped so the code can be
// compared byte for byte.
std::string fixture_code(const std::string& name) {
    std::string code = fixture(name + ".code");
    EXPECT_TRUE(code.ends_with('\n')) << name;
    code.pop_back();
    return code;
}

// A record that fails to read fails the test, and std::get then throws, which ends the test.
std::vector<GameEvent> fixture_events(const std::string& name) {
    auto read = read_record(fixture(name + ".record"));
    EXPECT_TRUE(std::holds_alternative<Record>(read)) << name;
    return record_events(std::get<Record>(read));
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// On a refusal, returns no events after logging the failure, so any comparison with expected
// events fails as well.
std::vector<GameEvent> decoded(std::string_view code) {
    ZlibDeflate deflate;
    auto result = decode_link(code, deflate);
    if (auto* error = std::get_if<LinkError>(&result)) {
        ADD_FAILURE() << "refused: " << error->text();
        return {};
    }
    return std::get<std::vector<GameEvent>>(result);
}

// "(decoded)" is returned when the code is accepted; it differs from every expected refusal line,
// so an accepted code fails its check.
std::string refusal(std::string_view code) {
    ZlibDeflate deflate;
    auto result = decode_link(code, deflate);
    if (auto* error = std::get_if<LinkError>(&result)) {
        return error->text();
    }
    return "(decoded)";
}

// A stored link of packed bytes, their check sum added.
std::string stored_link(std::vector<std::uint8_t> packed) {
    // The CRC covers the packed bytes only and is appended most significant byte first: 0xD202EF8D
    // becomes D2 02 EF 8D. The format byte goes in front afterwards and is left out of the sum.
    const std::uint32_t crc = crc32(packed);
    for (int shift = 24; shift >= 0; shift -= 8) {
        packed.push_back(static_cast<std::uint8_t>((crc >> shift) & 255));
    }
    packed.insert(packed.begin(), kLinkFormatStored);
    return base64url(packed);
}

// Puts a format byte in front of a body with no check sum, so a test can craft a body of any
// shape.
std::string with_format(std::uint8_t format, std::vector<std::uint8_t> body) {
    body.insert(body.begin(), format);
    return base64url(body);
}

// format is the expected first byte of the decoded code, and ticks is the number of tick events in
// the matching record.
struct Fixture {
    const char* name;
    std::uint8_t format;
    std::size_t ticks;
};
// One fixture of each format: the short game stored, the long one deflated.
constexpr Fixture kFixtures[] = {{"short", kLinkFormatStored, 245},
                                 {"long", kLinkFormatDeflated, 2645}};

TEST(LinkCodeTest, ThePagesCodesGiveTheirRecordsEvents) {
    for (const Fixture& f : kFixtures) {
        const std::string code = fixture_code(f.name);
        // The code is decoded by hand here only to check its format byte before the full decode.
        const auto bytes = std::get<std::vector<std::uint8_t>>(from_base64url(code));
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], f.format) << f.name;
        const auto events = fixture_events(f.name);
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(events.begin(), events.end(), GameEvent::tick())),
            f.ticks)
            << f.name;
        EXPECT_EQ(decoded(code), events) << f.name;
    }
}

TEST(LinkCodeTest, TheLongGameHoldsKeysOfNoPlayAndShiftedKeys) {
    // The bytes 8 and 9 of the code: a key with its number and mask.
    const auto events = fixture_events("long");
    for (const GameEvent& event :
         {GameEvent::down(39, 1), GameEvent::up(39, 1), GameEvent::down(13, 0),
          GameEvent::up(65, 0), GameEvent::down(16, 1), GameEvent::up(16, 0)}) {
        EXPECT_NE(std::find(events.begin(), events.end(), event), events.end())
            << event.key_code << " " << event.shift;
    }
}

TEST(LinkCodeTest, AGameGoesThroughALinkAndBack) {
    ZlibDeflate deflate;
    // Besides the fixtures, the games cover a single tick, the extreme int16 key codes and masks,
    // and 20000 ticks, whose count needs a three-byte varint.
    const std::vector<std::vector<GameEvent>> games{
        fixture_events("short"),
        fixture_events("long"),
        {GameEvent::tick()},
        {GameEvent::down(-32768, 32767), GameEvent::up(32767, -32768), GameEvent::tick()},
        std::vector<GameEvent>(20000, GameEvent::tick()),
    };
    for (const auto& events : games) {
        const std::string code = encode_link(events, deflate);
        EXPECT_EQ(decoded(code), events) << code;
    }
    // A stored code is the page's own, byte for byte. (Deflated, the
    // bytes may differ from the browser's deflate, and still read back.)
    EXPECT_EQ(encode_link(fixture_events("short"), deflate), fixture_code("short"));
}

// An empty input gives a CRC of 0.
TEST(LinkCodeTest, CrcIsTheUsualOne) {
    // The check value of CRC-32 (zip's and PNG's) for "123456789".
    EXPECT_EQ(crc32(bytes_of("123456789")), 0xCBF43926U);
    EXPECT_EQ(crc32({}), 0U);
}

TEST(LinkCodeTest, Base64urlIsBase64WithItsOwnTwoCharactersAndNoPadding) {
    // The examples of RFC 4648, section 10, without their '='.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, code] : cases) {
        EXPECT_EQ(base64url(bytes_of(plain)), code);
        EXPECT_EQ(std::get<std::vector<std::uint8_t>>(from_base64url(code)), bytes_of(plain));
    }
    // 62 and 63 are '-' and '_' (where base64 has '+' and '/').
    const std::vector<std::uint8_t> high{0xFB, 0xFF};
    EXPECT_EQ(base64url(high), "-_8");
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(from_base64url("-_8")), high);
}

TEST(LinkCodeTest, PackingIsTicksBeforeEachKeyAndOneByteForTheKeysOfPlay) {
    struct Case {
        std::vector<GameEvent> events;
        std::vector<std::uint8_t> bytes;  // without the check sum
    };
    const GameEvent t = GameEvent::tick();
    // Counts are little-endian varints of seven bits with 0x80 marking more to come: 20000 is 32 +
    // 28 x 128 + 1 x 16384, which gives 0xA0, 0x9C, 0x01. A tick count comes before each key
    // event, and a final count closes the game. Zig-zag doubles a key or mask that is zero or
    // more: 39 gives 78, 300 gives 600, written 0xD8 0x04. A negative number n becomes -2n - 1, so
    // -1 is 1 and -32768 is 65535, written FF FF 03.
    const std::vector<Case> cases{
        {{}, {0}},
        {std::vector<GameEvent>(127, t), {127}},
        {std::vector<GameEvent>(128, t), {0x80, 0x01}},
        {std::vector<GameEvent>(20000, t), {0xA0, 0x9C, 0x01}},
        // ←, →, X, Z: 2 x their place, + 1 for a release.
        {{t, t, t, GameEvent::down(39, 0)}, {3, 2, 0}},
        {{GameEvent::down(37, 0), GameEvent::up(37, 0), GameEvent::up(39, 0),
          GameEvent::down(88, 0), GameEvent::up(88, 0), GameEvent::down(90, 0),
          GameEvent::up(90, 0), t},
         {0, 0, 0, 1, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 1}},
        // With Shift, or another key: 8 (down) or 9 (up), the zig-zag number and mask.
        {{GameEvent::down(39, 1)}, {0, 8, 78, 2, 0}},
        {{GameEvent::up(13, 1)}, {0, 9, 26, 2, 0}},
        {{GameEvent::down(300, 0)}, {0, 8, 0xD8, 0x04, 0, 0}},
        {{GameEvent::down(-1, -32768)}, {0, 8, 1, 0xFF, 0xFF, 0x03, 0}},
        // A close is no event of a link.
        {{t, GameEvent::close(), t}, {2}},
    };
    for (const Case& c : cases) {
        // pack_events is expected to append the check sum but no format byte.
        auto expected = c.bytes;
        const std::uint32_t crc = crc32(expected);
        for (int shift = 24; shift >= 0; shift -= 8) {
            expected.push_back(static_cast<std::uint8_t>((crc >> shift) & 255));
        }
        EXPECT_EQ(pack_events(c.events), expected) << c.events.size();
    }
}

TEST(LinkCodeTest, ADamagedLinkIsRefusedWithOneLine) {
    const std::string short_code = fixture_code("short");
    const std::string long_code = fixture_code("long");
    const auto long_bytes = std::get<std::vector<std::uint8_t>>(from_base64url(long_code));
    std::string changed = short_code;
    // Swapping one character for another, A for B or back, leaves a valid code whose sum no longer
    // matches.
    changed[8] = changed[8] == 'A' ? 'B' : 'A';
    auto cut = long_bytes;
    // Halving the bytes of the deflated code breaks its stream; the single zero added to followed
    // leaves bytes after the stream.
    cut.resize(cut.size() / 2);
    auto followed = long_bytes;
    followed.push_back(0);
    ZlibDeflate zlib;
    // 4 MiB and a byte of packed data that deflates to a few kilobytes.
    const std::string bomb =
        with_format(kLinkFormatDeflated, zlib.deflate(std::vector<std::uint8_t>((4 << 20) + 1)));
    const std::string crc_mismatch =
        "it has been changed or cut short (its check sum does not match)";
    const std::string broken = "it has been changed or cut short (its packed data is broken)";

    // '$', '+' and '=' are refused, as is a full address, which decode_link does not strip. Five
    // characters are refused for their length, because a single leftover base64 character cannot
    // hold a whole byte. Four bytes after a stored format byte are refused as cut short. Only
    // kinds 0 to 9 are known, so 10 and 255 are refused. A varint of five continued bytes is
    // refused as too long. A count of 0xCA 0x99 0x33 is 74 + 25 x 128 + 51 x 16384 = 838858 ticks.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(1000001, 'A'), "it is far too long (1000001 characters) to be a game's"},
        {"AQ$A", "it holds characters that no link of a game has"},
        {"AQ+A", "it holds characters that no link of a game has"},
        {"AQA=", "it holds characters that no link of a game has"},
        {"http://127.0.0.1/bomo.html#watch=AQ", "it holds characters that no link of a game has"},
        {short_code.substr(0, 5), "it has been changed or cut short (its length is wrong)"},
        {"", "it is empty"},
        {with_format(3, {0, 1, 2, 3, 4}), "it is not a link of this version of BOMO"},
        {with_format(0, {}), "it is not a link of this version of BOMO"},
        {with_format(kLinkFormatStored, {0, 0, 0, 0}), "it is cut short"},
        {changed, crc_mismatch},
        {short_code.substr(0, short_code.size() - 2), crc_mismatch},
        {with_format(kLinkFormatDeflated, {}), broken},
        {with_format(kLinkFormatDeflated, {0xFF, 0xFF, 0xFF}), broken},
        {base64url(cut), broken},
        {base64url(followed), broken},
        {bomb, "its game is longer than any game a link holds (more than 4 MB packed)"},
        {stored_link({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}), "a number in it is too long"},
        {stored_link({0x80}), "it is cut short"},
        {stored_link({0, 8}), "it is cut short"},
        {stored_link({0, 8, 0x80}), "it is cut short"},
        {stored_link({0, 9, 78}), "it is cut short"},
        // 32768 and -32769 as zig-zag varints: 65536 and 65537.
        {stored_link({0, 8, 0x80, 0x80, 0x04, 0, 0}), "a key in it is out of range"},
        {stored_link({0, 9, 0, 0x81, 0x80, 0x04, 0}), "a key in it is out of range"},
        {stored_link({0, 10, 0}), "it holds an unknown kind of event"},
        {stored_link({0, 255, 0}), "it holds an unknown kind of event"},
        // No events at all: a varint of no ticks and the check sum of that
        // byte (0xD202EF8D), as once shared of a game never started.
        {"AQDSAu-N", "it holds no game"},
        {stored_link({0}), "it holds no game"},
        // 838858 ticks: 16 + 5 x 838858 bytes of record, past 4 MiB.
        {stored_link({0xCA, 0x99, 0x33}),
         "its game is longer than any game a link holds (more than 4 MB of events)"},
        {stored_link({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
         "its game is longer than any game a link holds (more than 4 MB of events)"},
    };
    for (const auto& [code, line] : cases) {
        // Only the first 60 characters are printed, so the 1000001-character case stays readable.
        EXPECT_EQ(refusal(code), line) << code.substr(0, 60);
    }
    // One tick fewer comes to 4 MiB less a byte, and is a game.
    EXPECT_EQ(decoded(stored_link({0xC9, 0x99, 0x33})).size(), 838857u);
}

TEST(LinkCodeTest, InflatingStopsOnceItPassesItsLimit) {
    ZlibDeflate zlib;
    const auto zeros = zlib.deflate(std::vector<std::uint8_t>(16 << 20));
    // With a limit of 1000, inflating stops at 1001 bytes, one past the limit, so a caller can
    // tell that the limit was passed.
    const auto inflated = zlib.inflate(zeros, 1000);
    ASSERT_TRUE(inflated);
    EXPECT_EQ(inflated->size(), 1001u);
    // A limit equal to the output length, 9 bytes, still gives the whole text, so the limit itself
    // is allowed.
    const auto whole = zlib.inflate(zlib.deflate(bytes_of("tick tick")), 9);
    ASSERT_TRUE(whole);
    EXPECT_EQ(*whole, bytes_of("tick tick"));
}

TEST(LinkCodeTest, TheCodeOfAPagesAddressOrABareCode) {
    // The text after "#watch=" is taken as it is, even when empty or holding characters no code
    // has. A bare name made only of code characters counts as a code, while names with '.' or '/'
    // and empty text give no code.
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"http://127.0.0.1/bomo.html#watch=AQID", "AQID"},
        {"bomo.html#watch=", ""},
        {"#watch=x$y", "x$y"},
        {"AQID-_", "AQID-_"},
        {"record.txt", std::nullopt},
        {"records/game", std::nullopt},
        {"", std::nullopt},
        {"http://127.0.0.1/bomo.html", std::nullopt},
    };
    for (const auto& [text, code] : cases) {
        EXPECT_EQ(link_code_of(text), code) << text;
    }
}

TEST(LinkCodeTest, TheDesktopWatchesALinkWhereNoFileHasItsName) {
    const std::string code = fixture_code("long");
    // Both a full page address and a bare code are read as the long game.
    for (const std::string& name : {"http://127.0.0.1/bomo.html#watch=" + code, code}) {
        auto read = read_record_file(name);
        ASSERT_TRUE(std::holds_alternative<Record>(read)) << std::get<std::string>(read);
        EXPECT_EQ(record_events(std::get<Record>(read)), fixture_events("long"));
    }
    // A name that could be a code, such as "no-such-record", gets both the file error and the link
    // refusal. A name with '/' and '.' gets only the file error.
    const std::pair<std::string, std::string> refused[] = {
        {"http://127.0.0.1/bomo.html#watch=", "the link cannot be watched: it is empty"},
        {"bomo.html#watch=" + code.substr(0, 40),
         "the link cannot be watched: it has been changed or cut short (its packed data is "
         "broken)"},
        {"no-such-record",
         "cannot read the record \"no-such-record\" (No such file or directory), nor watched as "
         "a link: it is not a link of this version of BOMO"},
        {"no/such/record.txt",
         "cannot read the record \"no/such/record.txt\" (No such file or directory)"},
    };
    for (const auto& [name, line] : refused) {
        auto read = read_record_file(name);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << name;
        EXPECT_EQ(std::get<std::string>(read), line);
    }
}

TEST(LinkCodeTest, ALinkOrRecordRefusedIsToldInThePlayersLanguage) {
    // Words for a Japanese locale change the wording of the refusals, while the system's file
    // error text stays as it is.
    const Words japanese = Words::for_locale("ja_JP.UTF-8");
    const std::string code = fixture_code("long");
    const std::pair<std::string, std::string> refused[] = {
        {"http://127.0.0.1/bomo.html#watch=", "リンクを再生できません: 空です"},
        {"bomo.html#watch=" + code.substr(0, 40),
         "リンクを再生できません: 書き換えられたか途中で切れています（圧縮データが壊れています）"},
        {"no-such-record",
         "記録「no-such-record」を読めません（No such file or "
         "directory）。リンクとしても再生できませ"
         "ん: この版の BOMO のリンクではありません"},
        {"no/such/record.txt",
         "記録「no/such/record.txt」を読めません（No such file or directory）"},
    };
    for (const auto& [name, line] : refused) {
        auto read = read_record_file(name, japanese);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << name;
        EXPECT_EQ(std::get<std::string>(read), line);
    }
    // A record's refusal names its line in either language; English is
    // the line as ever.
    const auto error = std::get<RecordError>(read_record("# BOMO record 1\ntick\nup 1\n"));
    EXPECT_EQ(error.text(),
              "line 3: unknown event line 'up 1' (expected 'up CODE SHIFT' with "
              "whole numbers)");
    EXPECT_EQ(
        error.text_in(japanese.language()),
        "3 行目: 知らないイベントの行 'up 1' です（整数を使った 'up CODE SHIFT' のはずです）");
    const auto empty = std::get<RecordError>(read_record(""));
    EXPECT_EQ(empty.text_in(japanese.language()), "空のファイルで、記録ではありません");
}

}  // namespace
}  // namespace bomo
