#pragma once

#include "palette_picture.h"
#include "platform.h"
#include "text_renderer.h"

namespace bomo {

// Plays the game on a platform's window until it ends: the scene as loaded
// with the stored pictures, the rules over it through the services, the
// trace when BOMO_TRACE asks for one, and the event flow that feeds the
// rules. Returns the exit status. A failure to start (a stored picture that
// does not decode, for instance) throws std::exception.
int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode);

}  // namespace bomo
