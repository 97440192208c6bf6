#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "flow/platform.h"
#include "input/held_keys.h"
#include "input/key_bindings.h"
#include "input/pad_mapping.h"

namespace bomo {

// The game's window in a page: the canvas (419 x 242 pixels, shown at the
// largest whole number of screen pixels per pixel that fits, never
// smoothed; smaller and smoothed only on a touch screen too small for one),
// the document's keys in the game's numbers (the page's on-screen controls
// send theirs there too), the gamepads (web_pads.js) as the same keys, the "GAME OVER" dialog, the
// clock. Waiting hands the page back to the browser (the rules' long sequences stay as they are
// written: the program is suspended in a sleep and resumed), so the page
// stays responsive while the game runs.
class WebWindow final : public Platform {
  public:
    // Takes the page's canvas and listens to the document's keys and to the
    // page's focus. One per page.
    WebWindow();
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    TimePoint now() override { return Clock::now(); }
    // Waits, with the page handed back to the browser, until a key event
    // comes or the deadline. When the player has chosen something else in
    // the page (a record to watch, say), the window is closed. While a
    // record is watched, a point asked for on the page's timeline comes as
    // a go_to.
    std::optional<GameEvent> next_event(TimePoint deadline) override;
    // Sleeps to the time given, handing the page back to the browser even
    // when the time has come already, so that what was presented is shown.
    void sleep_until(TimePoint when) override;
    // Puts only the changed rectangle on the canvas. The first frame of the
    // page's first game then waits for the player to start it.
    void present(const Framebuffer& frame, Rect changed) override;
    // The page's modal dialog; returns when it has been closed. No key
    // reaches the rules while it is open.
    void show_message(const std::string& text, const std::string& title) override;

    // A game begins (or a record is watched: the keys then are the
    // watching's controls, whose speed and pause the program tells the
    // page), or has
    // ended: keys reach the game only in between.
    void begin_game(bool watching);
    void end_game();
    // The next game's first frame waits for the player's first key or tap,
    // as the page's first game does.
    void wait_for_start() { start_waits_ = true; }
    // Called once the player has started a game that waited for it.
    void on_start(std::function<void()> started) { started_ = std::move(started); }

    // The one way keys come in: the document's key events (the page's own
    // controls send theirs there too). `code` and `key` are those of a
    // KeyboardEvent. Returns whether the browser is to leave out what it
    // does with the key itself (scrolling the page).
    bool key(bool down, std::string_view code, std::string_view key, std::int16_t shift);
    // The page lost the focus: every key held gets its key-up.
    void focus_lost();

    // The keys the player chose in the page's Keys panel (web_keys.js keeps
    // them in the browser, as the desktops' settings text): read again, in
    // force at once, and shown in the panel. A text that does not read, or
    // clashes, leaves the usual keys.
    void read_key_settings();
    // Whether a gamepad's punch and kick buttons change places; kept.
    void swap_pad(bool swapped);

  private:
    bool keys_reach_the_game() const { return playing_ && !box_open_; }
    // The keys chosen are kept, in force and shown.
    void keys_chosen(const KeyBindings& keys);
    // The key pressed while the panel waits for the key of `action`: bound
    // to it, or refused with the reason the panel tells.
    void bind_pressed(int action, std::string_view code, std::string_view key);
    // Reads the pads: their changes join the keys, a pad gone lets its keys
    // go.
    void poll_pads();
    // Reads the pads with their events dropped: held now, a control gives
    // its key-down only once it has been let go and pressed again.
    void read_pads_unheard();
    // Reads the pads, each pad's events to `pass`.
    template <typename Pass>
    void read_pads(Pass pass);

    // Each key by its KeyboardEvent.code.
    HeldKeys<std::string> keys_;
    PadMapping pad_mapping_;
    KeyBindings bindings_;
    // The number each key pressed reaches the game as, in the mode of the
    // game or watch that runs (or comes next).
    KeyMap key_map_;
    std::set<int> pads_;  // the pads read last time, by their index
    std::deque<GameEvent> pending_;
    bool playing_ = false;
    bool watching_ = false;
    bool start_waits_ = true;  // until the first game has been started
    bool box_open_ = false;
    std::function<void()> started_;
    std::vector<std::uint8_t> rgba_;  // the rectangle to put, as the canvas takes it
};

}  // namespace bomo
