#include "app/watch_game.h"

#include <cerrno>
#include <cstring>

#include "app/file_names.h"
#include "app/game.h"
#include "app/record_file.h"
#include "record/record_check.h"
#include "scene/pictures.h"

namespace bomo {

std::variant<Record, std::string> read_record_file(const std::string& name) {
    const std::string quoted = "\"" + name + "\"";
    std::FILE* file = open_file(name, "rb");
    if (file == nullptr) {
        return "cannot read the record " + quoted + " (" + std::strerror(errno) + ")";
    }
    // One byte past the bound tells a file that is too large.
    std::string bytes;
    char block[1 << 16];
    std::size_t got = 0;
    while (bytes.size() <= kRecordSizeLimit &&
           (got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, got);
    }
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        return "cannot read the record " + quoted + " (" + std::strerror(error) + ")";
    }
    auto read = read_record(bytes);
    if (auto* refused = std::get_if<RecordError>(&read)) {
        return quoted + " is not a record of BOMO: " + refused->text();
    }
    return std::get<Record>(std::move(read));
}

WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, const std::optional<std::string>& record_to) {
    const auto record_file = open_record_file(record_to);
    return watch_game(window, font, decode, record, record_file.get());
}

WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, RecordOut* record_out) {
    RecordCheck check(record);
    TeeRecordOut both(record_out, check);
    Game game(window, font, load_pictures(decode), &both);
    WatchFlow flow(record, game.handlers(), window, game.pacer(), check);
    return flow.run();
}

}  // namespace bomo
