/*
 * Writes the record to the file that BOMO_TRACE names. open_trace_file opens that file or returns
 * nothing, and the FileTraceOut it returns owns the handle: it writes each piece as given and
 * closes the file when it is destroyed.
 */
#include "trace_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace bomo {

FileTraceOut::~FileTraceOut() {
    std::fclose(file_);
}

void FileTraceOut::write(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file_);
}

void FileTraceOut::flush() {
    std::fflush(file_);
}

std::unique_ptr<FileTraceOut> open_trace_file() {
    const char* path = std::getenv("BOMO_TRACE");
    // An empty value counts as unset, so no file is opened.
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    // Binary: the record's lines end in a line feed on every platform.
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr,
                     "bomo: cannot write the trace to \"%s\" (%s); playing without a trace\n", path,
                     std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<FileTraceOut>(file);
}

}  // namespace bomo
