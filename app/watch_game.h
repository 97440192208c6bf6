#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "app/game.h"
#include "app/words.h"
#include "flow/platform.h"
#include "record/muted_window.h"
#include "record/record.h"
#include "record/record_check.h"
#include "record/watch_flow.h"
#include "record/watched_game.h"
#include "scene/palette_picture.h"
#include "scene/scene.h"
#include "scene/text_renderer.h"

namespace bomo {

// The record in the named file (UTF-8, any script on every system), or the
// one line that says why there is none: a file that cannot be read, or one
// that is not a record. When there is no file of that name and the name is
// a link of the page (its address ending in #watch=CODE, or the CODE
// alone), the record is the link's game; a link refused gets the line.
// The line is in the player's language.
std::variant<Record, std::string> read_record_file(const std::string& name,
                                                   const Words& words = Words());

// A record opened to be watched in a platform's window: the game put
// together over the window (muted while it opens and seeks), writing to the
// record's check, and to `record_out` while it opens. Call
// watched().open() first.
class GameUnderWatch {
  public:
    GameUnderWatch(Platform& window, TextRenderer& font, PictureSet pictures, const Record& record,
                   RecordOut* record_out);

    WatchedGame& watched() { return watched_; }
    Game& game() { return game_; }
    const RecordCheck& check() const { return check_; }

  private:
    MutedWindow muted_;
    RecordCheck check_;
    WatchedRecordOut out_;
    Game game_;
    WatchedGame watched_;
};

// Plays a record in a platform's window, as the game was played: the same
// scene and pixels, the same pace, the rules checked against the record as
// they go. With `record_to` (or BOMO_TRACE) the watched game is recorded
// again. A failure to start throws std::exception, as run_game does.
WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, const std::optional<std::string>& record_to = {});

// How a record is watched: from which point, and who hears what the viewer
// does.
struct WatchOptions {
    // Opens paused at this point (ticks from the start; past the end, the
    // end).
    std::optional<std::size_t> start_at;
    // Hears of the watching's speed and pause as the viewer's keys change
    // them.
    std::function<void(const WatchControls&)> told;
    // Hears of every point shown, speed and pause.
    std::function<void(const WatchedGame&, const WatchControls&)> shown;
    // Hears of each step as it starts to play, at its tick's time.
    std::function<void(std::size_t point)> stepping;
    // Hears of the record once it is opened and checked, before anything
    // shows.
    std::function<void(const WatchTimeline&)> opened;
};

// The same with the watched game's record written to `record_out` (none when
// it is null), for a platform that keeps the record itself. The record is
// played once and checked before anything shows: one that parts from its
// game is refused then.
WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, RecordOut* record_out,
                       const WatchOptions& options = {});

}  // namespace bomo
