/*
 * Drives a Form1 one event at a time over counting services. Each event is handled in the same
 * order: snapshot the state, dispatch to the matching handler, apply any planted fault, tally
 * strike statistics, then check the invariants. A thrown ProgramEnded ends the game, and a fresh
 * Form1 takes over only if no check failed. shortest_failing cuts a failing run down to the
 * failing event's own game and shrinks it while the same invariant still breaks. failure_report
 * wraps the result in a report with a replay script.
 */
#include "tests/storm/storm_run.h"
#include "record/record_lines.h"
#include "record/record_writer.h"

#include <cmath>
#include <exception>
#include <sstream>

#include "tests/storm/shrink.h"

namespace bomo::storm {

namespace {

// Only these two key codes count as strikes in the statistics.
constexpr std::int16_t kKick = 88, kPunch = 90;

// One " name=value" pair per field, read through the field's member pointer and formatted by
// record_number.
std::string state_text(const GameState& s) {
    std::string text;
    for (const auto& field : kGameStateFields) {
        text += ' ' + std::string(field.name) + '=' + record_number(s.*field.member);
    }
    return text;
}

}  // namespace

StormRun::StormRun(ExtraCheck extra, PlantedFault fault)
    : extra_(std::move(extra)), fault_(std::move(fault)) {
    // A game is started at once, so state() is valid before the first event.
    start_game();
}

void StormRun::start_game() {
    // emplace destroys any previous Form1 and builds a fresh one on the same services_.
    form_.emplace(services_);
    form_->Form_Load();
}

std::optional<Failure> StormRun::apply(const Event& event) {
    const GameState before = form_->state();
    // The counts are cleared per event, so check_event sees only this event's service calls.
    services_.reset();
    game_ended_ = false;
    bool ended = false;

    ++stats_.events;
    // A key-down counts as a strike only when the state before it allowed one: pose_timer at or
    // below zero and strike_latch clear.
    const bool ready = before.pose_timer <= 0 && before.strike_latch == 0;
    const bool strike =
        event.kind == Event::Kind::down && (event.code == kKick || event.code == kPunch) && ready;
    try {
        std::int16_t code = event.code;
        switch (event.kind) {
            case Event::Kind::tick:
                ++stats_.ticks;
                form_->Timer1_Timer();
                break;
            case Event::Kind::down:
                ++stats_.downs;
                form_->Form_KeyDown(code, event.shift);
                break;
            case Event::Kind::up:
                ++stats_.ups;
                form_->Form_KeyUp(code, event.shift);
                break;
            case Event::Kind::set:
                ++stats_.sets;
                // Any exception here, including std::out_of_range from at(), is reported below as
                // a "no handler throws" failure.
                form_->state().*kGameStateFields.at(event.field).member = event.value;
                break;
        }
    } catch (const ProgramEnded&) {
        ended = true;
    } catch (const std::exception& e) {
        // events has already been incremented, so events - 1 is this event's zero-based index.
        return Failure{static_cast<std::size_t>(stats_.events - 1), "no handler throws", e.what()};
    }

    // The fault runs only when the handler returned normally.
    if (fault_ && !ended) {
        fault_(event, form_->state());
    }

    if (strike) {
        ++stats_.strikes;
        const int key = event.code == kKick ? 0 : 1;
        // Heights 119 to 146 map to buckets 0 to 27; for example, kao_y 139 goes to bucket 20.
        if (before.kao_y >= 119 && before.kao_y <= 146) {
            ++stats_.strikes_at_height[key][static_cast<std::size_t>(before.kao_y - 119)];
        }
        // The gap is floored before bucketing: 30.7 becomes 30, which is bucket 5 of the 16
        // buckets for gaps 25 to 40.
        const double gap = std::floor(before.bomo_x - before.hito_x);
        if (gap >= 25 && gap <= 40) {
            ++stats_.strikes_at_distance[static_cast<std::size_t>(gap - 25)];
        }
    }

    // Checks run before any new game starts, so after is still the ended game's state.
    auto failure = check(event, before, ended);
    if (failure) {
        // This overwrites the index that check returns, which for an extra check is always 0.
        failure->index = static_cast<std::size_t>(stats_.events - 1);
        failure->detail += "\n  event: " + replay_line(event) + "\n  before:" + state_text(before);
        if (!ended) {
            failure->detail += "\n  after: " + state_text(form_->state());
        }
        return failure;
    }
    // A new game starts only when every check passed.
    if (ended) {
        ++stats_.games_ended;
        game_ended_ = true;
        start_game();
    }
    return std::nullopt;
}

std::optional<Failure> StormRun::check(const Event& event, const GameState& before, bool ended) {
    const GameState& after = form_->state();
    if (auto failure = check_event(event, before, after, services_.counts(), ended, stats_)) {
        return failure;
    }
    // For an ended game, only the checks in check_event apply, and best_score is not updated.
    if (ended) {
        return std::nullopt;
    }
    if (after.score > stats_.best_score) {
        stats_.best_score = after.score;
    }
    if (extra_) {
        if (auto name = extra_(after)) {
            return Failure{0, *name, {}};
        }
    }
    return std::nullopt;
}

std::optional<Failure> run_events(std::span<const Event> events, const ExtraCheck& extra) {
    StormRun run(extra);
    for (const Event& event : events) {
        if (auto failure = run.apply(event)) {
            return failure;
        }
    }
    return std::nullopt;
}

std::vector<Event> shortest_failing(std::span<const Event> events, const Failure& failure,
                                    const ExtraCheck& extra) {
    // Up to the failing event, from the start of its game: a new game starts
    // from the same state as the program does.
    std::size_t first = 0;
    {
        // Replays the run up to the failing event. first ends one past the last game-ending event,
        // and the loop stops early if an earlier event already fails.
        StormRun run(extra);
        for (std::size_t i = 0; i < failure.index && i < events.size(); ++i) {
            if (run.apply(events[i])) {
                break;
            }
            if (run.game_ended()) {
                first = i + 1;
            }
        }
    }
    // last includes the failing event itself and is clamped to the number of events.
    const std::size_t last = std::min(failure.index + 1, events.size());
    std::vector<Event> tail(events.begin() + static_cast<std::ptrdiff_t>(first),
                            events.begin() + static_cast<std::ptrdiff_t>(last));
    // Only the invariant's name is compared; the detail text may differ.
    auto same_failure = [&](const std::vector<Event>& candidate) {
        const auto f = run_events(candidate, extra);
        return f && f->invariant == failure.invariant;
    };
    if (!same_failure(tail)) {
        // The cut-down tail alone does not reproduce the failure, so it is returned without
        // shrinking.
        return tail;  // not expected: the rules would depend on more than the events
    }
    return shrink(std::move(tail), same_failure);
}

std::string failure_report(std::uint64_t seed, const Failure& failure,
                           std::span<const Event> shortest) {
    // The script ends with a "state" command after the shortest events.
    std::ostringstream out;
    out << "storm seed " << seed << ": after event " << failure.index
        << ", broken: " << failure.invariant << '\n'
        << failure.detail << '\n'
        << "The shortest events that show it (" << shortest.size()
        << "), a script for bomo-replay:\n"
        << "---8<---\n"
        << replay_script(shortest) << "state\n"
        << "---8<---\n";
    return out.str();
}

}  // namespace bomo::storm
