/*
 * Decides, after each event the storm feeds the rules, whether the game state and the calls the
 * rules made on the screen keep the rules' promises. check_event is the entry point: it rejects a
 * bad picture index, sends an event that ended the game to check_end, checks the fields every
 * ongoing state must satisfy, then hands ticks, key-downs and key-ups to their own checks. Each
 * check compares the state before (b) with the state after (s) and the CallCounts of that event,
 * recomputing motions with expected_motion's pass-by-pass loops so exact doubles match. The first
 * broken rule returns as a Failure carrying its wording and a detail, and survived shoves and
 * knocks are tallied in StormStats.
 */
#include "tests/storm/invariants.h"
#include "record/record_lines.h"
#include "record/record_writer.h"

#include <cmath>

#include "tests/storm/expected_motion.h"

namespace bomo::storm {

namespace {

// The numbers of the game's own keys: Left, Right, X for the kick and Z for the punch.
constexpr std::int16_t kLeft = 37, kRight = 39, kKick = 88, kPunch = 90;

// Where the shove's counter stands after its 500 passes of 0.2.
constexpr double kShoveLimit = 100.00000000000088;
// Where the slide's counter stands after its 250 passes of 0.2.
constexpr double kSlideBudget = 50.00000000000017;
constexpr int kSlidePasses = 250;
// Where the pause after a drop leaves its counter: 100,000 passes of 0.001.
constexpr double kPauseEnd = 100.00000000011343;

bool whole(double x) {
    return std::floor(x) == x;
}

// "SCORE" and the score: a space, then the digits.
std::string score_line(double score) {
    return "SCORE " + std::to_string(static_cast<long long>(score));
}

// Judged on the state before the key. The dummy must be less than 37 to the right of the player.
// The nose must be above 138 for a kick, or, being whole, within 124..132 for a punch.
bool lands(const Event& e, const GameState& s) {
    const bool near = s.bomo_x - s.hito_x < 37;
    if (e.code == kKick) {
        return near && s.kao_y > 138;
    }
    return near && s.kao_y > 123 && s.kao_y < 133;
}

std::optional<Failure> broken(std::string invariant, std::string detail = {}) {
    return Failure{0, std::move(invariant), std::move(detail)};
}

// What holds after every event of a game that goes on.
std::optional<Failure> check_state(const GameState& s, const GameState& b) {
    // kGameStateFields pairs each field's name with a member pointer, so a non-finite field is
    // reported by name.
    for (const auto& field : kGameStateFields) {
        if (!std::isfinite(s.*field.member)) {
            return broken("every field is finite", std::string(field.name));
        }
    }
    if (s.score < b.score) {
        return broken("the score never falls");
    }
    if (!whole(s.score) || s.score < 0) {
        return broken("the score is a whole number of 0 or more");
    }
    // A strike sets pose_timer to 1 and each tick takes 0.5 until it reaches 0, so only these
    // three values can appear.
    if (s.pose_timer != 0 && s.pose_timer != 0.5 && s.pose_timer != 1) {
        return broken("pose_timer is 0, 0.5 or 1");
    }
    if (s.strike_latch != 0 && s.strike_latch != 1) {
        return broken("strike_latch is 0 or 1");
    }
    if (s.hito_dx != -5 && s.hito_dx != 0 && s.hito_dx != 5) {
        return broken("hito_dx is -5, 0 or 5");
    }
    if (s.kao_dy != -1 && s.kao_dy != 1) {
        return broken("kao_dy is -1 or 1");
    }
    // Each tick moves the nose by ±1 and turns it once it leaves 120..145. So it stays whole
    // within 119..146, and it must already be heading back at either end.
    if (!(s.kao_y >= 119 && s.kao_y <= 146) || !whole(s.kao_y)) {
        return broken("kao_y is a whole number within 119..146");
    }
    if ((s.kao_y == 146 && s.kao_dy != -1) || (s.kao_y == 119 && s.kao_dy != 1)) {
        return broken("the nose turns at 146 and at 119");
    }
    return std::nullopt;
}

// Where the player stands when the contact test of a tick runs.
struct TickWalk {
    bool walked;    // the pose was over after its countdown
    double hito_x;  // after the walk (or where a pose froze the player)
};

// Mirrors a tick's order: the pose counts down first, and only a pose that has reached 0 lets the
// player step by hito_dx, held at 32 or more. For example, pose 1 becomes 0.5 and the player stays
// frozen; pose 0.5 becomes 0 and x 40 with dx −5 walks to 35, while x 34 stops at 32.
TickWalk tick_walk(const GameState& b) {
    const double pose = b.pose_timer > 0 ? b.pose_timer - 0.5 : b.pose_timer;
    if (pose > 0) {
        return {false, b.hito_x};
    }
    const double step_to = b.hito_x + b.hito_dx;
    return {true, step_to < 32 ? 32 : step_to};
}

// A tick that ended the game: its shove took the player off the floor.
std::optional<Failure> check_end(const Event& e, const GameState& b, const GameState& s,
                                 const CallCounts& c) {
    if (e.kind != Event::Kind::tick) {
        return broken("only a tick ends the game");
    }
    // The shove starts where that tick's walk left the player. A fall then adds drop_passes() more
    // moves of hito after the nose has moved.
    const Shove shove = shove_from(tick_walk(b).hito_x);
    if (!shove.falls || c.hito_moves_after_kao != shove.passes + drop_passes() ||
        s.hito_x != shove.hito_x) {
        return broken("the game ends after a shove off the floor and a fall of 321 passes",
                      std::to_string(c.hito_moves_after_kao) + " moves of hito after the nose");
    }
    // Exactly one box titled GAME OVER must show the final score line, for example "SCORE 7".
    // Exactly one end_program call must follow it.
    if (c.messages != 1 || c.message_title != "GAME OVER" ||
        c.message_text != score_line(s.score)) {
        return broken("the game ends with one GAME OVER box showing the score",
                      "message '" + c.message_text + "' titled '" + c.message_title + "'");
    }
    if (!c.end_after_message || c.ends != 1) {
        return broken("the program ends after the box");
    }
    return std::nullopt;
}

std::optional<Failure> check_tick(const GameState& b, const GameState& s, const CallCounts& c,
                                  StormStats& stats) {
    if (s.score != b.score) {
        return broken("a tick scores nothing");
    }
    if (c.text_positions != 1 || c.texts != 1 || c.bad_text_position ||
        c.text != score_line(s.score)) {
        return broken("every tick draws the score line at the corner", "'" + c.text + "'");
    }
    // The pose counts down by 0.5 and never goes below 0.
    if (s.pose_timer != (b.pose_timer > 0 ? b.pose_timer - 0.5 : b.pose_timer)) {
        return broken("a tick counts the pose down by 0.5 to 0");
    }
    // The dummy speeds up with the score: at score 10 it moves 10 / 5 + 1 = 3, and at score 7 it
    // moves 2.4, since the division is not whole.
    if (s.bomo_x != b.bomo_x - (b.score / 5 + 1)) {
        return broken("a tick walks the dummy left by 1 + score / 5");
    }
    // The nose moves first, then turns if the new height is outside 120..145. For example, kao_y
    // 145 with dy 1 goes to 146, and dy becomes −1.
    if (s.kao_y != b.kao_y + b.kao_dy ||
        s.kao_dy != (s.kao_y < 120 || s.kao_y > 145 ? -b.kao_dy : b.kao_dy)) {
        return broken("a tick bobs the nose by kao_dy and turns it outside 120..145");
    }
    const TickWalk walk = tick_walk(b);
    // Moves of hito made after the nose's move count as the shove.
    const bool shoved = c.hito_moves_after_kao > 0;
    if (c.bomoho_index != picture_index(s.bomo_x) ||
        (walk.walked && c.aruku_index != picture_index(walk.hito_x))) {
        return broken("the walking pictures follow the positions");
    }
    if (walk.walked) {
        // The walk is checked against the first move of hito, as a float, because a shove may move
        // the player again afterwards.
        if (c.hito_pictures != 1 || c.hito_moves == 0 || !(c.first_hito_left >= 32)) {
            return broken("a tick that walks places the player at 32 or more");
        }
        if (!shoved && !(s.hito_x >= 32)) {
            return broken("after a tick that walks, hito_x >= 32");
        }
        if (c.first_hito_left != static_cast<float>(walk.hito_x) ||
            (!shoved && s.hito_x != walk.hito_x)) {
            return broken("a tick walks the player by hito_dx, held at 32 or more");
        }
    } else if (c.hito_pictures != 0 || c.hito_moves != c.hito_moves_after_kao) {
        return broken("a pose freezes the player's walk and picture");
    }
    // Contact is measured from the dummy's new position to where the player walked. A gap under 25
    // must cause a shove, and 25 or more must not.
    if (shoved != (s.bomo_x - walk.hito_x < 25)) {
        return broken("a tick shoves exactly when the dummy is within 25 of the player");
    }
    if (shoved) {
        // A shove that leaves the player on the floor runs its counter to the full kShoveLimit. A
        // shove that takes the player off the floor ends the game and is judged by check_end
        // instead.
        if (s.step_count != kShoveLimit) {
            return broken("a shove that does not end the game leaves step_count at " +
                              record_number(kShoveLimit),
                          "step_count " + record_number(s.step_count));
        }
        const Shove shove = shove_from(walk.hito_x);
        if (shove.falls || c.hito_moves_after_kao != shove.passes || s.hito_x != shove.hito_x) {
            return broken("a shove that does not end the game pushes the player 500 passes of 0.2");
        }
        ++stats.shoves_survived;
    } else if (s.hito_x != walk.hito_x) {
        return broken("a tick without a shove leaves the player where it walked");
    }
    if (!shoved && !(s.bomo_x - s.hito_x >= 25)) {
        return broken("no contact is left without a shove");
    }
    return std::nullopt;
}

// The slide is replayed from b's dummy position, the place where the dummy was struck.
std::optional<Failure> check_knock(const GameState& b, const GameState& s, const CallCounts& c,
                                   StormStats& stats) {
    const double points = s.score - b.score;
    if (s.step_count != kSlideBudget) {
        return broken("a knock-away spends the slide budget to " + record_number(kSlideBudget));
    }
    if (points != 0 && points != 1 && points != 2) {
        return broken("a knock-away scores 0, 1 or 2");
    }
    // Each point is one dummy dropped past 384, so the points double as the drop count that
    // indexes stats.knocks (0..2).
    const int drops = static_cast<int>(points);
    // The nose moves with the dummy on every pass. A one-point knock makes 250 + drop_passes()
    // moves of each.
    if (c.bomo_moves != kSlidePasses + drop_passes() * drops || c.kao_moves != c.bomo_moves) {
        return broken("a knock-away slides 250 passes and drops 321 per point",
                      std::to_string(c.bomo_moves) + " moves of bomo");
    }
    if (const Slide slide = slide_from(b.bomo_x);
        drops != slide.drops || s.bomo_x != slide.bomo_x) {
        return broken("a knock-away slides 250 passes of 0.2 and drops past 384",
                      "expected bomo_x " + record_number(slide.bomo_x) + " after " +
                          std::to_string(slide.drops) + " drops");
    }
    ++stats.knocks[static_cast<std::size_t>(drops)];
    if (drops == 0) {
        if (s.hito_x != b.hito_x || s.kao_y != b.kao_y || s.kao_dy != b.kao_dy ||
            c.hito_moves != 0) {
            return broken("a knock-away without a drop moves the dummy alone");
        }
        return std::nullopt;
    }
    // After a drop, the player must stand at 32 and the nose must be back at 120 with kao_dy 1.
    if (s.hito_x != 32 || s.kao_y != 120 || s.kao_dy != 1) {
        return broken("after a drop the next dummy starts afresh");
    }
    if (s.pause_count != kPauseEnd) {
        return broken("the pause after a drop counts to " + record_number(kPauseEnd),
                      "pause_count " + record_number(s.pause_count));
    }
    const int walk_back = walk_back_passes(b.hito_x);
    // The walk back's last move lands on 32 or just under it as a float; the 31.79 bound allows
    // for the rounded sum. A player already at 32 makes no moves.
    if (c.hito_moves != walk_back ||
        (walk_back > 0 && !(c.last_hito_left <= 32 && c.last_hito_left > 31.79f))) {
        return broken("the player walks back to 32 by passes of 0.2",
                      std::to_string(c.hito_moves) + " moves of hito");
    }
    return std::nullopt;
}

// Only Left and Right set hito_dx; any other key leaves it as it was. A strike needs X or Z, a
// pose that is over and a clear latch. Only a key-up clears the latch, so an auto-repeated strike
// key cannot strike again.
std::optional<Failure> check_key_down(const Event& e, const GameState& b, const GameState& s,
                                      const CallCounts& c, StormStats& stats) {
    const double expected_dx = e.code == kLeft ? -5 : (e.code == kRight ? 5 : b.hito_dx);
    if (s.hito_dx != expected_dx) {
        return broken("the arrows, and only they, set hito_dx on key-down");
    }
    const bool strike_key = e.code == kKick || e.code == kPunch;
    const bool ready = b.pose_timer <= 0 && b.strike_latch == 0;
    if (strike_key && ready) {
        if (s.pose_timer != 1 || s.strike_latch != 1 || c.hito_pictures != 1) {
            return broken("a strike sets the pose and the latch and shows its picture");
        }
    } else if (s.pose_timer != b.pose_timer || s.strike_latch != b.strike_latch ||
               c.hito_pictures != 0) {
        return broken("no strike without its key and readiness");
    }
    const bool knocked = c.bomo_moves > 0;
    // Whether the strike lands is judged on b, the state before the key.
    if (knocked != (strike_key && ready && lands(e, b))) {
        return broken("a strike lands exactly when near enough at its nose height");
    }
    if (knocked) {
        return check_knock(b, s, c, stats);
    }
    if (s.score != b.score || s.hito_x != b.hito_x || s.bomo_x != b.bomo_x || s.kao_y != b.kao_y ||
        s.kao_dy != b.kao_dy || c.hito_moves != 0) {
        return broken("a key-down that does not knock moves nothing");
    }
    return std::nullopt;
}

// Every key-up, arrow or not, zeroes hito_dx and the latch and moves nothing.
std::optional<Failure> check_key_up(const GameState& b, const GameState& s, const CallCounts& c) {
    if (s.hito_dx != 0 || s.strike_latch != 0) {
        return broken("every key-up stops the walk and clears the latch");
    }
    if (s.pose_timer != b.pose_timer || s.hito_x != b.hito_x || s.bomo_x != b.bomo_x ||
        s.kao_y != b.kao_y || s.score != b.score || c.hito_moves + c.bomo_moves != 0) {
        return broken("a key-up changes nothing else");
    }
    return std::nullopt;
}

}  // namespace

// When ended is set, the event is judged by check_end alone, skipping the field checks that hold
// only while play continues.
std::optional<Failure> check_event(const Event& e, const GameState& b, const GameState& s,
                                   const CallCounts& c, bool ended, StormStats& stats) {
    if (c.bad_pair_index) {
        return broken("a picture index is 0 or 1");
    }
    if (ended) {
        return check_end(e, b, s, c);
    }
    if (c.messages != 0 || c.ends != 0) {
        return broken("no box and no end while the game goes on");
    }
    if (auto failure = check_state(s, b)) {
        return failure;
    }
    switch (e.kind) {
        case Event::Kind::tick:
            return check_tick(b, s, c, stats);
        case Event::Kind::down:
            return check_key_down(e, b, s, c, stats);
        case Event::Kind::up:
            return check_key_up(b, s, c);
        // A set event must pass only the shared state checks above.
        case Event::Kind::set:
            break;
    }
    return std::nullopt;
}

}  // namespace bomo::storm
