#pragma once

typedef struct _XDisplay Display;

namespace bomo {

// The whole-number scale an X desktop asks windows to be shown at: from the
// Xft.dpi resource that the desktop loads into the X server (as xrdb does)
// and the GDK_SCALE variable, as x_desktop_scale reads them.
int x_display_scale(Display* display);

}  // namespace bomo
