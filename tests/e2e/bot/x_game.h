#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/bot/frame.h"
#include "tests/e2e/bot/player.h"

typedef struct _XDisplay Display;
struct _XImage;

// The bot's hands and eyes on the X display: the game's window found by its
// name, its client area read as pixels, and real key events sent through the
// XTEST extension, as a keyboard would send them.
namespace bomo::bot {

class XGame {
  public:
    // The display named by DISPLAY, with XTEST; nothing when either is
    // missing (the reason is in `error`).
    static std::unique_ptr<XGame> connect(std::string& error);
    ~XGame();
    XGame(const XGame&) = delete;
    XGame& operator=(const XGame&) = delete;

    // Waits up to `seconds` for a window on the screen called `name`.
    bool find(const std::string& name, double seconds);
    // Gives the window the keyboard focus.
    void focus();
    // The window shows every pixel of the game as a scale x scale block.
    void set_scale(int scale) { scale_ = scale; }
    // Reads the window's client area as the game's 419 x 242 pixels (the
    // top-left pixel of each block); false once the window is gone. Through
    // shared memory where the display offers it, so that a read of the whole
    // enlarged window is a copy inside the server, not megabytes through the
    // socket, and only the pixels the bot looks at are converted.
    bool grab(Frame& frame);
    // The bytes of the whole client area as the last grab read them, kept
    // unconverted: the loop that must not miss a frame only copies them, and
    // on_screen() turns them into pixels afterwards.
    std::vector<unsigned char> last_bytes() const;
    Frame on_screen(const std::vector<unsigned char>& bytes) const;
    void send(const KeyEvent& event);
    void flush();

    // The milliseconds each grab took, its own reading and converting.
    const std::vector<double>& read_times() const { return read_times_; }
    bool shared_memory() const { return shm_ != nullptr; }

  private:
    struct Shm;
    explicit XGame(Display* display);
    std::unique_ptr<Shm> make_shm(int width, int height);
    _XImage* read();
    void drop_last();

    Display* display_;
    bool shm_offered_ = false;
    std::unique_ptr<Shm> shm_;
    unsigned long window_ = 0;
    int scale_ = 1;
    // The last image read: the shared one, or one of our own.
    _XImage* last_ = nullptr;
    std::vector<double> read_times_;
};

}  // namespace bomo::bot
