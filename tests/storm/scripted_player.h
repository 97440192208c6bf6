#pragma once

#include <vector>

#include "game/game_state.h"
#include "tests/storm/storm_event.h"

namespace bomo::storm {

// A player that plays on purpose: it walks up to the dummy, hovers just out
// of its reach, and strikes whenever a strike would land. Until it has its
// points it follows the dummy right and knocks it off the floor again and
// again; then it either holds its ground near `home`, knocking the dummy
// back each time it comes (the game never ends), or walks home to the left
// end and lets the dummy shove it off (the game ends).
class ScriptedPlayer {
  public:
    enum class Then { hold, lose };
    ScriptedPlayer(int points, Then then, double home = 150)
        : points_(points), then_(then), home_(home) {}

    // The key events to deliver before the next tick, chosen from the state
    // now; the tick itself is not among them.
    void before_tick(const GameState& state, std::vector<Event>& out) const;

  private:
    int points_;
    Then then_;
    double home_;
};

}  // namespace bomo::storm
