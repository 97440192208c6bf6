#pragma once

#include <windows.h>

#include <optional>

// What the monitor's density asks of the window: its dots per inch, the
// frame around a client area at that density and the window's place with
// it, and the message font at the size the game's 419 x 242 pixels are drawn
// at. Windows 10 (1607 on) knows a density per monitor; older systems know
// one for the whole desktop, and the program still starts there.
namespace bomo {

// The dots per inch of the monitor the window is on, or of the desktop
// where the system knows no more.
unsigned window_dpi(HWND window);

// The whole window around a client area given in screen coordinates, for a
// window of these styles on a monitor of `dpi`.
RECT window_around(RECT client, DWORD style, DWORD extended_style, unsigned dpi);

// The size of the whole window around a client area of `width` x `height`.
SIZE size_around(int width, int height, DWORD style, DWORD extended_style, unsigned dpi);

// Where the client area's top-left corner stands, on a monitor of `dpi`, in
// a window whose frame is at `frame` (as the system suggests it when the DPI
// changes): as far inside it as the DPI makes the frame.
POINT client_corner_in(const RECT& frame, int width, int height, DWORD style, DWORD extended_style,
                       unsigned dpi);

// Moves the window so that its client area is `client`, in screen
// coordinates, on a monitor of `dpi`. Where the frame the system draws now
// differs from the DPI's (a frame that has not followed the DPI yet, say),
// the window is widened by the difference, so that one move places it.
void place_client_area(HWND window, RECT client, DWORD style, DWORD extended_style, unsigned dpi);

// The system's message font at the size it has at 96 dpi: the score line is
// drawn into the game's own pixels, which are enlarged as a whole.
std::optional<LOGFONTW> message_font_at_96_dpi();

}  // namespace bomo
