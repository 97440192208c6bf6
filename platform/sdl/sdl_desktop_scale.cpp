#include "platform/sdl/sdl_desktop_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "scene/frame_scale.h"

namespace bomo {

namespace {

bool all_digits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole number that `text` spells in decimal digits alone (at least
// one), held at the largest int when it is larger.
std::optional<int> whole_number(std::string_view text) {
    if (text.empty() || !all_digits(text)) {
        return std::nullopt;
    }
    long long value = 0;
    for (const char c : text) {
        value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(value);
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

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

int x_desktop_scale(std::optional<std::string_view> xft_dpi,
                    std::optional<std::string_view> gdk_scale) {
    if (gdk_scale) {
        if (const auto value = whole_number(trimmed(*gdk_scale)); value && *value >= 1) {
            return std::min(*value, kLargestScale);
        }
    }
    if (xft_dpi) {
        // "192", or "144.5": the whole part decides, since a fraction of a
        // dot never reaches the next multiple of 96.
        const std::string_view text = trimmed(*xft_dpi);
        const std::size_t point = std::min(text.find('.'), text.size());
        const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
        if (const auto value = whole_number(text.substr(0, point)); value && all_digits(fraction)) {
            return scale_for_dpi(*value);
        }
    }
    return kSmallestScale;
}

int x_display_scale(Display* display) {
    const std::optional<std::string> dpi = display != nullptr ? xft_dpi(display) : std::nullopt;
    const char* gdk_scale = std::getenv("GDK_SCALE");
    return x_desktop_scale(
        dpi ? std::optional<std::string_view>(*dpi) : std::nullopt,
        gdk_scale != nullptr ? std::optional<std::string_view>(gdk_scale) : std::nullopt);
}

}  // namespace bomo
