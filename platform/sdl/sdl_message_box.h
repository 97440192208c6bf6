#pragma once

#include <string>

struct SDL_Window;

namespace bomo {

// The game's box over its window: the title and the text, an OK button
// alone, no icon, in the colours of kBoxColours. Returns when the box has
// been dismissed, or at once when the game was asked to end meanwhile (a
// signal ends it while the box is open).
void show_message_box(SDL_Window* owner, const std::string& text, const std::string& title);

}  // namespace bomo
