// The page's entry: the canvas window, the browser's font and image decoder,
// and one game or watched record after another, as the page asks: a game
// first (or the game of the page's link, watched), then whatever the player
// chooses after it: "Play again", "Watch", a record opened. After each the
// last frame stays and the game's record is offered.
#include <emscripten.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/run_game.h"
#include "app/watch_game.h"
#include "assets/stored_pictures.h"
#include "platform/web/web_pictures.h"
#include "platform/web/web_text.h"
#include "platform/web/web_window.h"
#include "record/record.h"
#include "record/record_writer.h"
#include "scene/layout.h"

namespace {

EM_JS(void, page_record_append, (const char* text, int length),
      { Module.page.recordAppend(UTF8ToString(text, length)); });
EM_JS(void, page_set_record_limit, (double bytes), { Module.page.recordLimit = bytes; });
// What comes next: 0 a game, 1 a record to watch, which the page holds.
EM_ASYNC_JS(int, page_next, (), { return await Module.page.next(); });
EM_JS(int, page_record_size, (), { return Module.page.record.length; });
EM_JS(void, page_record_copy, (char* to), { HEAPU8.set(Module.page.record, to); });
EM_JS(void, page_record_refused, (const char* text),
      { Module.page.recordRefused(UTF8ToString(text)); });
EM_JS(void, page_watch_ended, (int ending, const char* line),
      { Module.page.watchEnded(ending, UTF8ToString(line)); });
EM_JS(void, page_failed, (const char* text), { Module.page.failed(UTF8ToString(text)); });

// The record kept in the page, the same record --record writes on the
// desktop: handed to the page after every handler.
class PageRecord final : public bomo::RecordOut {
  public:
    void write(std::string_view text) override { pending_.append(text); }
    void flush() override {
        if (!pending_.empty()) {
            page_record_append(pending_.c_str(), static_cast<int>(pending_.size()));
            pending_.clear();
        }
    }

  private:
    std::string pending_;
};

// The record the page holds, read; nothing when it is not one (the page
// then says why). Kept out of main, as is watching, so that the browser
// compiles neither before the first game's first frame.
[[gnu::noinline]] std::optional<bomo::Record> page_record() {
    std::string bytes(static_cast<std::size_t>(page_record_size()), '\0');
    page_record_copy(bytes.data());
    auto read = bomo::read_record(bytes);
    if (const auto* refused = std::get_if<bomo::RecordError>(&read)) {
        page_record_refused(refused->text().c_str());
        return std::nullopt;
    }
    return std::get<bomo::Record>(std::move(read));
}

[[gnu::noinline]] bomo::WatchResult watch(bomo::WebWindow& window, bomo::WebText& font,
                                          const bomo::Record& record, bomo::RecordOut& record_out) {
    return bomo::watch_game(window, font, bomo::decode_gif, record, &record_out);
}

}  // namespace

int main() {
    using namespace bomo;
    // The browser decodes the pictures side by side while the page is set up.
    for (const auto& slot : layout::kSlots) {
        begin_decoding(stored_gif(slot.slot));
    }
    page_set_record_limit(static_cast<double>(kRecordSizeLimit));
    WebWindow window;
    WebText font;
    for (;;) {
        const bool watching = page_next() == 1;
        std::optional<Record> record;
        if (watching && !(record = page_record())) {
            continue;
        }
        PageRecord record_out;
        window.begin_game(watching);
        try {
            if (watching) {
                const WatchResult result = watch(window, font, *record, record_out);
                record_out.flush();
                window.end_game();
                page_watch_ended(static_cast<int>(result.ending), result.line.c_str());
            } else {
                run_game(window, font, decode_gif, &record_out);
                record_out.flush();
                window.end_game();
            }
        } catch (const std::exception& failure) {
            record_out.flush();
            window.end_game();
            page_failed(failure.what());
            return 1;
        }
    }
}
