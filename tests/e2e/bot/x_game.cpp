#include "x_game.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>
#include <vector>

namespace bomo::bot {

namespace {

// X errors (a window gone between two requests) are expected here: they are
// noted, not fatal.
bool g_x_error = false;

int note_error(Display*, XErrorEvent*) {
    g_x_error = true;
    return 0;
}

bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    g_x_error = false;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || g_x_error) {
        return false;
    }
    return attributes.map_state == IsViewable;
}

bool named(Display* display, Window window, const std::string& name) {
    char* found = nullptr;
    g_x_error = false;
    if (XFetchName(display, window, &found) == 0 || found == nullptr) {
        return false;
    }
    const bool same = !g_x_error && name == found;
    XFree(found);
    return same;
}

std::optional<Window> search(Display* display, Window top, const std::string& name) {
    if (named(display, top, name) && viewable(display, top)) {
        return top;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    g_x_error = false;
    if (XQueryTree(display, top, &root, &parent, &children, &count) == 0 || g_x_error) {
        return std::nullopt;
    }
    const std::vector<Window> list(children, children + count);
    if (children != nullptr) {
        XFree(children);
    }
    for (const Window child : list) {
        if (auto window = search(display, child, name)) {
            return window;
        }
    }
    return std::nullopt;
}

// How far a colour mask lies from bit 0, and how wide it is.
int shift_of(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

Rgb channel(unsigned long pixel, unsigned long mask, int out_shift) {
    if (mask == 0) {
        return 0;
    }
    const unsigned long value = (pixel & mask) >> shift_of(mask);
    const unsigned long top = mask >> shift_of(mask);
    return static_cast<Rgb>((value * 255 + top / 2) / top) << out_shift;
}

KeySym keysym(Key key) {
    switch (key) {
        case Key::left:
            return XK_Left;
        case Key::right:
            return XK_Right;
        case Key::kick:
            return XK_x;
        case Key::punch:
            return XK_z;
    }
    return XK_VoidSymbol;
}

}  // namespace

std::unique_ptr<XGame> XGame::connect(std::string& error) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        error = "cannot open the display";
        return nullptr;
    }
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display);
        error = "the display has no XTEST extension";
        return nullptr;
    }
    XSetErrorHandler(note_error);
    return std::unique_ptr<XGame>(new XGame(display));
}

XGame::~XGame() {
    XCloseDisplay(display_);
}

bool XGame::find(const std::string& name, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (auto window = search(display_, DefaultRootWindow(display_), name)) {
            window_ = *window;
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void XGame::focus() {
    g_x_error = false;
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

bool XGame::grab(Frame& frame, Frame* on_screen) {
    const int width = kWidth * scale_;
    const int height = kHeight * scale_;
    g_x_error = false;
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr || g_x_error) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return false;
    }
    const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                       image->green_mask == 0x00FF00 && image->blue_mask == 0x0000FF &&
                       image->byte_order == LSBFirst;
    const auto colour_at = [&](int x, int y) -> Rgb {
        if (plain) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(image->data) +
                                     static_cast<std::ptrdiff_t>(y) * image->bytes_per_line + x * 4;
            return static_cast<Rgb>(p[2]) << 16 | static_cast<Rgb>(p[1]) << 8 | p[0];
        }
        const unsigned long pixel = XGetPixel(image, x, y);
        return channel(pixel, image->red_mask, 16) | channel(pixel, image->green_mask, 8) |
               channel(pixel, image->blue_mask, 0);
    };
    frame.width = kWidth;
    frame.height = kHeight;
    frame.pixels.resize(static_cast<std::size_t>(kWidth * kHeight));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            frame.pixels[static_cast<std::size_t>(y * kWidth + x)] =
                colour_at(x * scale_, y * scale_);
        }
    }
    if (on_screen != nullptr) {
        on_screen->width = width;
        on_screen->height = height;
        on_screen->pixels.resize(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                on_screen->pixels[static_cast<std::size_t>(y) * width + x] = colour_at(x, y);
            }
        }
    }
    XDestroyImage(image);
    return true;
}

void XGame::send(const KeyEvent& event) {
    const KeyCode code = XKeysymToKeycode(display_, keysym(event.key));
    XTestFakeKeyEvent(display_, code, event.down ? True : False, CurrentTime);
}

void XGame::flush() {
    XFlush(display_);
}

}  // namespace bomo::bot
