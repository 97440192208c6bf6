/*
 * Records each call the rules make on SceneServices, in call order, as a Call holding its kind,
 * slots, position and text. The query methods filter that one vector, so tests read moves,
 * messages or pictures without tracking state of their own. pair_slot is answered but not
 * recorded. end_program records its call before throwing ProgramEnded, so a run that ends leaves
 * an end entry last in the log.
 */
#pragma once

#include <string>
#include <vector>

#include "flow/live_scene_services.h"
#include "game/scene_services.h"

namespace bomo::test {

// One call the rules made, as the rules passed it.
struct Call {
    // One kind for each recorded override; pair_slot has none because it is never logged.
    enum class Kind { move, picture, text_position, text, message, end };
    Kind kind;
    // A call with no slot of its own stores hito in both slot and source; a move stores its slot
    // in both.
    Slot slot = Slot::hito;
    Slot source = Slot::hito;
    // set_text_position stores its x here and its y in top, so a text position reads like a move.
    float left = 0;
    double top = 0;
    std::string text;
    std::string title;
};

// Keeps every call in order; end_program throws ProgramEnded.
class CallLog final : public SceneServices {
  public:
    void move_sprite(Slot slot, float left, double top) override {
        calls.push_back({Call::Kind::move, slot, slot, left, top, {}, {}});
    }
    void take_picture(Slot slot, Slot source) override {
        calls.push_back({Call::Kind::picture, slot, source, 0, 0, {}, {}});
    }
    // Not logged: it forwards to pair_member, so the rules get the same slot they would get in
    // play.
    Slot pair_slot(Pair pair, std::int16_t index) override { return pair_member(pair, index); }
    void set_text_position(float x, float y) override {
        calls.push_back({Call::Kind::text_position, Slot::hito, Slot::hito, x, y, {}, {}});
    }
    void draw_text_line(const std::string& text) override {
        calls.push_back({Call::Kind::text, Slot::hito, Slot::hito, 0, 0, text, {}});
    }
    void show_message(const std::string& text, const std::string& title) override {
        calls.push_back({Call::Kind::message, Slot::hito, Slot::hito, 0, 0, text, title});
    }
    [[noreturn]] void end_program() override {
        // Logged before the throw, because the throw leaves this method and nothing after it would
        // run.
        calls.push_back({Call::Kind::end, Slot::hito, Slot::hito, 0, 0, {}, {}});
        throw ProgramEnded{};
    }

    // The moves of one slot, in the order the rules made them.
    std::vector<Call> moves_of(Slot slot) const {
        std::vector<Call> out;
        for (const auto& c : calls) {
            if (c.kind == Call::Kind::move && c.slot == slot)
                out.push_back(c);
        }
        return out;
    }
    std::vector<Call> of_kind(Call::Kind kind) const {
        std::vector<Call> out;
        for (const auto& c : calls) {
            if (c.kind == kind)
                out.push_back(c);
        }
        return out;
    }
    // The picture `slot` was last given, if any.
    bool last_picture(Slot slot, Slot& source) const {
        // Walks from the newest call, so the latest picture given wins; `source` is left unchanged
        // when there is none.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (it->kind == Call::Kind::picture && it->slot == slot) {
                source = it->source;
                return true;
            }
        }
        return false;
    }

    std::vector<Call> calls;
};

}  // namespace bomo::test
