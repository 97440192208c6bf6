#include "run_game.h"

#include "game.h"
#include "pictures.h"
#include "trace_file.h"

namespace bomo {

int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
             const std::optional<std::string>& record_to) {
    // With a record, every event and every call of the rules is written.
    const auto trace_file = open_trace_file(record_to);
    return run_game(window, font, decode, trace_file.get());
}

int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode, TraceOut* trace) {
    Game game(window, font, load_pictures(decode), trace);
    return game.run();
}

}  // namespace bomo
