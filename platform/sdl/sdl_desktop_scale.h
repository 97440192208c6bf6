#pragma once

#include <optional>
#include <string_view>

typedef struct _XDisplay Display;

namespace bomo {

// The scale an X desktop asks for, from its Xft.dpi resource and the
// GDK_SCALE variable (either may be missing): GDK_SCALE when it holds a whole
// number of 1 or more (up to the largest), otherwise Xft.dpi as
// scale_for_dpi reads it (only its whole part counts), otherwise 1.
int x_desktop_scale(std::optional<std::string_view> xft_dpi,
                    std::optional<std::string_view> gdk_scale);

// The whole-number scale an X desktop asks windows to be shown at: from the
// Xft.dpi resource that the desktop loads into the X server (as xrdb does)
// and the GDK_SCALE variable, as x_desktop_scale reads them.
int x_display_scale(Display* display);

}  // namespace bomo
