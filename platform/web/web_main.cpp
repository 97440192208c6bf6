// The page's entry: the canvas window, the browser's font, image decoder and
// deflate streams, and one game or watched record after another, as the page
// asks: a game first (or the game of the page's link, watched), then whatever
// the player chooses after it: "Play again", "Watch", a record opened, a
// link. After each the last frame stays, and the page is told how it ended,
// its score and its link.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/game.h"
#include "app/watch_game.h"
#include "assets/stored_pictures.h"
#include "flow/game_pace.h"
#include "platform/web/web_deflate.h"
#include "platform/web/web_pictures.h"
#include "platform/web/web_text.h"
#include "platform/web/web_window.h"
#include "record/link_code.h"
#include "record/record.h"
#include "record/record_lines.h"
#include "record/record_writer.h"
#include "record/watch_timeline.h"
#include "scene/layout.h"
#include "scene/pictures.h"

namespace {

EM_JS(void, page_record_append, (const char* text, int length),
      { Module.page.recordAppend(UTF8ToString(text, length)); });
EM_JS(void, page_set_limits, (double record_bytes, double link_characters), {
    Module.page.recordLimit = record_bytes;
    Module.page.linkLimit = link_characters;
});
// What comes next: 0 a game, 1 a record to watch, 2 a link's game; the page
// holds the record's bytes or the link's CODE.
EM_ASYNC_JS(int, page_next, (), { return await Module.page.next(); });
EM_JS(int, page_record_size, (), { return Module.page.record.length; });
EM_JS(void, page_record_copy, (char* to), { HEAPU8.set(Module.page.record, to); });
EM_JS(int, page_link_size, (), { return lengthBytesUTF8(Module.page.link); });
EM_JS(void, page_link_copy, (char* to, int size),
      { stringToUTF8(Module.page.link, to, size + 1); });
// The moment of the page's link (&t=), -1 for none, and its text.
EM_JS(int, page_moment_size, (),
      { return Module.page.moment == null ? -1 : lengthBytesUTF8(Module.page.moment); });
EM_JS(void, page_moment_copy, (char* to, int size),
      { stringToUTF8(Module.page.moment, to, size + 1); });
EM_JS(void, page_moment_refused, (const char* text),
      { Module.page.momentRefused(UTF8ToString(text)); });
EM_JS(int, page_speaks, (const char* language),
      { return String(Module.words.language) == UTF8ToString(language) ? 1 : 0; });
EM_JS(void, page_record_refused, (const char* text),
      { Module.page.recordRefused(UTF8ToString(text)); });
EM_JS(void, page_link_refused, (const char* text),
      { Module.page.linkRefused(UTF8ToString(text)); });
// How a game or a watch ended, told to the page: whether the rules ended the
// game, how the watching ended, the score (negative when the game did not
// end), the CODE of its link; and the speed and pause of the watching as
// they change.
EM_JS(void, page_game_ended, (bool ended, double score, const char* code),
      { Module.page.gameEnded(ended, score, UTF8ToString(code)); });
EM_JS(void, page_watch_ended,
      (const char* ending, const char* line, double score, const char* code, const char* whole), {
          Module.page.watchEnded(UTF8ToString(ending), UTF8ToString(line), score,
                                 UTF8ToString(code), UTF8ToString(whole));
      });
EM_JS(void, page_watch_step, (), { Module.page.watchStep(); });
EM_JS(void, page_watch_opened, (double ticks, double score),
      { Module.page.watchOpened(ticks, score); });
EM_JS(void, page_watch_controls, (int speed, bool paused),
      { Module.page.watchControls(speed, paused); });
// A watched game's timeline, once it is opened (web_timeline.js): its
// length in ticks, the points of its drops, the score and the keys held at
// every point (0 to the length), and the CODE of its link; then each point
// as it shows.
EM_JS(void, page_watch_timeline,
      (double length, const std::uint32_t* drops, int drop_count, const double* score,
       const std::uint8_t* held, int points, const char* code),
      {
          Module.timeline.opened(length, HEAPU32.slice(drops >> 2, (drops >> 2) + drop_count),
                                 HEAPF64.slice(score >> 3, (score >> 3) + points),
                                 HEAPU8.slice(held, held + points), UTF8ToString(code));
      });
EM_JS(void, page_watch_shown, (double point), { Module.timeline.shown(point); });
// The pace of the game that begins, as the page's choice has it ("1",
// "3/4", "1/2"); asked as it begins, and again when the page's first game
// is started (the choice may change while its first frame waits).
EM_JS(int, page_game_pace_size, (), { return lengthBytesUTF8(Module.page.gamePaceNow()); });
EM_JS(void, page_game_pace_copy, (char* to, int size),
      { stringToUTF8(Module.page.gamePace, to, size + 1); });
EM_JS(bool, page_slice_spent, (), { return Module.slice.spent(); });
EM_JS(void, page_slice_begin, (), { Module.slice.begin(); });
EM_JS(void, page_failed, (const char* text), { Module.page.failed(UTF8ToString(text)); });

// The record kept in the page, the same record --record writes on the
// desktop: handed to the page after every handler, and kept here for its
// link.
class PageRecord final : public bomo::RecordOut {
  public:
    void write(std::string_view text) override {
        pending_.append(text);
        text_.append(text);
    }
    void flush() override {
        if (!pending_.empty()) {
            page_record_append(pending_.c_str(), static_cast<int>(pending_.size()));
            pending_.clear();
        }
    }
    const std::string& text() const { return text_; }

  private:
    std::string pending_;
    std::string text_;
};

// The page's language, as the game's texts number them.
std::size_t page_language() {
    for (std::size_t language = 0; language < bomo::texts::kLanguages.size(); ++language) {
        if (page_speaks(std::string(bomo::texts::kLanguages[language]).c_str()) != 0) {
            return language;
        }
    }
    return 0;
}

// The record the page holds, read; nothing when it is not one (the page
// then says why). Kept out of main, as are links and watching, so that the
// browser compiles none of them before the first game's first frame.
[[gnu::noinline]] std::optional<bomo::Record> page_record() {
    std::string bytes(static_cast<std::size_t>(page_record_size()), '\0');
    page_record_copy(bytes.data());
    auto read = bomo::read_record(bytes);
    if (const auto* refused = std::get_if<bomo::RecordError>(&read)) {
        page_record_refused(refused->text_in(page_language()).c_str());
        return std::nullopt;
    }
    return std::get<bomo::Record>(std::move(read));
}

// The CODE of the link the page holds.
[[gnu::noinline]] std::string page_link_code() {
    const int size = page_link_size();
    std::string code(static_cast<std::size_t>(size), '\0');
    page_link_copy(code.data(), size);
    return code;
}

// A link's events as a record; nothing when the link holds none (the page
// then says why).
[[gnu::noinline]] std::optional<bomo::Record> link_record(
    const std::variant<std::vector<bomo::GameEvent>, bomo::LinkError>& decoded) {
    if (const auto* refused = std::get_if<bomo::LinkError>(&decoded)) {
        page_link_refused(refused->text_in(page_language()).c_str());
        return std::nullopt;
    }
    auto read =
        bomo::read_record(bomo::record_of_events(std::get<std::vector<bomo::GameEvent>>(decoded)));
    if (const auto* refused = std::get_if<bomo::RecordError>(&read)) {
        page_link_refused(refused->text_in(page_language()).c_str());
        return std::nullopt;
    }
    return std::get<bomo::Record>(std::move(read));
}

// The game of the link the page holds, as a record.
[[gnu::noinline]] std::optional<bomo::Record> page_link(bomo::Deflate& deflate) {
    return link_record(bomo::decode_link(page_link_code(), deflate));
}

// The events of the game in a record.
[[gnu::noinline]] std::vector<bomo::GameEvent> events_of(const std::string& record_text) {
    const auto read = bomo::read_record(record_text);
    if (const auto* record = std::get_if<bomo::Record>(&read)) {
        return bomo::record_events(*record);
    }
    return {};
}

// The CODE of the link of a game's events; empty for a game that never
// started, which has nothing to share.
[[gnu::noinline]] std::string link_of(const std::vector<bomo::GameEvent>& events,
                                      bomo::Deflate& deflate) {
    return events.empty() ? std::string() : bomo::encode_link(events, deflate);
}

// Where the page's link opens its game: paused at its moment (&t=TICK), the
// end for one past the end; at the start, said in a line, for one that is
// no tick; as it always did without one.
[[gnu::noinline]] std::optional<std::size_t> page_moment() {
    const int size = page_moment_size();
    if (size < 0) {
        return std::nullopt;
    }
    std::string moment(static_cast<std::size_t>(size), '\0');
    page_moment_copy(moment.data(), size);
    if (const auto ticks = bomo::moment_ticks(moment)) {
        return ticks;
    }
    page_moment_refused(bomo::shown_line(moment, 40).c_str());
    return 0;
}

// Tells the page the timeline of a watched game, and its link, for the
// page's own controls of watching.
[[gnu::noinline]] void tell_timeline(const bomo::WatchTimeline& timeline, const std::string& code) {
    const std::vector<std::uint32_t> drops(timeline.drops.begin(), timeline.drops.end());
    const std::size_t points = std::min(timeline.score.size(), timeline.held.size());
    page_watch_timeline(static_cast<double>(timeline.length), drops.data(),
                        static_cast<int>(drops.size()), timeline.score.data(), timeline.held.data(),
                        static_cast<int>(points), code.c_str());
}

[[gnu::noinline]] bomo::WatchResult watch(bomo::WebWindow& window, bomo::WebText& font,
                                          const bomo::Record& record, bomo::RecordOut& record_out,
                                          bomo::Deflate& deflate,
                                          std::optional<std::size_t> start_at) {
    bomo::WatchOptions options;
    options.start_at = start_at;
    options.stepping = [](std::size_t) { page_watch_step(); };
    options.opened = [&](const bomo::WatchTimeline& timeline) {
        page_watch_opened(static_cast<double>(timeline.length), timeline.final_score());
        // Checked: its link may be shared from any point of it. The point
        // it opens at is told at once: the page's first game shows it
        // waiting for the player.
        tell_timeline(timeline, link_of(bomo::record_events(record), deflate));
        page_watch_shown(static_cast<double>(std::min(start_at.value_or(0), timeline.length)));
    };
    options.shown = [](const bomo::WatchedGame& watched, const bomo::WatchControls&) {
        page_watch_shown(static_cast<double>(watched.point()));
    };
    options.told = [](const bomo::WatchControls& controls) {
        page_watch_controls(controls.speed(), controls.paused());
    };
    return bomo::watch_game(window, font, bomo::decode_gif, record, &record_out, options);
}

// The pace the page chose for the game that begins: the desktops' paces,
// full pace for any other text.
bomo::GamePace page_game_pace() {
    const int size = page_game_pace_size();
    std::string text(static_cast<std::size_t>(size), '\0');
    page_game_pace_copy(text.data(), size);
    return bomo::game_pace(text).value_or(bomo::GamePace{});
}

// The page's start goes on in a task of its own when the browser has
// waited long enough (a slow phone): between the window's set-up and the
// pictures, and between the pictures and the game's first frame.
void hand_over_if_spent() {
    if (page_slice_spent()) {
        emscripten_sleep(0);
        page_slice_begin();
    }
}

}  // namespace

int main() {
    using namespace bomo;
    // The browser decodes the pictures side by side while the page is set up.
    for (const auto& slot : layout::kSlots) {
        begin_decoding(stored_gif(slot.slot));
    }
    page_set_limits(static_cast<double>(kRecordSizeLimit), static_cast<double>(kMaxLinkCodeLength));
    WebWindow window;
    WebText font;
    WebDeflate deflate;
    hand_over_if_spent();
    for (;;) {
        const int next = page_next();
        std::optional<Record> record;
        if (next == 1 && !(record = page_record())) {
            continue;
        }
        if (next == 2 && !(record = page_link(deflate))) {
            // The page plays as without the link: a game, waiting for the
            // player to start it.
            window.wait_for_start();
        }
        const bool watching = record.has_value();
        PageRecord record_out;
        window.begin_game(watching);
        try {
            if (watching) {
                const WatchResult result = watch(window, font, *record, record_out, deflate,
                                                 next == 2 ? page_moment() : std::nullopt);
                record_out.flush();
                window.end_game();
                // The whole game watched, however far it was watched: not a
                // record that parts from its game.
                const bool differs = result.ending == WatchResult::Ending::mismatch;
                // A watch stopped part way saves the whole record it opened,
                // not what was shown of it.
                const bool stopped = result.ending == WatchResult::Ending::stopped;
                page_watch_ended(ending_name(result.ending), result.line.c_str(),
                                 result.score.value_or(-1),
                                 differs ? "" : link_of(record_events(*record), deflate).c_str(),
                                 stopped ? record_text(*record).c_str() : "");
            } else {
                auto pictures = load_pictures(decode_gif);
                hand_over_if_spent();
                Game game(window, font, std::move(pictures), &record_out);
                // At the pace chosen in the page: only the clock runs slower.
                game.set_pace(page_game_pace());
                window.on_start([&game] { game.set_pace(page_game_pace()); });
                game.run();
                window.on_start(nullptr);
                record_out.flush();
                window.end_game();
                page_game_ended(game.ended(), game.ended() ? game.score() : -1,
                                link_of(events_of(record_out.text()), deflate).c_str());
            }
        } catch (const std::exception& failure) {
            record_out.flush();
            window.end_game();
            page_game_ended(false, -1, "");
            page_failed(failure.what());
            return 1;
        }
    }
}
