#include "app/record_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/file_names.h"
#include "app/run_game.h"
#include "record/record_writer.h"
#include "scene/palette_picture.h"
#include "scene/text_renderer.h"
#include "tests/support/scoped_env.h"
#include "tests/support/wound_platform.h"

namespace bomo {
namespace {

using namespace std::chrono_literals;
using Kind = GameEvent::Kind;
using test_support::at_ms;
using test_support::ScopedEnv;
using test_support::WoundPlatform;

// A directory of its own for one test, removed with everything in it.
class ScratchDir {
  public:
    ScratchDir()
        : path_(std::filesystem::temp_directory_path() /
                ("bomo-record-test-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() { std::filesystem::remove_all(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game with walking, strikes (one with shift held) and the defeat at its
// end: every kind of line the record has.
std::deque<WoundPlatform::Scripted> keys() {
    return {
        {at_ms(100), {Kind::key_down, 39, 0}}, {at_ms(120), {Kind::key_down, 39, 0}},
        {at_ms(900), {Kind::key_up, 39, 0}},   {at_ms(1000), {Kind::key_down, 90, 0}},
        {at_ms(1100), {Kind::key_up, 90, 0}},  {at_ms(1400), {Kind::key_down, 88, 1}},
        {at_ms(1500), {Kind::key_up, 88, 1}},  {at_ms(1600), {Kind::key_down, 37, 0}},
        {at_ms(2600), {Kind::key_up, 37, 0}},
    };
}

// A desktop that notes, each time the game asks for an event (between
// handlers), the record as it stands then.
struct NotingDesktop {
    explicit NotingDesktop(std::function<std::string()> record) : window(keys()) {
        window.on_next_event = [this, record = std::move(record)] { seen.push_back(record()); };
    }
    NotingDesktop(const NotingDesktop&) = delete;
    NotingDesktop& operator=(const NotingDesktop&) = delete;

    WoundPlatform window;
    std::vector<std::string> seen;
};

// Where two records part: the first line that differs, with its number;
// nothing when they are the same.
std::string first_difference(const std::string& file, const std::string& memory) {
    std::istringstream f(file);
    std::istringstream m(memory);
    std::string in_file;
    std::string in_memory;
    for (int number = 1;; ++number) {
        const bool more_in_file = static_cast<bool>(std::getline(f, in_file));
        const bool more_in_memory = static_cast<bool>(std::getline(m, in_memory));
        if (!more_in_file && !more_in_memory) {
            return file == memory ? "" : "the same lines, other line ends";
        }
        if (!more_in_file || !more_in_memory || in_file != in_memory) {
            return "line " + std::to_string(number) + ": the file has \"" +
                   (more_in_file ? in_file : "(its end)") + "\", the memory \"" +
                   (more_in_memory ? in_memory : "(its end)") + "\"";
        }
    }
}

std::vector<std::string> lines_starting(const std::string& text, const std::string& verb) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(verb, 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// The game played with BOMO_TRACE naming a file, and the same game with its
// record kept in memory: the file holds the same record, byte for byte, and
// after every handler it held all of the record so far.
TEST(RecordFile, HoldsTheSameRecordAsMemoryAfterEveryHandler) {
    BuiltinFont font;

    StringRecordOut memory;
    NotingDesktop in_memory([&] { return memory.text(); });
    ASSERT_EQ(run_game(in_memory.window, font, decode_gif, &memory), 0);
    const std::string& record = memory.text();
    // A record worth comparing: every kind of line is in it.
    for (const char* verb : {"tick", "down 39 0", "up 39 0", "down 88 1", "up 88 1", "move hito ",
                             "picture hito ", "picture bomo ", "text 0 0 SCORE 0"}) {
        EXPECT_FALSE(lines_starting(record, verb).empty()) << verb;
    }
    EXPECT_EQ(lines_starting(record, "message"),
              std::vector<std::string>{"message GAME OVER|SCORE 0"});
    ASSERT_TRUE(record.ends_with("\nend\n"));

    ScratchDir dir;
    const auto path = dir.path() / "record.txt";
    ScopedEnv recorded("BOMO_TRACE", path.c_str());
    NotingDesktop on_file([&] { return read_file(path); });
    ASSERT_EQ(run_game(on_file.window, font, decode_gif), 0);
    EXPECT_EQ(first_difference(read_file(path), record), "");
    // Between handlers the file already held what the memory held.
    ASSERT_EQ(on_file.seen.size(), in_memory.seen.size());
    for (std::size_t i = 0; i < on_file.seen.size(); ++i) {
        ASSERT_EQ(first_difference(on_file.seen[i], in_memory.seen[i]), "")
            << "when the game asked for event " << i + 1;
    }
}

struct NoFileCase {
    const char* what;
    // Unset, empty, or a path in a scratch directory.
    std::optional<std::string> variable;
    bool says_why;
};

void PrintTo(const NoFileCase& c, std::ostream* out) {
    *out << c.what;
}

class NoTraceFile : public testing::TestWithParam<NoFileCase> {};

// Without a file to write to the game plays on with no record; only a path
// that cannot be written is worth a line on stderr.
TEST_P(NoTraceFile, PlaysWithoutATrace) {
    const NoFileCase& c = GetParam();
    ScratchDir dir;
    std::optional<std::string> value = c.variable;
    if (value && !value->empty()) {
        value = (dir.path() / *value).string();
    }
    ScopedEnv recorded("BOMO_TRACE", value ? value->c_str() : nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(open_record_file(), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    if (c.says_why) {
        EXPECT_NE(said.find("cannot write the record to \"" + *value + "\""), std::string::npos)
            << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    } else {
        EXPECT_EQ(said, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoTraceFile,
    testing::Values(NoFileCase{"unset", std::nullopt, false}, NoFileCase{"empty", "", false},
                    NoFileCase{"in a missing directory", "missing/record.txt", true},
                    NoFileCase{"a directory", ".", true}));

// A file that takes no more (a full disk): the first failed flush is said in
// one line, with the file and the reason, and nothing more is tried or said.
TEST(RecordFile, AFailedWriteIsSaidOnceAndTheGamePlaysOn) {
    ScopedEnv recorded("BOMO_TRACE", "/dev/full");
    auto file = open_record_file();
    ASSERT_NE(file, nullptr);
    testing::internal::CaptureStderr();
    file->write("tick\n");
    file->flush();
    for (int i = 0; i < 1000; ++i) {
        file->write(std::string(100, 'x') + "\n");
        file->flush();
    }
    file.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "bomo: cannot write the record to \"/dev/full\" (No space left on device); playing "
              "on without a record\n");
}

// --record names the file; BOMO_TRACE only when there is no --record.
TEST(RecordFile, RecordWinsOverTheVariable) {
    ScratchDir dir;
    const auto from_variable = dir.path() / "variable.txt";
    const auto from_option = dir.path() / "option.txt";
    ScopedEnv recorded("BOMO_TRACE", from_variable.c_str());
    {
        auto file = open_record_file(from_option.string());
        ASSERT_NE(file, nullptr);
        file->write("tick\n");
    }
    EXPECT_EQ(read_file(from_option), "tick\n");
    EXPECT_FALSE(std::filesystem::exists(from_variable));
    EXPECT_NE(open_record_file(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(from_variable));
}

// File names reach the wide functions of Windows whole, in any script.
TEST(FileNames, Utf8AndUtf16RoundTrip) {
    for (const std::string name : {"Z:\\tmp\\日本語\\record.txt", "Élève/record.txt",
                                   "\xF0\x9F\x8E\xAE game.txt", "plain.txt"}) {
        EXPECT_EQ(utf8_of(utf16_of(name)), name);
    }
    EXPECT_EQ(utf16_of("日本"), (std::u16string{0x65E5, 0x672C}));
    EXPECT_EQ(utf16_of("\xF0\x9F\x8E\xAE"), (std::u16string{0xD83C, 0xDFAE}));
    EXPECT_EQ(utf16_of("a\xFF"
                       "b"),
              (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(utf8_of(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace bomo
