#pragma once

#include <optional>
#include <vector>

#include "input/game_event.h"
#include "tests/storm/scripted_player.h"

namespace bomo::board_test {

// A game played on purpose by the scripted player: `idle` ticks of standing
// still first (so that games of one plan differ), then the player scores
// `points` and then holds its ground or loses, for at most `ticks` ticks in
// all. The events as a record or a link holds them.
std::vector<GameEvent> played_game(int points, storm::ScriptedPlayer::Then then, long ticks,
                                   int idle = 0);

}  // namespace bomo::board_test

namespace bomo::board_test {

// The score the game showed its player at its end, in its "GAME OVER" box
// ("SCORE N"); nothing when the game did not end.
std::optional<long> score_shown(const std::vector<GameEvent>& events);

}  // namespace bomo::board_test
