/*
 * Connects to the X display, finds the game's window by name, reads its client area into a Frame
 * and sends key presses through XTEST. A read goes through a shared memory segment when the server
 * attaches one, and otherwise through XGetImage over the socket. `last_` holds the image from the
 * latest read: the shared image is reused from read to read, while a socket image is owned and is
 * freed by drop_last() before the next read. The expected order is connect, find, set_scale, then
 * grab repeatedly; last_bytes() and on_screen() both rely on the header of the image that the last
 * grab read. X errors set a global flag instead of ending the process, and each request clears
 * that flag before it is made.
 */
#include "tests/e2e/bot/x_game.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace bomo::bot {

namespace {

// X errors (a window gone between two requests) are expected here: they are
// noted, not fatal.
bool g_x_error = false;

// Returning 0 replaces Xlib's default handler, which would exit the process; the failed request is
// then seen through g_x_error.
int note_error(Display*, XErrorEvent*) {
    g_x_error = true;
    return 0;
}

// The flag is cleared first so that only an error from this request counts; a window that has
// vanished yields false.
bool viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    g_x_error = false;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || g_x_error) {
        return false;
    }
    return attributes.map_state == IsViewable;
}

// A window with no name gives 0 or a null string; any string that Xlib returns is released with
// XFree.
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

// Depth-first from `top`, this returns the first window that has exactly this name and is
// viewable. The children are copied and freed before the recursion so that an early return does
// not leak them.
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
    // For example, mask 0xFF00 gives 8. A zero mask gives 0.
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Scales a channel of any width to 0..255 with rounding, then moves it to `out_shift`. For
// example, mask 0xF800 has top 31; a value of 16 gives (16*255+15)/31 = 132. A zero mask returns
// 0, which avoids division by zero.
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

// The error handler is set for the whole process, and only once XTEST is known to be present.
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

// drop_last() must run while `shm_` still exists. Otherwise the shared image would be destroyed
// here and again by ~Shm. The display is closed last because ~Shm still uses it.
XGame::~XGame() {
    drop_last();
    shm_.reset();
    XCloseDisplay(display_);
}

// Polls the whole window tree about every millisecond until the deadline; a `seconds` of zero or
// less makes one search.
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

// XSync makes the server handle the focus request before this returns.
void XGame::focus() {
    g_x_error = false;
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
}

// A shared memory segment that the server copies the window into, made
// for one size of window and kept for every read of that size.
struct XGame::Shm {
    Display* display = nullptr;
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    bool attached = false;
    int width = 0;
    int height = 0;

    // Undoes as much of the making as was done.
    ~Shm() {
        // The server is detached and synced first so that it stops writing into the segment before
        // the segment is unmapped.
        if (attached) {
            XShmDetach(display, &info);
            XSync(display, False);
        }
        if (image != nullptr) {
            // The data pointer is cleared so that XDestroyImage does not free shared memory as if
            // it were its own allocation.
            image->data = nullptr;
            XDestroyImage(image);
        }
        if (info.shmaddr != nullptr) {
            shmdt(info.shmaddr);
        }
    }
};

// `shm_offered_` only says the extension exists; make_shm() still finds out whether this server
// can attach the segment.
XGame::XGame(Display* display) : display_(display) {
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    // Only a server on this machine can share memory with the bot.
    shm_offered_ = XShmQueryVersion(display_, &major, &minor, &pixmaps) == True;
}

XImage* XGame::read() {
    drop_last();
    const int width = kWidth * scale_;
    const int height = kHeight * scale_;
    // A change of scale changes the size, so the old segment is dropped and a new one is made.
    if (shm_offered_ && (!shm_ || shm_->width != width || shm_->height != height)) {
        shm_.reset();
        shm_ = make_shm(width, height);
        if (!shm_) {
            // This is permanent for the connection: every later read goes through XGetImage.
            shm_offered_ = false;  // not this server's: read through the socket
        }
    }
    g_x_error = false;
    if (shm_) {
        if (XShmGetImage(display_, window_, shm_->image, 0, 0, AllPlanes) == 0 || g_x_error) {
            return nullptr;
        }
        last_ = shm_->image;
        return last_;
    }
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // An image that arrived along with a noted error is discarded. On any failure `last_` stays
    // null because drop_last() already ran.
    if (image != nullptr && g_x_error) {
        XDestroyImage(image);
        return nullptr;
    }
    last_ = image;
    return last_;
}

void XGame::drop_last() {
    // Only socket images are owned here; the shared image belongs to `shm_` and is reused.
    if (last_ != nullptr && (!shm_ || last_ != shm_->image)) {
        XDestroyImage(last_);
    }
    last_ = nullptr;
}

std::unique_ptr<XGame::Shm> XGame::make_shm(int width, int height) {
    auto shm = std::make_unique<XGame::Shm>();
    shm->display = display_;
    shm->width = width;
    shm->height = height;
    const int screen = DefaultScreen(display_);
    shm->image =
        XShmCreateImage(display_, DefaultVisual(display_, screen),
                        static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, nullptr,
                        &shm->info, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // On each early return the unique_ptr's destructor undoes what had been done so far.
    if (shm->image == nullptr) {
        return nullptr;
    }
    const auto size =
        static_cast<std::size_t>(shm->image->bytes_per_line) * static_cast<std::size_t>(height);
    shm->info.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (shm->info.shmid < 0) {
        return nullptr;
    }
    void* address = shmat(shm->info.shmid, nullptr, 0);
    // If shmat fails, `attached` stays false, and the segment is still marked for removal below.
    if (address != reinterpret_cast<void*>(-1)) {
        shm->info.shmaddr = static_cast<char*>(address);
        shm->image->data = shm->info.shmaddr;
        shm->info.readOnly = False;
        g_x_error = false;
        shm->attached = XShmAttach(display_, &shm->info) == True;
        // XShmAttach is asynchronous, so the sync is what lets a refusal, such as from a server on
        // another machine, reach g_x_error.
        XSync(display_, False);
        shm->attached = shm->attached && !g_x_error;
    }
    // Once both sides hold it (or either failed), the segment goes when the
    // last lets go.
    shmctl(shm->info.shmid, IPC_RMID, nullptr);
    return shm->attached ? std::move(shm) : nullptr;
}

namespace {

bool is_plain(const XImage* image) {
    // This layout stores one 32-bit word per pixel with red, green and blue in its low three
    // bytes, so rows can be read without XGetPixel.
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
           image->green_mask == 0x00FF00 && image->blue_mask == 0x0000FF &&
           image->byte_order == LSBFirst;
}

// The pixels of a width x height grid over the image, one every `step`
// pixels across and down from its top-left corner.
void convert(const XImage& image, int step, int width, int height, Frame& out) {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    Rgb* pixel_out = out.pixels.data();
    if (is_plain(&image)) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(image.data);
        // Pixel (x, y) of the grid is source pixel (x*step, y*step); with scale 3, grid pixel (2,
        // 1) comes from (6, 3). The & 0xFFFFFF drops the top padding byte.
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                bytes + static_cast<std::ptrdiff_t>(y) * step * image.bytes_per_line);
            for (int x = 0; x < width; ++x) {
                *pixel_out++ = row[x * step] & 0xFFFFFF;
            }
        }
        return;
    }
    // XGetPixel takes a non-const image but only reads it here.
    XImage& readable = const_cast<XImage&>(image);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(&readable, x * step, y * step);
            *pixel_out++ = channel(pixel, image.red_mask, 16) |
                           channel(pixel, image.green_mask, 8) | channel(pixel, image.blue_mask, 0);
        }
    }
}

}  // namespace

bool XGame::grab(Frame& frame) {
    // The recorded time covers both the read and the conversion; a failed grab records nothing.
    const auto start = std::chrono::steady_clock::now();
    const XImage* image = read();
    if (image == nullptr) {
        return false;
    }
    // The top-left pixel of every scale x scale block.
    convert(*image, scale_, kWidth, kHeight, frame);
    read_times_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    return true;
}

std::vector<unsigned char> XGame::last_bytes() const {
    // The result is empty before the first grab or after a failed read.
    if (last_ == nullptr) {
        return {};
    }
    const auto* data = reinterpret_cast<const unsigned char*>(last_->data);
    return {data, data + static_cast<std::size_t>(last_->bytes_per_line) *
                             static_cast<std::size_t>(last_->height)};
}

Frame XGame::on_screen(const std::vector<unsigned char>& bytes) const {
    Frame whole;
    whole.width = kWidth * scale_;
    whole.height = kHeight * scale_;
    // The bytes must be the size of the last image. Otherwise the Frame comes back with its width
    // and height set but no pixels.
    if (last_ == nullptr || bytes.size() != static_cast<std::size_t>(last_->bytes_per_line) *
                                                static_cast<std::size_t>(whole.height)) {
        return whole;
    }
    // The bytes laid out as the last image: a copy of its header over them.
    XImage image = *last_;
    image.data = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
    // A step of 1 converts every pixel of the enlarged window, not just one pixel per block.
    convert(image, 1, whole.width, whole.height, whole);
    return whole;
}

void XGame::send(const KeyEvent& event) {
    // The key code is looked up for every event. The event stays queued until flush() or another
    // call that sends requests.
    const KeyCode code = XKeysymToKeycode(display_, keysym(event.key));
    XTestFakeKeyEvent(display_, code, event.down ? True : False, CurrentTime);
}

void XGame::flush() {
    XFlush(display_);
}

}  // namespace bomo::bot
