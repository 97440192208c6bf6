#include "sdl_desktop_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "frame_scale.h"

namespace bomo {

namespace {

// The value of the Xft.dpi resource, as the server held it when the
// connection was opened.
std::optional<std::string> xft_dpi(Display* display) {
    const char* resources = XResourceManagerString(display);
    if (resources == nullptr) {
        return std::nullopt;
    }
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        dpi = std::string(value.addr);
    }
    XrmDestroyDatabase(database);
    return dpi;
}

}  // namespace

int x_display_scale(Display* display) {
    const std::optional<std::string> dpi = display != nullptr ? xft_dpi(display) : std::nullopt;
    const char* gdk_scale = std::getenv("GDK_SCALE");
    return x_desktop_scale(
        dpi ? std::optional<std::string_view>(*dpi) : std::nullopt,
        gdk_scale != nullptr ? std::optional<std::string_view>(gdk_scale) : std::nullopt);
}

}  // namespace bomo
