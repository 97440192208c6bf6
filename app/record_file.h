#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "record/record_writer.h"

namespace bomo {

// A record written to a file as it grows. Every write and flush is checked:
// at the first failure one line on stderr says which file and why, and the
// game plays on without a record.
class FileRecordOut final : public RecordOut {
  public:
    FileRecordOut(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
    ~FileRecordOut() override;
    FileRecordOut(const FileRecordOut&) = delete;
    FileRecordOut& operator=(const FileRecordOut&) = delete;

    void write(std::string_view text) override;
    void flush() override;

    // Whether a write has failed (nothing is written from then on).
    bool failed() const { return file_ == nullptr; }

  private:
    void give_up();

    std::FILE* file_;
    std::string name_;
};

// The file that the record goes to: `record_to` (from --record) when there is
// one, otherwise the file named by BOMO_TRACE; nothing when neither names a
// file. A file that cannot be opened gets one line on stderr, and the game
// runs on without a record.
std::unique_ptr<FileRecordOut> open_record_file(const std::optional<std::string>& record_to = {});

}  // namespace bomo
