#pragma once

#include <cstdio>
#include <memory>
#include <string_view>

#include "trace.h"

namespace bomo {

// A record written to a file as it grows.
class FileTraceOut final : public TraceOut {
  public:
    explicit FileTraceOut(std::FILE* file) : file_(file) {}
    ~FileTraceOut() override;
    FileTraceOut(const FileTraceOut&) = delete;
    FileTraceOut& operator=(const FileTraceOut&) = delete;

    void write(std::string_view text) override;
    void flush() override;

  private:
    std::FILE* file_;
};

// The file named by BOMO_TRACE, opened for writing; nothing when the
// variable is unset or empty. A path that cannot be written gets one line on
// stderr, and the game runs on without a trace.
std::unique_ptr<FileTraceOut> open_trace_file();

}  // namespace bomo
