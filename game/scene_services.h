#pragma once

#include <cstdint>
#include <string>

namespace bomo {

// The nine sprite slots of the window, frontmost first. hito, bomo and kao
// are seen; the other six lie below the client area and only lend their
// pictures.
enum class Slot : std::uint8_t {
    kao,
    bomo,
    bomoho1,
    bomoho0,
    hito,
    naguru,
    keru,
    aruku1,
    aruku0,
};
inline constexpr int kSlotCount = 9;

// The two indexed pairs of picture sources.
enum class Pair : std::uint8_t { aruku, bomoho };

// Everything the rules ask of the screen. The rules never draw or read a
// device themselves.
class SceneServices {
  public:
    virtual ~SceneServices() = default;

    // Places a slot's left and top edges; its size stays. The new place is on
    // the screen when the call returns.
    virtual void move_sprite(Slot slot, float left, double top) = 0;
    // The slot shows the source's picture from now on.
    virtual void take_picture(Slot slot, Slot source) = 0;
    // The member of a pair at index 0 or 1.
    virtual Slot pair_slot(Pair pair, std::int16_t index) = 0;
    // Where the next text line starts.
    virtual void set_text_position(float x, float y) = 0;
    // One line of text at the text position, over what is there.
    virtual void draw_text_line(const std::string& text) = 0;
    // A modal box with the text, the title and an OK button; returns once it
    // has been dismissed.
    virtual void show_message(const std::string& text, const std::string& title) = 0;
    // Ends the program at once; never returns.
    [[noreturn]] virtual void end_program() = 0;
};

// What end_program throws where the program must wind down in order (the
// event flow and the tools catch it). Nothing of the rules runs after it.
struct ProgramEnded {};

}  // namespace bomo
