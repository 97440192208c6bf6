#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <array>
#include <stdexcept>

#include "platform/sdl/sdl_box_colours.h"

namespace bomo {

namespace {

// SDL shows its box in a process of its own, forked for it, and waits for
// that process. The wait reads none of our events, so the quit event that SDL
// makes of SIGINT and SIGTERM would wait with it. Dismissing the box ends the
// program and nothing is left to save, so while the box is open these signals
// end the program at once, with the same status, and the box's process, told
// to die with the game, takes the box away. A signal the program inherited as
// ignored stays ignored.
pid_t game_process = 0;
bool box_opening = false;

void end_now(int /*signal*/) {
    _exit(0);
}

// Runs in every child right after the fork; only the box's is concerned.
void die_with_the_game() {
    if (!box_opening) {
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != game_process) {  // the game ended before that
        _exit(0);
    }
}

class WhileTheBoxIsOpen {
  public:
    WhileTheBoxIsOpen() {
        static const bool registered = [] {
            game_process = getpid();
            return pthread_atfork(nullptr, nullptr, die_with_the_game) == 0;
        }();
        box_opening = registered;
        struct sigaction action {};
        action.sa_handler = end_now;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            sigaction(kSignals[i], nullptr, &saved_[i]);
            if (saved_[i].sa_handler != SIG_IGN) {
                sigaction(kSignals[i], &action, nullptr);
            }
        }
    }
    ~WhileTheBoxIsOpen() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            sigaction(kSignals[i], &saved_[i], nullptr);
        }
        box_opening = false;
    }
    WhileTheBoxIsOpen(const WhileTheBoxIsOpen&) = delete;
    WhileTheBoxIsOpen& operator=(const WhileTheBoxIsOpen&) = delete;

  private:
    static constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};
    std::array<struct sigaction, 2> saved_{};
};

}  // namespace

void show_message_box(SDL_Window* owner, const std::string& text, const std::string& title) {
    SDL_MessageBoxButtonData ok{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    // No kind flag: a plain box without an icon.
    const SDL_MessageBoxData box{0, owner, title.c_str(), text.c_str(), 1, &ok, &kBoxColours};
    int pressed = -1;
    const WhileTheBoxIsOpen box_open;
    // A signal that came while the rules ran asked the game to end: it ends
    // without the box.
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) {
        return;
    }
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        throw std::runtime_error("cannot show the box \"" + title + ": " + text +
                                 "\": " + SDL_GetError());
    }
}

}  // namespace bomo
