// The record reader, given any bytes: a record file, a dropped file or a
// pasted text may hold anything.
//   What holds: a record that reads is written back byte for byte (its
// first line, every line as read; comments and CR LF line ends are the only
// things a reader leaves out), every event line is exactly the line the
// writer writes for its event, and reading what was written back gives the
// same record. A refusal is one line of printable ASCII, whatever the file
// held.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "record/record.h"
#include "record/record_lines.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace bomo;

// Whether the text is in the form a record's writer gives: its first line,
// then lines ending in LF, with no other comment and no CR.
bool as_written(std::string_view text) {
    if (!text.starts_with(kRecordHeader) || text.find('\r') != std::string_view::npos) {
        return false;
    }
    text.remove_prefix(kRecordHeader.size());
    while (!text.empty()) {
        if (text.starts_with('#')) {
            return false;
        }
        text.remove_prefix(text.find('\n') + 1);
    }
    return true;
}

void check_lines_as_written(const Record& record) {
    for (const RecordLine& line : record.lines) {
        FUZZ_REQUIRE(!line.text.starts_with('#'), line.text);
        FUZZ_REQUIRE(line.text.find_first_of("\r\n") == std::string::npos, line.text);
        if (line.event) {
            const auto written = event_line(*line.event);
            FUZZ_REQUIRE(written.has_value(), line.text);
            FUZZ_REQUIRE(*written == line.text, line.text);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = read_record(bytes);
    if (const auto* refused = std::get_if<RecordError>(&read)) {
        FUZZ_REQUIRE(!refused->reason.empty());
        FUZZ_REQUIRE(fuzz::printable_ascii(refused->text(), 200), refused->text());
        // The line named is one of the file's (or 0, the whole file).
        FUZZ_REQUIRE(refused->line <=
                     static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
        return 0;
    }
    const Record& record = std::get<Record>(read);
    FUZZ_REQUIRE(size <= kRecordSizeLimit);
    FUZZ_REQUIRE(!record_events(record).empty());
    check_lines_as_written(record);

    const std::string written = record_text(record);
    if (as_written(bytes)) {
        FUZZ_REQUIRE(written == bytes, "written back differently");
    }
    auto again = read_record(written);
    FUZZ_REQUIRE(std::holds_alternative<Record>(again), "what was written back does not read");
    const Record& reread = std::get<Record>(again);
    FUZZ_REQUIRE(reread.lines.size() == record.lines.size());
    for (std::size_t i = 0; i < record.lines.size(); ++i) {
        FUZZ_REQUIRE(reread.lines[i].text == record.lines[i].text, record.lines[i].text);
        FUZZ_REQUIRE(reread.lines[i].event == record.lines[i].event, record.lines[i].text);
    }
    FUZZ_REQUIRE(record_text(reread) == written);
    return 0;
}
