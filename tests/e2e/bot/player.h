#pragma once

#include <string>
#include <vector>

#include "tests/e2e/bot/frame.h"
#include "tests/e2e/bot/nose.h"

// How the bot plays: from what one frame shows, the keys to press and
// release now. It walks up to the dummy with the right arrow, stops short of
// it, kicks (X) while the nose is low and punches (Z) while it is in the
// middle of its travel, steps back (left arrow) when the dummy comes too
// close without a chance to strike, and counts the dummies that drop off the
// floor's right end.
namespace bomo::bot {

enum class Key { left, right, kick, punch };

struct KeyEvent {
    Key key;
    bool down;
    bool operator==(const KeyEvent&) const = default;
};

struct PlayerGoal {
    // Stop playing once this many dummies have dropped.
    int drops = 2;
    // Stop playing as soon as a strike lands on a dummy left of this edge's
    // reach, i.e. one whose knock-away drops it (0: never).
    int stop_at_knock_from = 0;
    // Strike no dummy whose knock-away would drop two of them at once, so
    // that every new score is drawn.
    bool one_drop_a_knock = true;
};

class Player {
  public:
    explicit Player(PlayerGoal goal) : goal_(goal) {}

    // One new frame, seen at `now_ms`: the key events to send now.
    std::vector<KeyEvent> see(const Sighting& seen, double now_ms);

    // The keys to release when the bot stops.
    std::vector<KeyEvent> release_all();

    // The goal is reached and the sequence it started has ended on screen.
    bool finished() const { return finished_; }
    int drops() const { return drops_; }
    int kicks() const { return kicks_; }
    int punches() const { return punches_; }
    int strikes() const { return strikes_; }

    // Lines that tell what happened, taken once.
    std::vector<std::string> take_log();
    // Names of pictures to keep of the current frame (e.g. "kick-1"),
    // taken once.
    std::vector<std::string> take_shots();

  private:
    enum class Held { none, left, right };

    void playing(const Sighting& seen, double now_ms, std::vector<KeyEvent>& keys);
    void strike(Key key, int dummy, int distance, int nose, double now_ms,
                std::vector<KeyEvent>& keys);
    void hold(Held held, std::vector<KeyEvent>& keys);
    double step() const { return 1.0 + drops_ / 5.0; }
    void log(std::string line) { log_.push_back(std::move(line)); }

    PlayerGoal goal_;
    NoseTracker nose_;
    Held held_ = Held::none;
    bool stopped_ = false;  // no more keys
    bool finished_ = false;
    bool in_sequence_ = false;  // a knock-away runs on screen
    bool dropping_ = false;     // a dummy drops at the floor's right end
    bool drop_shot_ = false;
    bool score_shot_due_ = true;
    int drops_ = 0;
    int kicks_ = 0;
    int punches_ = 0;
    int strikes_ = 0;
    // The last strike: when, which, and from what distance of the dummy.
    double strike_ms_ = -1e9;
    Key strike_key_ = Key::kick;
    int strike_dummy_ = 0;
    int frames_since_strike_ = 1000;
    std::vector<std::string> log_;
    std::vector<std::string> shots_;
};

}  // namespace bomo::bot
