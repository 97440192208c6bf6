#include "app/watch_game.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "app/file_names.h"
#include "app/game.h"
#include "app/record_file.h"
#include "record/link_code.h"
#include "record/record_check.h"
#ifndef __EMSCRIPTEN__
#include "record/zlib_deflate.h"
#endif
#include "scene/pictures.h"

namespace bomo {

#ifndef __EMSCRIPTEN__
namespace {

// The game of a link, as a record of its events. A link given as a page's
// address is surely one; a bare word might have been a file's name, and
// the line then says both.
std::variant<Record, std::string> read_link(std::string_view text, std::string_view code,
                                            const std::string& no_file, const Words& words) {
    const bool address = code.size() != text.size();
    ZlibDeflate deflate;
    auto decoded = decode_link(code, deflate);
    if (auto* refused = std::get_if<LinkError>(&decoded)) {
        const std::string why = refused->text_in(words.language());
        return address ? words(Text::watch_link_refused, {why})
                       : words(Text::watch_nor_link, {no_file, why});
    }
    auto read = read_record(record_of_events(std::get<std::vector<GameEvent>>(decoded)));
    if (auto* refused = std::get_if<RecordError>(&read)) {
        return words(Text::watch_link_refused, {refused->text_in(words.language())});
    }
    return std::get<Record>(std::move(read));
}

}  // namespace
#endif

std::variant<Record, std::string> read_record_file(const std::string& name, const Words& words) {
    std::FILE* file = open_file(name, "rb");
    if (file == nullptr) {
        const int error = errno;
        const std::string cannot = words(Text::watch_cannot_read, {name, std::strerror(error)});
#ifndef __EMSCRIPTEN__
        // No such file: a link, maybe. (A long link is too long a name
        // for a file, and Windows calls a page's address, with its ':', an
        // invalid name rather than a missing one.) The page reads its links
        // itself.
        if (error == ENOENT || error == ENAMETOOLONG || error == EINVAL) {
            if (const auto code = link_code_of(name)) {
                return read_link(name, *code, cannot, words);
            }
        }
#endif
        return cannot;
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
        return words(Text::watch_cannot_read, {name, std::strerror(error)});
    }
    auto read = read_record(bytes);
    if (auto* refused = std::get_if<RecordError>(&read)) {
        return words(Text::watch_not_a_record, {name, refused->text_in(words.language())});
    }
    return std::get<Record>(std::move(read));
}

WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, const std::optional<std::string>& record_to) {
    const auto record_file = open_record_file(record_to);
    return watch_game(window, font, decode, record, record_file.get());
}

GameUnderWatch::GameUnderWatch(Platform& window, TextRenderer& font, PictureSet pictures,
                               const Record& record, RecordOut* record_out)
    : muted_(window),
      check_(record),
      out_(record_out, check_),
      game_(muted_, font, std::move(pictures), &out_),
      watched_(record, {muted_, game_.scene(), game_.pacer(), game_.live(), game_.form(),
                        game_.handlers(), check_, out_}) {}

WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, RecordOut* record_out, const WatchOptions& options) {
    GameUnderWatch under_watch(window, font, load_pictures(decode), record, record_out);
    WatchedGame& watched = under_watch.watched();
    if (const auto difference = watched.open()) {
        return {WatchResult::Ending::mismatch, 1, difference->text(), {}};
    }
    if (options.opened) {
        options.opened(watched.timeline());
    }
    WatchFlow flow(watched, window, under_watch.game().pacer());
    flow.on_controls(options.told);
    flow.on_shown(options.shown);
    flow.on_step(options.stepping);
    return flow.run(options.start_at);
}

}  // namespace bomo
