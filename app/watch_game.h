#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "flow/platform.h"
#include "record/record.h"
#include "record/watch_flow.h"
#include "scene/palette_picture.h"
#include "scene/text_renderer.h"

namespace bomo {

// The record in the named file (UTF-8, any script on every system), or the
// one line that says why there is none: a file that cannot be read, or one
// that is not a record. When there is no file of that name and the name is
// a link of the page (its address ending in #watch=CODE, or the CODE
// alone), the record is the link's game; a link refused gets the line.
std::variant<Record, std::string> read_record_file(const std::string& name);

// Plays a record in a platform's window, as the game was played: the same
// scene and pixels, the same pace, the rules checked against the record as
// they go. With `record_to` (or BOMO_TRACE) the watched game is recorded
// again. A failure to start throws std::exception, as run_game does.
WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, const std::optional<std::string>& record_to = {});

// The same with the watched game's record written to `record_out` (none when
// it is null), for a platform that keeps the record itself; `told` hears of
// the watching's speed and pause as the viewer's keys change them.
WatchResult watch_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
                       const Record& record, RecordOut* record_out,
                       const std::function<void(const WatchControls&)>& told = {});

}  // namespace bomo
