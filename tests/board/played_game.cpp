/*
 * Makes and reads back test games. played_game steps a StormRun with the scripted player and
 * records each key and tick it applies as a GameEvent, stopping at the event that ends the game.
 * score_shown replays such events through Form1 with scene services that draw nothing, keep only
 * the last message and turn the program's end into an exception. It then reads the score from that
 * last message.
 */
#include "tests/board/played_game.h"

#include "game/form1.h"
#include "tests/storm/storm_run.h"

namespace bomo::board_test {

std::vector<GameEvent> played_game(int points, storm::ScriptedPlayer::Then then, long ticks,
                                   int idle) {
    using storm::Event;
    const storm::ScriptedPlayer player(points, then);
    storm::StormRun run;
    std::vector<GameEvent> events;
    std::vector<Event> before;
    for (long tick = 0; tick < ticks; ++tick) {
        before.clear();
        // The first idle ticks get no presses, so two games of one plan can be made to differ.
        if (tick >= idle) {
            player.before_tick(run.state(), before);
        }
        // In each round the player's keys come before the tick, in the order run.apply sees them.
        before.push_back(Event::tick());
        for (const Event& event : before) {
            run.apply(event);
            switch (event.kind) {
                case Event::Kind::tick:
                    events.push_back(GameEvent::tick());
                    break;
                case Event::Kind::down:
                    events.push_back(GameEvent::down(event.code, event.shift));
                    break;
                case Event::Kind::up:
                    events.push_back(GameEvent::up(event.code, event.shift));
                    break;
                // Set events change the run but have no GameEvent, so they are applied and not
                // recorded.
                case Event::Kind::set:
                    break;
            }
            // Returning right after the event that ended the game keeps any later event out of the
            // list.
            if (run.game_ended()) {
                return events;
            }
        }
    }
    // Reached only when the tick bound runs out first, so the game is unfinished.
    return events;
}

}  // namespace bomo::board_test

namespace bomo::board_test {

namespace {

// Scene services that draw nothing. show_message keeps the last text, and end_program throws
// ProgramEnded so the replay loop leaves Form1 at the game's end.
class MessageSeen final : public SceneServices {
  public:
    void move_sprite(Slot, float, double) override {}
    void take_picture(Slot, Slot) override {}
    Slot pair_slot(Pair pair, std::int16_t index) override {
        return pair == Pair::aruku ? (index == 0 ? Slot::aruku0 : Slot::aruku1)
                                   : (index == 0 ? Slot::bomoho0 : Slot::bomoho1);
    }
    void set_text_position(float, float) override {}
    void draw_text_line(const std::string&) override {}
    void show_message(const std::string& text, const std::string&) override { shown = text; }
    [[noreturn]] void end_program() override { throw ProgramEnded{}; }
    std::string shown;
};

}  // namespace

std::optional<long> score_shown(const std::vector<GameEvent>& events) {
    MessageSeen seen;
    Form1 form(seen);
    form.Form_Load();
    try {
        for (const GameEvent& event : events) {
            std::int16_t key_code = event.key_code;
            if (event.kind == GameEvent::Kind::tick) {
                form.Timer1_Timer();
            } else if (event.kind == GameEvent::Kind::key_down) {
                form.Form_KeyDown(key_code, event.shift);
            } else if (event.kind == GameEvent::Kind::key_up) {
                form.Form_KeyUp(key_code, event.shift);
            }
        }
    } catch (const ProgramEnded&) {
        // A last message such as "SCORE 12" gives 12; any other last message gives nothing.
        const std::string prefix = "SCORE ";
        if (seen.shown.rfind(prefix, 0) == 0) {
            return std::stol(seen.shown.substr(prefix.size()));
        }
    }
    // Also reached when the events run out before the game ends.
    return std::nullopt;
}

}  // namespace bomo::board_test
