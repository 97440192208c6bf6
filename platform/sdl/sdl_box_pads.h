#pragma once

#include <atomic>
#include <thread>
#include <vector>

struct _SDL_GameController;
struct _XDisplay;

namespace bomo {

// While the "GAME OVER" box waits, Start on a gamepad presses its OK, as
// Return does. The box runs in a process of its own (sdl_message_box.cpp),
// which reads no pad, and the program waits for it: a thread of the
// program's reads the pads meanwhile (SDL's pads, through the mapping of
// pad_mapping.h), and when Return goes down it types Return into the box,
// the window that the game's X window `owner` owns.
class StartPressesOk {
  public:
    StartPressesOk(std::vector<_SDL_GameController*> pads, unsigned long owner);
    ~StartPressesOk();
    StartPressesOk(const StartPressesOk&) = delete;
    StartPressesOk& operator=(const StartPressesOk&) = delete;

  private:
    void run();

    std::vector<_SDL_GameController*> pads_;
    unsigned long owner_;
    // A connection of the thread's own, opened before the box's process is
    // forked: one opened meanwhile could leave the X library locked in it.
    _XDisplay* display_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace bomo
