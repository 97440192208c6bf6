#pragma once

#include <windows.h>

#include <optional>

// What the monitor's density asks of the window: its dots per inch, the
// frame around a client area at that density, and the message font at the
// size the game's 419 x 242 pixels are drawn at. Windows 10 (1607 on) knows a
// density per monitor; older systems know one for the whole desktop, and the
// program still starts there.
namespace bomo {

// The dots per inch of the monitor the window is on, or of the desktop
// where the system knows no more.
unsigned window_dpi(HWND window);

// The whole window around a client area given in screen coordinates, for a
// window of these styles on a monitor of `dpi`.
RECT window_around(RECT client, DWORD style, DWORD extended_style, unsigned dpi);

// The system's message font at the size it has at 96 dpi: the score line is
// drawn into the game's own pixels, which are enlarged as a whole.
std::optional<LOGFONTW> message_font_at_96_dpi();

}  // namespace bomo
