// Gamepads on the Linux desktop: SDL's virtual joystick, plugged in as a
// game controller, played on the window under SDL's dummy video driver. The
// stick, the buttons and unplugging give exactly the key events the
// keyboard's keys give on the same window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_window.h"
#include "scene/layout.h"
#include "tests/support/drain_events.h"
#include "tests/support/game_event_print.h"
#include "tests/support/scoped_env.h"
#include "tests/support/virtual_pad.h"

namespace bomo {

namespace {

using Kind = GameEvent::Kind;
using test_support::ScopedEnv;

// Opens a window under SDL's dummy video driver and attaches a virtual pad on request. Each test
// compares the GameEvents drained after pad input with those drained after pushed key events.
class SdlGamepadTest : public testing::Test {
  protected:
    void SetUp() override {
        // The dummy driver's window never has the keyboard focus, without
        // which SDL keeps a pad's presses from the program, as it does on a
        // desktop when another window has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // open returns either the window or an error text. FAIL() here is fatal in SetUp, so the
        // test body does not run.
        auto opened = SdlWindow::open({});
        if (auto* error = std::get_if<std::string>(&opened)) {
            FAIL() << *error;
        }
        window_ = std::move(std::get<std::unique_ptr<SdlWindow>>(opened));
        // The pads are read from the first frame on, as in a game.
        window_->present(Framebuffer{}, layout::kClientArea);
    }
    void TearDown() override {
        // The pad is closed and detached before the window goes, and the hint is reset last, so
        // later tests start with SDL's default.
        unplug();
        window_.reset();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }

    // The virtual pad must be recognised as a game controller, since the window reads controller
    // buttons and axes. device_ keeps the device index, which is needed again to detach it.
    void plug_in() {
        SDL_VirtualJoystickDesc pad = ::test_support::virtual_pad_description();
        device_ = SDL_JoystickAttachVirtualEx(&pad);
        ASSERT_GE(device_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device_)) << "not a game controller";
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    void unplug() {
        // joystick_ is cleared on the first call, so a later call, such as TearDown's after a test
        // has already unplugged, does nothing.
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            SDL_JoystickDetachVirtual(device_);
        }
    }
    void button(SDL_GameControllerButton which, bool pressed) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, which, pressed ? 1 : 0), 0)
            << SDL_GetError();
    }
    // The left stick's x, as a share of its travel.
    void stick(double x) {
        // x is scaled by 32767 and truncated, so 0.6 gives 19660, 0.4 gives 13106 and -1.0 gives
        // -32767.
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX,
                                             static_cast<Sint16>(x * 32767)),
                  0)
            << SDL_GetError();
    }
    // Pushes a key event onto SDL's queue as the keyboard would, with state matching type, so the
    // window reads it by the same path as real keys.
    static void key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    std::vector<GameEvent> drain() { return test_support::drain_events(*window_); }

    // As a member it is set when the fixture is built, before SetUp opens the window, and it stays
    // set until the fixture is destroyed.
    ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<SdlWindow> window_;
    // -1 until plug_in attaches a pad.
    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The keyboard keys that pad input is compared against, each as keycode and scancode.
constexpr std::pair<SDL_Keycode, SDL_Scancode> kRight{SDLK_RIGHT, SDL_SCANCODE_RIGHT};
constexpr std::pair<SDL_Keycode, SDL_Scancode> kLeft{SDLK_LEFT, SDL_SCANCODE_LEFT};
constexpr std::pair<SDL_Keycode, SDL_Scancode> kZ{SDLK_z, SDL_SCANCODE_Z};
constexpr std::pair<SDL_Keycode, SDL_Scancode> kX{SDLK_x, SDL_SCANCODE_X};
constexpr std::pair<SDL_Keycode, SDL_Scancode> kReturn{SDLK_RETURN, SDL_SCANCODE_RETURN};

// The first frame waits for none of the pads' start: they are started once it
// shows.
TEST(SdlGamepadStart, ThePadsStartOnceTheFirstFrameShows) {
    // This test has no fixture, so it sets the dummy driver itself.
    ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    auto opened = SdlWindow::open({});
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SdlWindow>>(opened));
    SdlWindow& window = *std::get<std::unique_ptr<SdlWindow>>(opened);
    // SDL_WasInit returns zero while the game controller subsystem has not been started.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "pads started before the first frame";
    window.present(Framebuffer{}, layout::kClientArea);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "no pads after the first frame";
}

TEST_F(SdlGamepadTest, ThePadGivesTheKeyboardsKeyEvents) {
    plug_in();
    EXPECT_EQ(drain(), std::vector<GameEvent>{}) << "a pad plugged in holding nothing";

    struct Step {
        const char* name;
        std::function<void()> pad;
        std::vector<std::pair<Uint32, std::pair<SDL_Keycode, SDL_Scancode>>> keyboard;
    };
    // The stick has two thresholds: 0.6 presses right, 0.4 after it leaves the key down, and only
    // 0.1 lets it go. A swing from left to right gives left's key-up before right's key-down.
    // South and west both give Z, and Z goes up only when the last of them is let go; east and
    // north both give X; start gives Return; a shoulder button gives nothing.
    const std::vector<Step> steps{
        {"the stick pushed right, past half", [&] { stick(0.6); }, {{SDL_KEYDOWN, kRight}}},
        {"eased back inside the dead zone's edge", [&] { stick(0.4); }, {}},
        {"let go", [&] { stick(0.1); }, {{SDL_KEYUP, kRight}}},
        {"the stick pushed left", [&] { stick(-1.0); }, {{SDL_KEYDOWN, kLeft}}},
        {"swung right", [&] { stick(0.9); }, {{SDL_KEYUP, kLeft}, {SDL_KEYDOWN, kRight}}},
        {"centred", [&] { stick(0); }, {{SDL_KEYUP, kRight}}},
        {"the d-pad left",
         [&] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
         {{SDL_KEYDOWN, kLeft}}},
        {"let go", [&] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }, {{SDL_KEYUP, kLeft}}},
        {"south", [&] { button(SDL_CONTROLLER_BUTTON_A, true); }, {{SDL_KEYDOWN, kZ}}},
        {"west as well", [&] { button(SDL_CONTROLLER_BUTTON_X, true); }, {}},
        {"south let go", [&] { button(SDL_CONTROLLER_BUTTON_A, false); }, {}},
        {"west let go", [&] { button(SDL_CONTROLLER_BUTTON_X, false); }, {{SDL_KEYUP, kZ}}},
        {"east", [&] { button(SDL_CONTROLLER_BUTTON_B, true); }, {{SDL_KEYDOWN, kX}}},
        {"let go", [&] { button(SDL_CONTROLLER_BUTTON_B, false); }, {{SDL_KEYUP, kX}}},
        {"north", [&] { button(SDL_CONTROLLER_BUTTON_Y, true); }, {{SDL_KEYDOWN, kX}}},
        {"let go", [&] { button(SDL_CONTROLLER_BUTTON_Y, false); }, {{SDL_KEYUP, kX}}},
        {"start", [&] { button(SDL_CONTROLLER_BUTTON_START, true); }, {{SDL_KEYDOWN, kReturn}}},
        {"let go", [&] { button(SDL_CONTROLLER_BUTTON_START, false); }, {{SDL_KEYUP, kReturn}}},
        {"a shoulder button", [&] { button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true); }, {}},
        {"the d-pad right, held",
         [&] { button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
         {{SDL_KEYDOWN, kRight}}},
        {"unplugged while held", [&] { unplug(); }, {{SDL_KEYUP, kRight}}},
    };
    // Each step drains the pad's events first, then pushes the keyboard keys they should equal and
    // drains again, so both lists come from the same window state.
    for (const auto& step : steps) {
        step.pad();
        const auto from_pad = drain();
        for (const auto& [type, which] : step.keyboard) {
            key(type, which.first, which.second);
        }
        const auto from_keyboard = drain();
        EXPECT_EQ(from_pad, from_keyboard) << step.name;
    }
    // Nothing held is left: every key-down got its key-up.
    EXPECT_EQ(drain(), std::vector<GameEvent>{});
}

TEST_F(SdlGamepadTest, APadHeldDoesNotRepeat) {
    plug_in();
    drain();
    button(SDL_CONTROLLER_BUTTON_A, true);
    // 90 is the code the window gives for z, as the pushed z in the next test shows.
    EXPECT_EQ(drain(), (std::vector<GameEvent>{{Kind::key_down, 90, 0}}));
    // Waiting until 700 ms past now with the button held must return no event: a held button gives
    // one key-down and no repeats.
    const TimePoint later = window_->now() + std::chrono::milliseconds(700);
    EXPECT_EQ(window_->next_event(later), std::nullopt);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(drain(), (std::vector<GameEvent>{{Kind::key_up, 90, 0}}));
}

TEST_F(SdlGamepadTest, APadsKeysGoUpWithTheKeyboardsWhenTheFocusGoes) {
    plug_in();
    drain();
    key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z);
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // The keyboard's z and the pad's d-pad right are both held; 39 is the code the window gives
    // for the right arrow.
    EXPECT_EQ(drain(), (std::vector<GameEvent>{{Kind::key_down, 90, 0}, {Kind::key_down, 39, 0}}));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    // Losing focus sends key-ups for both the keyboard's key and the pad's, in the order they were
    // pressed.
    EXPECT_EQ(drain(), (std::vector<GameEvent>{{Kind::key_up, 90, 0}, {Kind::key_up, 39, 0}}));
    // Let go afterwards: its key-up was given already.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(drain(), std::vector<GameEvent>{});
    // Pressed again: down and up as before.
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(drain(), (std::vector<GameEvent>{{Kind::key_down, 39, 0}}));
    button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(drain(), (std::vector<GameEvent>{{Kind::key_up, 39, 0}}));
}

}  // namespace
}  // namespace bomo
