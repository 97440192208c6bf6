#include "app/run_game.h"

#include "app/game.h"
#include "app/record_file.h"
#include "scene/pictures.h"

namespace bomo {

int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode,
             const std::optional<std::string>& record_to, GamePace pace) {
    // With a record, every event and every call of the rules is written.
    const auto record_file = open_record_file(record_to);
    return run_game(window, font, decode, record_file.get(), pace);
}

int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode, RecordOut* record_out,
             GamePace pace) {
    Game game(window, font, load_pictures(decode), record_out);
    game.set_pace(pace);
    return game.run();
}

}  // namespace bomo
