#pragma once

#include <SDL_messagebox.h>

namespace bomo {

// The "GAME OVER" box in the light colours of a classic desktop dialog, to go
// with the white game window: a light grey face, black text, the OK button
// framed in black on the same grey, its text navy while the pointer is on it.
inline constexpr SDL_MessageBoxColorScheme kBoxColours{{
    {192, 192, 192},  // background
    {0, 0, 0},        // text
    {0, 0, 0},        // button frame
    {192, 192, 192},  // button face
    {0, 0, 128},      // button text under the pointer
}};

}  // namespace bomo
