// The page's entry: the canvas window, the browser's font and image decoder,
// and the game, again and again. After the end the last frame stays, the
// game's trace is offered as a file, and "Play again" starts a new game.
#include <emscripten.h>

#include <exception>
#include <string>
#include <string_view>

#include "layout.h"
#include "run_game.h"
#include "stored_pictures.h"
#include "trace.h"
#include "web_pictures.h"
#include "web_text.h"
#include "web_window.h"

namespace {

EM_JS(void, page_trace_append, (const char* text, int length),
      { Module.page.traceAppend(UTF8ToString(text, length)); });
EM_ASYNC_JS(void, page_play_again, (), { await Module.page.playAgain(); });
EM_JS(void, page_failed, (const char* text), { Module.page.failed(UTF8ToString(text)); });

// The trace kept in the page, the same record BOMO_TRACE writes on the
// desktop: handed to the page after every handler.
class PageTrace final : public bomo::TraceOut {
  public:
    void write(std::string_view text) override { pending_.append(text); }
    void flush() override {
        if (!pending_.empty()) {
            page_trace_append(pending_.c_str(), static_cast<int>(pending_.size()));
            pending_.clear();
        }
    }

  private:
    std::string pending_;
};

}  // namespace

int main() {
    using namespace bomo;
    // The browser decodes the pictures side by side while the page is set up.
    for (const auto& slot : layout::kSlots) {
        begin_decoding(stored_gif(slot.slot));
    }
    WebWindow window;
    WebText font;
    for (;;) {
        PageTrace trace;
        window.begin_game();
        try {
            run_game(window, font, decode_gif, &trace);
        } catch (const std::exception& failure) {
            trace.flush();
            window.end_game();
            page_failed(failure.what());
            return 1;
        }
        trace.flush();
        window.end_game();
        page_play_again();
    }
}
