#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "record/record.h"
#include "record/record_writer.h"

namespace bomo {

// Thrown out of the rules when what they do parts from the record.
struct RecordMismatch {};
// Thrown out of the rules when they go on past the record's last line.
struct RecordRunOut {};

// Where a game watched from a record parts from it.
struct RecordDifference {
    std::size_t line = 0;  // in the record's file
    std::string recorded;
    std::string played;
    // One line: "the record differs from the game at line 12: ...".
    std::string text() const;
};

// The record of a game watched from a record, compared line by line with the
// record as it is written: every event and every call of the rules must be
// the record's next line. At the first difference it keeps where, and throws
// RecordMismatch; past the record's last line it throws RecordRunOut.
// Comment lines (the record's first line) are left out on both sides.
class RecordCheck final : public RecordOut {
  public:
    // A record of events alone (a link's, say: the calls follow from them)
    // has only its events compared; the rules' calls pass.
    explicit RecordCheck(const Record& record);

    void write(std::string_view text) override;

    const std::optional<RecordDifference>& difference() const { return difference_; }
    // The record's lines compared so far.
    std::size_t lines_checked() const { return next_; }
    // Goes back (or on) to the point where `lines` of the record have been
    // compared, with no difference: a game watched again from there.
    void rewind(std::size_t lines);
    // Once the game has stopped: the record's first line that it never
    // reached, as a difference (nothing when every line was reached).
    std::optional<RecordDifference> unreached() const;

  private:
    void check(std::string_view line);

    const Record& record_;
    std::string pending_;
    std::size_t next_ = 0;
    std::optional<RecordDifference> difference_;
    bool checks_calls_ = true;
};

// Writes to two records at once: a file, say, then a check.
class TeeRecordOut final : public RecordOut {
  public:
    TeeRecordOut(RecordOut* first, RecordOut& second) : first_(first), second_(second) {}
    void write(std::string_view text) override;
    void flush() override;

  private:
    RecordOut* first_;
    RecordOut& second_;
};

}  // namespace bomo
