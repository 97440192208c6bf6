/*
 * Checks the version record the game's packaging is built from: the constants in the
 * version_record namespace, and the files made from them under BOMO_MADE_DIR, which are the
 * Windows resource script, the desktop entry and the metainfo file. The constant tests compare
 * fixed values and the string table's order directly. The file tests read a made file and strip
 * leading blanks from each line with lines_of. They then either look for wanted lines in order
 * with holds_in_order or count exact matches. Expected lines are built from the same constants, so
 * the Japanese comment and the English instruction must reach each file unchanged.
 */
#include <bomo_version_record.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bomo {
namespace {

namespace vr = version_record;

// The Japanese comment, spelled out here rather than taken from vr::Comments, so that a change to
// the constant shows up as a failure; each made file must hold it verbatim.
constexpr std::string_view japanese_comment =
    "木人形の鼻を叩いて右端に追い込んでください。「←」「→」で左右に移動「ｚ」でパンチ「ｘ」でキッ"
    "ク";

// Returns the whole file BOMO_MADE_DIR/name as bytes. EXPECT_TRUE is used instead of ASSERT_TRUE
// because gtest's ASSERT macros only work in functions returning void; if the file cannot be
// opened, the test is marked failed and the text returned is empty, so the later checks fail as
// well.
std::string read_made_file(const std::string& name) {
    std::ifstream in(std::string(BOMO_MADE_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << name;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits the text at newlines and drops each line's leading spaces and tabs, so the checks do not
// depend on how the generator indents. A line of only blanks becomes an empty string rather than
// being skipped.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(" \t");
        lines.push_back(start == std::string::npos ? "" : line.substr(start));
    }
    return lines;
}

// True when `lines`, leading blanks dropped, hold `wanted` in this order, each a whole line.
::testing::AssertionResult holds_in_order(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& wanted) {
    // at moves past each match, so every wanted line must come after the previous one, with any
    // other lines allowed between them. For wanted {A, B} and lines {B, A, B}, A is found at index
    // 1 and B at index 2, which passes; lines {B, A} fail at B.
    auto at = lines.begin();
    for (const std::string& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) {
            return ::testing::AssertionFailure() << "missing or out of order: " << line;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST(VersionRecordTest, FixedPartAndTranslation) {
    EXPECT_EQ(vr::file_version, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(vr::product_version, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(vr::file_flags, 0u);
    EXPECT_EQ(vr::file_os, 4u);
    EXPECT_EQ(vr::file_type, 1u);
    // string_table is the two translation values below written as four hex digits each, 0x0411
    // then 0x04B0, giving "041104B0"; checking all three keeps them in step.
    EXPECT_EQ(vr::string_table, "041104B0");
    EXPECT_EQ(vr::translation_language, 0x0411);
    EXPECT_EQ(vr::translation_code_page, 0x04B0);
}

TEST(VersionRecordTest, StringTableInItsOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> expected{
        {"Comments", japanese_comment}, {"ProductName", "BOMO"},  {"FileVersion", "1.00"},
        {"ProductVersion", "1.00"},     {"InternalName", "BOMO"}, {"OriginalFilename", "BOMO.exe"},
    };
    // ASSERT rather than EXPECT, so that when the counts differ the loop never indexes vr::strings
    // past its end.
    ASSERT_EQ(vr::strings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(vr::strings[i].name, expected[i].first);
        EXPECT_EQ(vr::strings[i].value, expected[i].second);
    }
    // The named constants must equal the entries in the table.
    EXPECT_EQ(vr::Comments, japanese_comment);
    EXPECT_EQ(vr::ProductName, "BOMO");
    EXPECT_EQ(vr::ProductVersion, "1.00");
}

TEST(VersionRecordTest, EnglishTextsSayWhatTheGameIs) {
    for (std::string_view part :
         {"wooden doll", "nose", "right edge", "arrows", "Z punches", "X kicks"}) {
        EXPECT_NE(vr::instruction.find(part), std::string_view::npos) << part;
    }
    EXPECT_FALSE(vr::summary.empty());
    // The empty check comes first because back() on an empty string_view is undefined.
    EXPECT_NE(vr::summary.back(), '.');  // a summary is a phrase, not a sentence
}

TEST(VersionRecordTest, ResourceScriptHoldsTheWholeRecord) {
    const std::vector<std::string> lines = lines_of(read_made_file("bomo.rc"));
    EXPECT_TRUE(
        holds_in_order(lines, {
                                  "#pragma code_page(65001)",
                                  "1 VERSIONINFO",
                                  "FILEVERSION 1,0,0,0",
                                  "PRODUCTVERSION 1,0,0,0",
                                  "FILEFLAGS 0",
                                  "FILEOS 4",
                                  "FILETYPE 1",
                                  "BLOCK \"StringFileInfo\"",
                                  "BLOCK \"041104B0\"",
                                  "VALUE \"Comments\", \"" + std::string(japanese_comment) + "\"",
                                  "VALUE \"ProductName\", \"BOMO\"",
                                  "VALUE \"FileVersion\", \"1.00\"",
                                  "VALUE \"ProductVersion\", \"1.00\"",
                                  "VALUE \"InternalName\", \"BOMO\"",
                                  "VALUE \"OriginalFilename\", \"BOMO.exe\"",
                                  "BLOCK \"VarFileInfo\"",
                                  "VALUE \"Translation\", 0x0411, 0x04B0",
                              }));
    // Equal counts of bare BEGIN and END lines are a coarse check that every block is closed; it
    // does not prove the blocks nest.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BEGIN"),
              std::count(lines.begin(), lines.end(), "END"));
}

TEST(VersionRecordTest, DesktopEntryCarriesBothInstructions) {
    const std::string app_id = BOMO_APP_ID;
    const std::vector<std::string> lines = lines_of(read_made_file(app_id + ".desktop"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "[Desktop Entry]");
    for (const std::string& line : {
             std::string("Type=Application"),
             std::string("Name=BOMO"),
             "Comment=" + std::string(vr::instruction),
             "Comment[ja]=" + std::string(japanese_comment),
             "Icon=" + app_id,
             std::string("Exec=bomo"),
             std::string("Terminal=false"),
             std::string("Categories=Game;ArcadeGame;"),
         }) {
        // Each line must appear exactly once, anywhere in the file. Order is not checked, but a
        // missing or duplicated key fails with the line printed.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    }
}

TEST(VersionRecordTest, MetainfoCarriesIdTextsReleaseAndBinary) {
    const std::string app_id = BOMO_APP_ID;
    const std::vector<std::string> lines = lines_of(read_made_file(app_id + ".metainfo.xml"));
    EXPECT_TRUE(holds_in_order(
        lines, {
                   "<id>" + app_id + "</id>",
                   "<metadata_license>CC0-1.0</metadata_license>",
                   "<project_license>MIT</project_license>",
                   "<name>BOMO</name>",
                   "<p>" + std::string(vr::instruction) + "</p>",
                   "<p xml:lang=\"ja\">" + std::string(japanese_comment) + "</p>",
                   "<launchable type=\"desktop-id\">" + app_id + ".desktop</launchable>",
                   "<binary>bomo</binary>",
               }));
    // rfind with position 0 can only match at the start, so this is a starts-with test; the
    // release date that follows is left unchecked.
    const bool has_release = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("<release version=\"1.00\" date=\"", 0) == 0;
    });
    EXPECT_TRUE(has_release);
}

}  // namespace
}  // namespace bomo
