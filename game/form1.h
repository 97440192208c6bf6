#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "game/scene_services.h"

namespace bomo {

// The rules of the game: the handlers of the window's events, working on the
// one GameState record and reaching the screen only through SceneServices.
class Form1 {
  public:
    explicit Form1(SceneServices& services) : services_(services) {}

    // Sets the start values; moves and draws nothing.
    void Form_Load();
    // One frame: score line, pose countdown, walk, dummy, nose, contact.
    void Timer1_Timer();
    // Arrows set the walking step; X kicks and Z punches when strikes are ready.
    void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    // Any key-up stops walking and re-arms the strikes.
    void Form_KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }

  private:
    // The knock-away: slide, and for each dummy past the right end a drop,
    // a pause, a point, the walk back and the next dummy.
    void futtobasu();
    // The shove on contact; a player pushed off the left end falls, the final
    // score is shown and the program ends.
    void defeat_sequence();

    SceneServices& services_;
    GameState state_;
};

}  // namespace bomo
