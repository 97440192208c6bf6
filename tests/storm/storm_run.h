#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/form1.h"
#include "game/game_state.h"
#include "tests/storm/counting_services.h"
#include "tests/storm/invariants.h"
#include "tests/storm/storm_event.h"

namespace bomo::storm {

// An invariant a test adds of its own; it returns the invariant's name when
// the state breaks it, nothing otherwise.
using ExtraCheck = std::function<std::optional<std::string>(const GameState&)>;

// A fault planted in the rules by a test: it changes the state after the
// handler has run and before the checks, to show that the checks catch it.
using PlantedFault = std::function<void(const Event&, GameState&)>;

// The rules behind counting services, checked after every event. A game
// that ends starts a new Form1, as a new start of the program would.
class StormRun {
  public:
    explicit StormRun(ExtraCheck extra = {}, PlantedFault fault = {});

    // Delivers one event and checks every invariant; returns the first that broke.
    std::optional<Failure> apply(const Event& event);

    const GameState& state() const { return form_->state(); }
    // Whether the last event ended a game (the state is a new game's now).
    bool game_ended() const { return game_ended_; }
    const StormStats& stats() const { return stats_; }

  private:
    std::optional<Failure> check(const Event& event, const GameState& before, bool ended);
    void start_game();

    CountingServices services_;
    std::optional<Form1> form_;
    ExtraCheck extra_;
    PlantedFault fault_;
    StormStats stats_;
    bool game_ended_ = false;
};

// Runs the events from a fresh start; the first broken invariant, if any.
std::optional<Failure> run_events(std::span<const Event> events, const ExtraCheck& extra = {});

// The events after the last game that ended before the failing event, up to
// and including it, shrunk so that no single event can be dropped without the
// same invariant holding again. Starts from a fresh game, so it replays in
// bomo-replay as it stands.
std::vector<Event> shortest_failing(std::span<const Event> events, const Failure& failure,
                                    const ExtraCheck& extra = {});

// A failure as a report: the invariant, what was seen, and the script that
// shows it, ready to paste into bomo-replay.
std::string failure_report(std::uint64_t seed, const Failure& failure,
                           std::span<const Event> shortest);

}  // namespace bomo::storm
