#include "platform/web/web_window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <set>

#include "input/key_names.h"
#include "platform/web/web_keymap.h"
#include "scene/layout.h"

namespace bomo {

namespace {

// The page's script (web_program.js) does the work; these hand it over.
EM_JS(void, page_set_up_canvas, (int width, int height),
      { Module.page.setUpCanvas(width, height); });
EM_JS(void, page_put_pixels, (const std::uint8_t* rgba, int x, int y, int width, int height),
      { Module.page.putPixels(rgba, x, y, width, height); });
EM_ASYNC_JS(void, page_wait_for_key, (double milliseconds),
            { await Module.page.waitForKey(milliseconds); });
EM_JS(void, page_wake, (), { Module.page.wake(); });
EM_JS(int, page_read_pads, (double* out, int most), { return Module.pads.read(out, most); });
EM_ASYNC_JS(void, page_show_box, (const char* text, const char* title),
            { await Module.page.showBox(UTF8ToString(text), UTF8ToString(title)); });
EM_ASYNC_JS(void, page_wait_for_start, (), { await Module.page.waitForStart(); });
EM_JS(void, page_game_begins, (bool watching), { Module.page.gameBegins(watching); });
EM_JS(bool, page_chose_another, (), { return Module.page.pending ? 1 : 0; });
// The point last asked for on the timeline (web_timeline.js), taken; -1 for
// none.
EM_JS(double, page_take_go_to, (), { return Module.timeline.take(); });

// The Keys panel (web_keys.js): -2 closed, -1 open, else the action (its
// place in kKeyActions) whose key it waits for.
EM_JS(int, page_keys_panel, (), { return Module.keys ? Module.keys.state() : -2; });
// Whether the key event now is one of the page's own controls' (bomo.key),
// which send the game's own keys whatever the player chose.
EM_JS(bool, page_own_key, (), { return Module.page.ownKey ? 1 : 0; });
EM_JS(int, page_key_settings_size, (), { return lengthBytesUTF8(Module.keys.settings()); });
EM_JS(void, page_key_settings_copy, (char* to, int size),
      { stringToUTF8(Module.keys.settings(), to, size); });
EM_JS(void, page_keys_kept, (const char* settings), { Module.keys.keep(UTF8ToString(settings)); });
EM_JS(void, page_key_row, (int action, const char* name, bool watching, const char* keys),
      { Module.keys.row(action, UTF8ToString(name), Boolean(watching), UTF8ToString(keys)); });
EM_JS(void, page_keys_ready, (), { Module.keys.ready = true; });
EM_JS(void, page_keys_pad, (bool swapped), { Module.keys.pad(Boolean(swapped)); });
EM_JS(void, page_key_refused, (int why, const char* key, const char* action, const char* other),
      { Module.keys.refused(why, UTF8ToString(key), UTF8ToString(action), UTF8ToString(other)); });

// The one window of the page, for the panel's calls.
WebWindow* the_window = nullptr;

// How long a wait lasts at most while a pad is plugged in, so that it is
// read meanwhile (a pad sends no event when it is pressed).
constexpr double kPadPollMilliseconds = 8;
// The most pads read at once.
constexpr int kMostPads = 8;

// A pad's key among the keys held: a name no KeyboardEvent.code is.
std::string pad_key(std::int16_t number) {
    return "pad " + std::to_string(number);
}

double milliseconds_until(TimePoint when) {
    return std::chrono::duration<double, std::milli>(when - Clock::now()).count();
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* window) {
    return static_cast<WebWindow*>(window)->key(
        type == EMSCRIPTEN_EVENT_KEYDOWN, event->code, event->key,
        shift_mask(event->shiftKey, event->ctrlKey, event->altKey));
}

EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void* window) {
    static_cast<WebWindow*>(window)->focus_lost();
    return EM_FALSE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* window) {
    if (event->hidden) {
        static_cast<WebWindow*>(window)->focus_lost();
    }
    return EM_FALSE;
}

}  // namespace

WebWindow::WebWindow() {
    the_window = this;
    page_set_up_canvas(layout::kClientWidth, layout::kClientHeight);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, on_key);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_blur);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, on_visibility);
    page_keys_ready();
}

WebWindow::~WebWindow() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    the_window = nullptr;
}

std::optional<GameEvent> WebWindow::next_event(TimePoint deadline) {
    for (;;) {
        if (page_chose_another()) {
            return GameEvent{GameEvent::Kind::close, 0, 0};
        }
        if (!pending_.empty()) {
            const GameEvent event = pending_.front();
            pending_.pop_front();
            return event;
        }
        if (watching_ && playing_) {
            const double asked = page_take_go_to();
            if (asked >= 0) {
                return GameEvent::go_to(static_cast<std::uint32_t>(std::min(asked, 4e9)));
            }
        }
        poll_pads();
        if (!pending_.empty()) {
            continue;
        }
        const double left = milliseconds_until(deadline);
        if (left <= 0) {
            return std::nullopt;
        }
        page_wait_for_key(pad_mapping_.any() ? std::min(left, kPadPollMilliseconds) : left);
    }
}

void WebWindow::sleep_until(TimePoint when) {
    // A timer of the browser fires no sooner than asked, in whole
    // milliseconds; the deadline is absolute, so lateness never adds up.
    const double left = milliseconds_until(when);
    emscripten_sleep(left > 0 ? static_cast<unsigned>(std::ceil(left)) : 0);
}

void WebWindow::present(const Framebuffer& frame, Rect changed) {
    changed = changed.intersect(layout::kClientArea);
    if (changed.empty()) {
        return;
    }
    rgba_.resize(static_cast<std::size_t>(changed.width() * changed.height() * 4));
    // Row by row through plain pointers: the browser runs the first frames
    // with its quick first compilation of the module, which inlines nothing.
    std::uint8_t* to = rgba_.data();
    for (int y = changed.top; y < changed.bottom; ++y) {
        const Rgb* from =
            &frame.pixels[static_cast<std::size_t>(y * layout::kClientWidth + changed.left)];
        const Rgb* const end = from + changed.width();
        for (; from != end; ++from, to += 4) {
            const Rgb pixel = *from;
            to[0] = static_cast<std::uint8_t>(pixel >> 16);
            to[1] = static_cast<std::uint8_t>(pixel >> 8);
            to[2] = static_cast<std::uint8_t>(pixel);
            to[3] = 255;
        }
    }
    page_put_pixels(rgba_.data(), changed.left, changed.top, changed.width(), changed.height());
    if (start_waits_) {
        // The page's first game waits on its first frame, before its clock
        // is read, for the player's first key or tap (which the page keeps).
        start_waits_ = false;
        page_wait_for_start();
        // The keys chosen are read once the first frame is up (the
        // browser's storage opened after it), or when the panel first opens.
        read_key_settings();
        if (started_) {
            started_();
        }
        // The button that started the game goes no further, as the key
        // that starts it does not: what the pads hold now is theirs.
        read_pads_unheard();
    }
}

void WebWindow::show_message(const std::string& text, const std::string& title) {
    box_open_ = true;
    page_show_box(text.c_str(), title.c_str());
    box_open_ = false;
}

void WebWindow::begin_game(bool watching) {
    pending_.clear();
    keys_.forget();
    // What the pads hold now (Start, that played again) goes no further.
    // The page's first game reads them once it is started (present), so
    // that the browser's pads are first asked for after the first frame.
    if (!start_waits_) {
        read_pads_unheard();
    }
    playing_ = true;
    watching_ = watching;
    key_map_ = bindings_.map(watching ? KeyMode::watch : KeyMode::play);
    page_game_begins(watching);
}

void WebWindow::end_game() {
    playing_ = false;
    watching_ = false;
    pending_.clear();
    keys_.forget();
}

bool WebWindow::key(bool down, std::string_view code, std::string_view key, std::int16_t shift) {
    if (const int panel = page_keys_panel(); panel != -2) {
        // The panel's keys, never the game's. The key it waits for does
        // nothing else (Space on its button, Tab); Escape is its own.
        if (panel >= 0 && code != "Escape") {
            if (down) {
                bind_pressed(panel, code, key);
            }
            return true;
        }
        return false;
    }
    if (!keys_reach_the_game()) {
        // Dropped; the dialog and the page's buttons take their keys.
        return false;
    }
    const std::int16_t pressed = virtual_key(code, key);
    const std::int16_t number = page_own_key() ? pressed : key_map_.game_key(pressed);
    if (down) {
        pending_.push_back(keys_.down(std::string(code), number, shift));
    } else if (const auto up = keys_.up(std::string(code), shift)) {
        pending_.push_back(*up);
    }
    page_wake();
    return scrolls_the_page(pressed);
}

void WebWindow::read_key_settings() {
    std::string text(static_cast<std::size_t>(page_key_settings_size()) + 1, '\0');
    page_key_settings_copy(text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    KeyBindings keys;
    if (keys.read(text, "page") || keys.clash()) {
        keys = KeyBindings();
    }
    keys_chosen(keys);
}

void WebWindow::swap_pad(bool swapped) {
    KeyBindings keys = bindings_;
    if (!keys.read(swapped ? "pad=swapped" : "pad=usual", "page")) {
        page_keys_kept(keys.settings().c_str());
        keys_chosen(keys);
    }
}

void WebWindow::keys_chosen(const KeyBindings& keys) {
    if (keys.pad_swapped() != bindings_.pad_swapped()) {
        // Whatever a pad holds now goes no further.
        pad_mapping_ = PadMapping(keys.pad_swapped());
        pads_.clear();
        read_pads_unheard();
    }
    bindings_ = keys;
    key_map_ = bindings_.map(watching_ ? KeyMode::watch : KeyMode::play);
    for (std::size_t i = 0; i < kKeyActions.size(); ++i) {
        std::string names;
        for (const std::int16_t key : bindings_.keys_of(kKeyActions[i].action)) {
            names += (names.empty() ? "" : " / ") + key_name(key);
        }
        page_key_row(static_cast<int>(i), std::string(kKeyActions[i].name).c_str(),
                     kKeyActions[i].mode == KeyMode::watch, names.c_str());
    }
    page_keys_pad(bindings_.pad_swapped());
}

void WebWindow::bind_pressed(int action, std::string_view code, std::string_view key) {
    if (action >= static_cast<int>(kKeyActions.size())) {
        return;
    }
    KeyBindings keys = bindings_;
    auto refused =
        keys.bind(kKeyActions[static_cast<std::size_t>(action)].action, virtual_key(code, key));
    if (!refused) {
        refused = keys.clash();
    }
    if (refused) {
        page_key_refused(static_cast<int>(refused->why), refused->key.c_str(),
                         refused->action.c_str(), refused->other.c_str());
        return;
    }
    keys_chosen(keys);
    page_keys_kept(keys.settings().c_str());
}

void WebWindow::poll_pads() {
    read_pads([&](const std::vector<GameEvent>& events) {
        pass_pad_events(keys_, events, pad_key,
                        [&](const GameEvent& key) { pending_.push_back(key); });
    });
}

void WebWindow::read_pads_unheard() {
    read_pads([](const std::vector<GameEvent>&) {});
}

template <typename Pass>
void WebWindow::read_pads(Pass pass) {
    std::array<double, 3 * kMostPads> read{};
    const int count = page_read_pads(read.data(), kMostPads);
    std::set<int> now;
    for (int i = 0; i < count; ++i) {
        const double* pad = &read[static_cast<std::size_t>(3 * i)];
        const int index = static_cast<int>(pad[0]);
        const auto bits = static_cast<unsigned>(pad[1]);
        const auto held = [&](int bit) { return (bits & (1U << bit)) != 0; };
        const PadSnapshot snapshot{held(0), held(1), pad[2],  held(2),
                                   held(3), held(4), held(5), held(6)};
        now.insert(index);
        pass(pad_mapping_.update(index, snapshot));
    }
    for (const int index : pads_) {
        if (!now.contains(index)) {
            pass(pad_mapping_.unplug(index));
        }
    }
    pads_ = std::move(now);
}

void WebWindow::focus_lost() {
    const auto ups = keys_.release_all();
    if (!keys_reach_the_game() || ups.empty()) {
        return;
    }
    // One at a time: a deque's range insert is a large piece of code.
    for (const GameEvent& up : ups) {
        pending_.push_back(up);
    }
    page_wake();
}

}  // namespace bomo

// The Keys panel's calls (web_keys.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void bomo_keys_read() {
    if (bomo::the_window != nullptr) {
        bomo::the_window->read_key_settings();
    }
}

EMSCRIPTEN_KEEPALIVE void bomo_keys_swap_pad(int swapped) {
    if (bomo::the_window != nullptr) {
        bomo::the_window->swap_pad(swapped != 0);
    }
}
}
