#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "flow/platform.h"
#include "input/pad_mapping.h"

// Gamepads on Windows, through XInput: up to four pads, polled. No Windows
// header here: the state XInputGetState gives is copied into XInputPad by
// the caller's function, so that the polling is the same code in the tests
// on any system.
namespace bomo {

// One pad's state as XInputGetState gives it (XINPUT_GAMEPAD's buttons and
// left stick).
struct XInputPad {
    std::uint16_t buttons = 0;
    std::int16_t thumb_lx = 0;
};

// XInput's button bits.
namespace xinput_button {
constexpr std::uint16_t dpad_left = 0x0004;
constexpr std::uint16_t dpad_right = 0x0008;
constexpr std::uint16_t start = 0x0010;
constexpr std::uint16_t a = 0x1000;
constexpr std::uint16_t b = 0x2000;
constexpr std::uint16_t x = 0x4000;
constexpr std::uint16_t y = 0x8000;
}  // namespace xinput_button

// The pad's controls in the mapping's terms: A south, X west, B east, Y
// north.
PadSnapshot snapshot_of(const XInputPad& pad);

class XInputPads {
  public:
    static constexpr int kUsers = 4;
    // A pad found missing is looked for again this long after: asking for an
    // absent pad is slow (it looks for the device each time).
    static constexpr Duration kAbsentRetry = std::chrono::seconds(1);

    // The state of pad `user` (0 to 3), or nothing when it is not plugged
    // in. Without one (no XInput on the system) there are no pads.
    using GetState = std::function<std::optional<XInputPad>(int user)>;

    explicit XInputPads(GetState get_state, bool swapped = false)
        : get_state_(std::move(get_state)), mapping_(swapped) {}

    // Reads the pads: those plugged in every time, the others when they are
    // due again. Returns the key events of what changed, a pad plugged in or
    // unplugged included.
    std::vector<GameEvent> poll(TimePoint now);

    // Whether any pad is plugged in (then the window polls it while it
    // waits).
    bool any() const { return mapping_.any(); }

  private:
    GetState get_state_;
    PadMapping mapping_;
    std::array<bool, kUsers> present_{};
    // When each absent pad is next looked for.
    std::array<TimePoint, kUsers> next_look_{};
};

}  // namespace bomo
