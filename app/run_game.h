#pragma once

#include <optional>
#include <string>

#include "flow/game_pace.h"
#include "flow/platform.h"
#include "record/record_writer.h"
#include "scene/palette_picture.h"
#include "scene/text_renderer.h"

namespace bomo {

// Plays the game on a platform's window until it ends: the scene as loaded
// with the stored pictures, the rules over it through the services, the
// record written to `record_to` (from --record) or else to the file that
// BOMO_TRACE names, and the event flow that feeds the rules. Returns the exit
// status. A failure to start (a stored picture that does not decode, for
// instance) throws std::exception.
int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
             const std::optional<std::string>& record_to = {}, GamePace pace = {});

// The same with the record written to `record` (none when it is null), for a
// platform that keeps the record itself (a page, in its memory).
int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode, RecordOut* record,
             GamePace pace = {});

}  // namespace bomo
