/*
 * Exercises SdlWindow, which turns SDL events into GameEvents and shows frames, under SDL's dummy
 * video driver so the tests run without a desktop. Each test pushes synthetic SDL events with
 * SDL_PushEvent, drains them through the window and compares the resulting GameEvent list, or
 * presents a Framebuffer and reads pixels straight from the window surface. The fixture opens a
 * window in SetUp, and open() reopens it with other WindowOptions. The tests cover key numbers and
 * shift masks, the key-ups owed when focus goes, close requests, waiting until a deadline, partial
 * presents, scaling, and the Alt+Enter switch to full screen.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scene/layout.h"
#include "tests/support/drain_events.h"
#include "tests/support/game_event_print.h"
#include "tests/support/scoped_env.h"

namespace bomo {

namespace {

using Kind = GameEvent::Kind;
using test_support::ScopedEnv;

// With no display variable and no driver named, opening must fail with a single-line message that
// mentions the display.
TEST(SdlWindowWithoutDisplay, RefusesInOneLine) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    auto opened = SdlWindow::open();
    // SdlWindow::open returns a variant holding either the window or an error string.
    ASSERT_TRUE(std::holds_alternative<std::string>(opened)) << "a window with no display";
    const std::string& error = std::get<std::string>(opened);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    // A newline would break the one-line report the error is meant to be.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The window under SDL's dummy video driver, asked for on purpose.
class SdlWindowTest : public testing::Test {
  protected:
    // Default options give the unscaled 419 by 242 window that the tests below check.
    void SetUp() override { open({}); }
    void open(const WindowOptions& options) {
        // The old window is destroyed before the new one is opened.
        window_.reset();
        auto opened = SdlWindow::open(options);
        if (auto* error = std::get_if<std::string>(&opened)) {
            // FAIL() returns from open() before the std::get below, which would throw on the error
            // alternative.
            FAIL() << *error;
        }
        window_ = std::move(std::get<std::unique_ptr<SdlWindow>>(opened));
    }

    // Builds a keyboard event as SDL would deliver it. The pressed state follows the event type,
    // repeat marks an auto-repeated key-down, and mod carries the modifiers held at that moment,
    // which become the event's shift number.
    static void push_key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = 0,
                         bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        // SDL_PushEvent returns 1 once the event is queued. An ASSERT inside this void helper ends
        // only the helper, not the test.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // Queues a window event of the given subtype, such as focus lost or exposed.
    static void push_window_event(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The pixel of the window's surface at (x, y), as 0xRRGGBB.
    Rgb on_screen(int x, int y) const {
        // Reads the surface directly rather than through the window. The RGB888 check guards the
        // 32-bit read, and the mask drops the unused top byte.
        SDL_Surface* screen = SDL_GetWindowSurface(window_->sdl_window());
        EXPECT_NE(screen, nullptr) << SDL_GetError();
        EXPECT_EQ(screen->format->format, SDL_PIXELFORMAT_RGB888);
        // pitch is in bytes and can exceed width × 4, so the row address is found in bytes before
        // indexing pixels.
        const auto* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
    }
    std::pair<int, int> size() const {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_->sdl_window(), &w, &h);
        return {w, h};
    }
    std::vector<GameEvent> drain() { return test_support::drain_events(*window_); }

    // Declared before window_, so SDL_VIDEODRIVER is set before SetUp runs. Because members are
    // destroyed in reverse order, it also stays set until after the window is destroyed.
    ScopedEnv driver_{"SDL_VIDEODRIVER", "dummy"};
    std::unique_ptr<SdlWindow> window_;
};

// 419 by 242 is the client area at scale 1. The window must be titled BOMO and must not be
// resizable.
TEST_F(SdlWindowTest, UsesTheDriverAskedFor) {
    EXPECT_EQ(window_->video_driver(), "dummy");
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_->sdl_window(), &w, &h);
    EXPECT_EQ(w, 419);
    EXPECT_EQ(h, 242);
    EXPECT_STREQ(SDL_GetWindowTitle(window_->sdl_window()), "BOMO");
    EXPECT_EQ(SDL_GetWindowFlags(window_->sdl_window()) & SDL_WINDOW_RESIZABLE, 0u);
}

// Each SDL key event becomes one GameEvent carrying a kind, a number and a shift mask, and
// auto-repeats arrive as further key-downs. For example, X with left Shift and left Control gives
// 88 with shift 1 + 2 = 3, and its key-up with only Shift held gives shift 1.
TEST_F(SdlWindowTest, KeysArriveInOrderWithTheirNumbersAndShift) {
    push_key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    push_key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, true);
    push_key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, true);
    push_key(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    push_key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    push_key(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LSHIFT | KMOD_LCTRL);
    push_key(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_LSHIFT);
    push_key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_NONE);
    const std::vector<GameEvent> expected{
        {Kind::key_down, 39, 0}, {Kind::key_down, 39, 0}, {Kind::key_down, 39, 0},
        {Kind::key_up, 39, 0},   {Kind::key_down, 16, 1}, {Kind::key_down, 88, 3},
        {Kind::key_up, 88, 1},   {Kind::key_up, 16, 0},
    };
    EXPECT_EQ(drain(), expected);
}

// Keys still held when focus is lost each get one key-up. Those key-ups follow the order the keys
// went down, not the order SDL releases them in.
TEST_F(SdlWindowTest, HeldKeysGetOneKeyUpInTheOrderTheyWentDownWhenTheFocusGoes) {
    push_key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    push_key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z);
    push_key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
    push_key(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LSHIFT);
    push_key(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X, KMOD_LSHIFT);
    drain();
    // As SDL lets go of the keys held when the focus goes: in the order of
    // their scan codes, then the focus event.
    push_key(SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT);
    push_key(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT);
    push_key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_NONE);
    // The expected list has Right, Z, Shift. All three carry shift 1, the mask of the last key
    // event drained before, even the Shift key-up that was pushed with no modifiers.
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    // The order the keys went down, with shift as the last key event left it.
    const std::vector<GameEvent> expected{
        {Kind::key_up, 39, 1},
        {Kind::key_up, 90, 1},
        {Kind::key_up, 16, 1},
    };
    EXPECT_EQ(drain(), expected);
    // Key-ups that come after the focus went: already given.
    push_key(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    push_key(SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z);
    EXPECT_EQ(drain(), std::vector<GameEvent>{});
}

// A window event between Z's key-up and the focus loss does not stop Left from getting its key-up
// at the focus event. Z, already released, gets no second key-up.
TEST_F(SdlWindowTest, AKeyStillHeldAtTheFocusEventGetsItsKeyUpThere) {
    push_key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT);
    push_key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z);
    push_key(SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z);
    push_window_event(SDL_WINDOWEVENT_RESTORED);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    const std::vector<GameEvent> expected{
        {Kind::key_down, 37, 0},
        {Kind::key_down, 90, 0},
        {Kind::key_up, 90, 0},
        {Kind::key_up, 37, 0},
    };
    EXPECT_EQ(drain(), expected);
}

// A key released before the focus event is not released again at it.
TEST_F(SdlWindowTest, KeyUpsThatSdlGivesBeforeTheFocusEventComeOnce) {
    push_key(SDL_KEYDOWN, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    push_key(SDL_KEYUP, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    const std::vector<GameEvent> expected{{Kind::key_down, 39, 0}, {Kind::key_up, 39, 0}};
    EXPECT_EQ(drain(), expected);
}

// X was never pressed in this window, so its key-up yields no event.
TEST_F(SdlWindowTest, AKeyUpWithoutItsKeyDownIsDropped) {
    push_key(SDL_KEYUP, SDLK_x, SDL_SCANCODE_X);
    EXPECT_TRUE(drain().empty());
}

// Both SDL_WINDOWEVENT_CLOSE and SDL_QUIT become close events with number and shift 0. They keep
// their place in the queue after the key.
TEST_F(SdlWindowTest, ClosingAndQuittingAreCloseRequests) {
    push_key(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X);
    push_window_event(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const std::vector<GameEvent> expected{
        {Kind::key_down, 88, 0}, {Kind::close, 0, 0}, {Kind::close, 0, 0}};
    EXPECT_EQ(drain(), expected);
}

// With an empty queue, next_event returns nullopt, and only once now() has reached the deadline 30
// ms ahead.
TEST_F(SdlWindowTest, WaitsForTheDeadlineWhenNothingHappens) {
    const TimePoint deadline = window_->now() + std::chrono::milliseconds(30);
    EXPECT_EQ(window_->next_event(deadline), std::nullopt);
    EXPECT_GE(window_->now(), deadline);
}

// A queued event is returned at once. If next_event waited first, the one-hour deadline would
// stall the test.
TEST_F(SdlWindowTest, APendingEventComesBeforeTheDeadline) {
    push_key(SDL_KEYDOWN, SDLK_z, SDL_SCANCODE_Z);
    const TimePoint deadline = window_->now() + std::chrono::hours(1);
    const auto event = window_->next_event(deadline);
    ASSERT_TRUE(event);
    EXPECT_EQ(*event, (GameEvent{Kind::key_down, 90, 0}));
}

// Only the rectangle named as changed is copied to the surface, even though the whole frame
// differs.
TEST_F(SdlWindowTest, PresentsOnlyTheChangedPart) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_->sdl_window());
    ASSERT_NE(screen, nullptr) << SDL_GetError();
    ASSERT_EQ(screen->format->format, SDL_PIXELFORMAT_RGB888);
    auto pixel = [&](int x, int y) {
        const auto* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
    };

    Framebuffer frame;
    std::fill(frame.pixels.begin(), frame.pixels.end(), 0x123456u);
    // kClientArea marks the whole frame as changed, so both corners, (0, 0) and (418, 241), take
    // the fill.
    window_->present(frame, layout::kClientArea);
    EXPECT_EQ(pixel(0, 0), 0x123456u);
    EXPECT_EQ(pixel(418, 241), 0x123456u);

    // The whole frame changes, but only a rectangle is said to have changed.
    std::fill(frame.pixels.begin(), frame.pixels.end(), 0x404000u);
    // Rect::of(32, 176, 10, 5) covers x 32..41 and y 176..180. So column 31, column 42 and row 181
    // must keep the old colour.
    window_->present(frame, Rect::of(32, 176, 10, 5));
    EXPECT_EQ(pixel(32, 176), 0x404000u);
    EXPECT_EQ(pixel(41, 180), 0x404000u);
    EXPECT_EQ(pixel(31, 176), 0x123456u);
    EXPECT_EQ(pixel(42, 176), 0x123456u);
    EXPECT_EQ(pixel(32, 181), 0x123456u);
    EXPECT_EQ(pixel(0, 0), 0x123456u);
}

// After the surface is wiped, an exposed event makes the window copy its last frame back. The game
// receives no event for it.
TEST_F(SdlWindowTest, AnExposedWindowShowsTheLastFrameAgain) {
    Framebuffer frame;
    std::fill(frame.pixels.begin(), frame.pixels.end(), 0xFFFFFFu);
    window_->present(frame, layout::kClientArea);
    SDL_Surface* screen = SDL_GetWindowSurface(window_->sdl_window());
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, 0);  // as if another window had covered it
    push_window_event(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(drain().empty());
    // Reads pixel (200, 100) through the pitch, the same way on_screen does.
    const auto* row = static_cast<const Uint8*>(screen->pixels) + 100 * screen->pitch;
    EXPECT_EQ(reinterpret_cast<const Uint32*>(row)[200] & 0xFFFFFFu, 0xFFFFFFu);
}

// A frame whose every pixel has a colour of its own.
Framebuffer numbered_frame(Rgb salt) {
    Framebuffer frame;
    for (int y = 0; y < layout::kClientHeight; ++y) {
        for (int x = 0; x < layout::kClientWidth; ++x) {
            // y is shifted 12 bits above x. Since 419 columns fit below bit 12, no two pixels
            // share a colour; for example, pixel (5, 2) is 2 << 12 | 5 = 0x2005. XOR with a
            // non-zero salt gives a second frame that differs at every pixel.
            frame.pixels[static_cast<std::size_t>(y * layout::kClientWidth + x)] =
                (static_cast<Rgb>(y) << 12 | static_cast<Rgb>(x)) ^ salt;
        }
    }
    return frame;
}

// At scale 3 the window is 3 × 419 by 3 × 242 = 1257 by 726. Surface pixel (x, y) must show frame
// pixel (x / 3, y / 3).
TEST_F(SdlWindowTest, AtScaleThreeEveryPixelIsAThreeByThreeBlock) {
    WindowOptions options;
    options.scale = 3;
    open(options);
    EXPECT_EQ(window_->scale(), 3);
    EXPECT_EQ(size(), std::make_pair(1257, 726));

    const Framebuffer first = numbered_frame(0);
    window_->present(first, layout::kClientArea);
    for (int y = 0; y < 726; ++y) {
        for (int x = 0; x < 1257; ++x) {
            ASSERT_EQ(on_screen(x, y), first.at(x / 3, y / 3)) << x << "," << y;
        }
    }
    // Only the part said to have changed is enlarged and sent.
    const Framebuffer second = numbered_frame(0xFF0000);
    const Rect changed = Rect::of(32, 176, 10, 5);
    window_->present(second, changed);
    for (int y = 0; y < 726; ++y) {
        for (int x = 0; x < 1257; ++x) {
            // The changed rectangle, x 32..41 and y 176..180, becomes x 96..125 and y 528..542 on
            // screen: each bound multiplied by 3. Only that block shows the second frame.
            const bool inside = x >= 96 && x < 126 && y >= 528 && y < 543;
            ASSERT_EQ(on_screen(x, y), (inside ? second : first).at(x / 3, y / 3)) << x << "," << y;
        }
    }
}

// Alt with Return switches to full screen once per press. The key events still reach the game
// unchanged, with Alt giving shift 4.
TEST_F(SdlWindowTest, AltEnterSwitchesToTheFullScreenAndBack) {
    const Framebuffer frame = numbered_frame(0);
    window_->present(frame, layout::kClientArea);

    push_key(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    push_key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    // Held down: the repeats switch nothing.
    push_key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true);
    push_key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    push_key(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE);
    // The rules get the keys as they are.
    const std::vector<GameEvent> keys{
        {Kind::key_down, 18, 4}, {Kind::key_down, 13, 4}, {Kind::key_down, 13, 4},
        {Kind::key_up, 13, 4},   {Kind::key_up, 18, 0},
    };
    EXPECT_EQ(drain(), keys);
    EXPECT_TRUE(window_->fullscreen());
    EXPECT_NE(SDL_GetWindowFlags(window_->sdl_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);

    // The dummy driver's screen is 1024 x 768: the frame at 2, centred in
    // the border.
    SDL_DisplayMode screen{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0) << SDL_GetError();
    ASSERT_EQ(std::make_pair(screen.w, screen.h), std::make_pair(1024, 768));
    ASSERT_EQ(size(), std::make_pair(1024, 768));
    // The changed rectangle passed here is empty, yet the check below expects the whole frame and
    // border drawn at the new placement.
    window_->present(frame, {});
    // The frame is drawn at scale 2, which is 838 by 484, and centred on the 1024 by 768 screen.
    // The offsets are (1024 − 838) / 2 = 93 and (768 − 484) / 2 = 142. Everything outside the
    // frame shows kBorderColour.
    EXPECT_EQ(window_->place(), (FramePlace{93, 142, 2}));
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const bool inside = x >= 93 && x < 93 + 838 && y >= 142 && y < 142 + 484;
            ASSERT_EQ(on_screen(x, y),
                      inside ? frame.at((x - 93) / 2, (y - 142) / 2) : kBorderColour)
                << x << "," << y;
        }
    }

    // Again: the window's own scale. (The dummy driver leaves the size as it
    // is; on a desktop the window manager gives the old one back.)
    push_key(SDL_KEYDOWN, SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT);
    push_key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT);
    // Right Alt works too. Both key-downs pass through to the game, and the second press switches
    // back to a window.
    EXPECT_EQ(drain().size(), 2u);
    EXPECT_FALSE(window_->fullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(window_->sdl_window()) & SDL_WINDOW_FULLSCREEN, 0u);
    window_->present(frame, {});
    // Back in a window, the frame is placed at the window's own scale, 1.
    EXPECT_EQ(window_->place().scale, 1);
}

// Return alone, with Control or with Shift, and Alt with a key other than Return, switch nothing.
// All seven events still reach the game, and the size stays 419 by 242.
TEST_F(SdlWindowTest, EnterWithoutAltSwitchesNothing) {
    for (const Uint16 mod : {KMOD_NONE, KMOD_LCTRL, KMOD_LSHIFT}) {
        push_key(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, mod);
        push_key(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, mod);
    }
    push_key(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X, KMOD_LALT);
    EXPECT_EQ(drain().size(), 7u);
    EXPECT_FALSE(window_->fullscreen());
    EXPECT_EQ(size(), std::make_pair(419, 242));
}

// A window opened full screen keeps its configured scale of 1. Its frame is still placed as after
// the switch: scale 2 at offset (93, 142), with border colour at the corner.
TEST_F(SdlWindowTest, OpensOnTheFullScreenWhenAsked) {
    WindowOptions options;
    options.fullscreen = true;
    open(options);
    EXPECT_EQ(window_->scale(), 1);
    window_->present(numbered_frame(0), layout::kClientArea);
    EXPECT_TRUE(window_->fullscreen());
    EXPECT_EQ(size(), std::make_pair(1024, 768));
    EXPECT_EQ(window_->place(), (FramePlace{93, 142, 2}));
    EXPECT_EQ(on_screen(0, 0), kBorderColour);
    EXPECT_EQ(on_screen(93, 142), numbered_frame(0).at(0, 0));
}

}  // namespace
}  // namespace bomo
