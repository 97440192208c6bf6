/*
 * Compares the text a watched game writes with a Record. write gathers the text into whole lines,
 * and check matches each one against the record's next line. next_ moves on only on an exact
 * match. A mismatch keeps a RecordDifference and throws RecordMismatch, and a line past the
 * record's end throws RecordRunOut. rewind resets the position, and unreached reports the first
 * line never matched. TeeRecordOut sends the same text to an optional first record and always to a
 * second.
 */
#include "record/record_check.h"

#include <algorithm>

#include "record/record_lines.h"

namespace bomo {

std::string RecordDifference::text() const {
    // A record's line may hold anything: it is shown as printable ASCII, cut
    // short, so that it can go to a terminal or a box as it is.
    return "the record differs from the game at line " + std::to_string(line) +
           ": the record has \"" + shown_line(recorded, 80) + "\", the game \"" +
           shown_line(played, 80) + "\"";
}

RecordCheck::RecordCheck(const Record& record) : record_(record) {
    // Calls are compared only when the record holds at least one line that is not an event.
    checks_calls_ = false;
    for (const RecordLine& line : record_.lines) {
        checks_calls_ = checks_calls_ || !line.event;
    }
}

void RecordCheck::write(std::string_view text) {
    pending_.append(text);
    // Text may come in pieces; a line without its '\n' waits in pending_ until the rest arrives.
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        check(line);
    }
}

void RecordCheck::check(std::string_view line) {
    if (line.starts_with('#')) {
        return;
    }
    // In a record of events alone, any played line that is not an exact event line, calls
    // included, is passed over.
    if (!checks_calls_ && !read_event_line(line)) {
        return;
    }
    if (next_ == record_.lines.size()) {
        throw RecordRunOut{};
    }
    const RecordLine& recorded = record_.lines[next_];
    // The difference is stored before the throw, so whoever catches it can read difference().
    if (recorded.text != line) {
        difference_ = RecordDifference{recorded.number, recorded.text, std::string(line)};
        throw RecordMismatch{};
    }
    ++next_;
}

void RecordCheck::rewind(std::size_t lines) {
    pending_.clear();
    difference_.reset();
    // Clamped, so next_ never passes the record's end. A partial line written before the rewind is
    // dropped with pending_.
    next_ = std::min(lines, record_.lines.size());
}

std::optional<RecordDifference> RecordCheck::unreached() const {
    if (next_ == record_.lines.size()) {
        return std::nullopt;
    }
    const RecordLine& recorded = record_.lines[next_];
    return RecordDifference{recorded.number, recorded.text, "(nothing: it has ended)"};
}

void TeeRecordOut::write(std::string_view text) {
    if (first_ != nullptr) {
        first_->write(text);
    }
    second_.write(text);
}

void TeeRecordOut::flush() {
    if (first_ != nullptr) {
        first_->flush();
    }
    second_.flush();
}

}  // namespace bomo
