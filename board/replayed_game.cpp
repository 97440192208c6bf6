/*
 * Replays a game's events through the rules against a scene that draws nothing, and derives the
 * score, the tick counts, a link and a digest from what the rules did rather than from anything
 * the sender claims. replay_link and replay_record decode their input into events, turn a decoding
 * error into a GameRefusal carrying that error's text, and otherwise pass the events to
 * replay_events. A handler that ends the program stops the replay, and later events are dropped,
 * so the link and the digest cover only the events that were handled.
 */
#include "board/replayed_game.h"

#include <openssl/evp.h>

#include <array>
#include <cmath>

#include "game/form1.h"
#include "game/scene_services.h"
#include "record/link_code.h"
#include "record/record.h"
#include "record/zlib_deflate.h"

namespace bomo::board {

namespace {

// The screen of a game nobody sees: the rules' calls go nowhere, and the
// end of the program ends the replay.
class UnseenScene final : public SceneServices {
  public:
    void move_sprite(Slot, float, double) override {}
    void take_picture(Slot, Slot) override {}
    // Index 0 gives the pair's first slot, and any other index gives its second.
    Slot pair_slot(Pair pair, std::int16_t index) override {
        if (pair == Pair::aruku) {
            return index == 0 ? Slot::aruku0 : Slot::aruku1;
        }
        return index == 0 ? Slot::bomoho0 : Slot::bomoho1;
    }
    void set_text_position(float, float) override {}
    void draw_text_line(const std::string&) override {}
    void show_message(const std::string&, const std::string&) override {}
    // The throw unwinds out of the rules into replay_events, which stops the loop there and marks
    // the game ended.
    [[noreturn]] void end_program() override { throw ProgramEnded{}; }
};

// Hashes in one EVP_Digest call, then writes each digest byte as two lowercase hex digits, high
// nibble first: a byte 0x3a becomes "3a", so SHA-256's 32 bytes give 64 characters.
std::string sha256_hex(const std::vector<std::uint8_t>& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

}  // namespace

ReplayedGame replay_events(const std::vector<GameEvent>& events) {
    UnseenScene scene;
    Form1 form(scene);
    ReplayedGame game;
    std::size_t handled = 0;
    try {
        form.Form_Load();
        for (const GameEvent& event : events) {
            // The score is read before each handler so that a change can be credited to this
            // event.
            const double score_before = form.state().score;
            std::int16_t key_code = event.key_code;
            switch (event.kind) {
                case GameEvent::Kind::tick:
                    ++game.ticks;
                    form.Timer1_Timer();
                    break;
                case GameEvent::Kind::key_down:
                    form.Form_KeyDown(key_code, event.shift);
                    break;
                case GameEvent::Kind::key_up:
                    form.Form_KeyUp(key_code, event.shift);
                    break;
                // These never reach the rules, yet they still count as handled and stay in the
                // kept events, so they go into the link and the digest.
                case GameEvent::Kind::close:
                case GameEvent::Kind::go_to:
                case GameEvent::Kind::strip_press:
                    break;
            }
            ++handled;
            // ticks has already been incremented for a tick event, so the subtraction gives the
            // ticks before it: a score change on the third tick records 2, and so does a key event
            // after two ticks.
            if (form.state().score != score_before) {
                game.last_drop_tick =
                    event.kind == GameEvent::Kind::tick ? game.ticks - 1 : game.ticks;
            }
        }
    } catch (const ProgramEnded&) {
        ++handled;  // the event whose handler ended the game
        game.ended = true;
    }
    // Only the handled events are kept: of 10 events where the 4th ends the game, 4 remain.
    game.events.assign(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(handled));
    // llround rounds to the nearest whole number, with halves going away from zero.
    game.score = static_cast<std::int64_t>(std::llround(form.state().score));
    ZlibDeflate deflate;
    // The link is encoded from the kept events, not taken from the input, so the same events give
    // the same link however they were sent.
    game.link = encode_link(game.events, deflate);
    game.digest = sha256_hex(pack_events(game.events));
    return game;
}

std::variant<ReplayedGame, GameRefusal> replay_link(std::string_view link) {
    const auto code = link_code_of(link);
    if (!code) {
        return GameRefusal{"this is not a link of a game"};
    }
    ZlibDeflate deflate;
    auto decoded = decode_link(*code, deflate);
    if (const auto* error = std::get_if<LinkError>(&decoded)) {
        return GameRefusal{error->text()};
    }
    return replay_events(std::get<std::vector<GameEvent>>(decoded));
}

std::variant<ReplayedGame, GameRefusal> replay_record(std::string_view text) {
    auto record = read_record(text);
    if (const auto* error = std::get_if<RecordError>(&record)) {
        return GameRefusal{error->text()};
    }
    return replay_events(record_events(std::get<Record>(record)));
}

}  // namespace bomo::board
