#pragma once

#include <memory>
#include <optional>
#include <string>

#include "frame.h"
#include "player.h"

typedef struct _XDisplay Display;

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
    // top-left pixel of each block), and when asked the whole client area as
    // it is on the screen; false once the window is gone.
    bool grab(Frame& frame, Frame* on_screen = nullptr);
    void send(const KeyEvent& event);
    void flush();

  private:
    explicit XGame(Display* display) : display_(display) {}

    Display* display_;
    unsigned long window_ = 0;
    int scale_ = 1;
};

}  // namespace bomo::bot
