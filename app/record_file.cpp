/*
 * Writes a game record to a file that FileRecordOut owns, and when the file fails it stops the
 * record, not the game. open_record_file takes the --record name, else BOMO_TRACE. Once give_up
 * has closed the file, write and flush do nothing, and the destructor reports a failed close.
 */
#include "app/record_file.h"

#include <cerrno>
#include <cstring>

#include "app/file_names.h"

namespace bomo {
namespace {

void say_cannot_write(const std::string& name, int error, const char* then) {
    std::fprintf(stderr, "bomo: cannot write the record to \"%s\" (%s); %s\n", name.c_str(),
                 std::strerror(error), then);
    std::fflush(stderr);
}

}  // namespace

FileRecordOut::~FileRecordOut() {
    if (file_ != nullptr && std::fclose(file_) != 0) {
        say_cannot_write(name_, errno, "its end is lost");
    }
}

void FileRecordOut::give_up() {
    // errno is set to 0 before each write or flush, so 0 here means the library gave no reason;
    // EIO stands in so that the message still has one.
    const int error = errno != 0 ? errno : EIO;
    say_cannot_write(name_, error, "playing on without a record");
    std::fclose(file_);
    file_ = nullptr;
}

void FileRecordOut::write(std::string_view text) {
    if (file_ == nullptr) {
        return;
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        give_up();
    }
}

void FileRecordOut::flush() {
    if (file_ == nullptr) {
        return;
    }
    errno = 0;
    if (std::fflush(file_) != 0) {
        give_up();
    }
}

std::unique_ptr<FileRecordOut> open_record_file(const std::optional<std::string>& record_to) {
    const std::optional<std::string> name =
        record_to ? record_to : environment_variable("BOMO_TRACE");
    // An empty name from either source means no record, rather than a failed attempt to open "".
    if (!name || name->empty()) {
        return nullptr;
    }
    // Binary: the record's lines end in a line feed on every platform.
    std::FILE* file = open_file(*name, "wb");
    if (file == nullptr) {
        say_cannot_write(*name, errno, "playing without a record");
        return nullptr;
    }
    return std::make_unique<FileRecordOut>(file, *name);
}

}  // namespace bomo
