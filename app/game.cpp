#include "app/game.h"

#include <utility>

#include "record/record.h"

namespace bomo {
namespace {

// `Wrapper` over `inner`, writing to the record; nothing without one.
template <class Wrapper, class Inner>
std::optional<Wrapper> recorded(Inner& inner, RecordOut* record_out) {
    if (record_out == nullptr) {
        return std::nullopt;
    }
    return std::optional<Wrapper>(std::in_place, inner, *record_out);
}

}  // namespace

Game::Game(Platform& window, TextRenderer& font, PictureSet pictures, RecordOut* record_out)
    : window_(window),
      scene_(std::move(pictures)),
      pacer_(window, scene_, frame_),
      live_(scene_, font, window, pacer_),
      recorded_services_(recorded<RecordingServices>(live_, record_out)),
      rules_services_(recorded_services_ ? static_cast<SceneServices&>(*recorded_services_)
                                         : live_),
      form_(rules_services_),
      rules_(form_),
      recorded_rules_(recorded<RecordingHandlers>(rules_, record_out)),
      handlers_(recorded_rules_ ? static_cast<WindowHandlers&>(*recorded_rules_) : rules_, pacer_) {
    // A record tells what it is on its first line.
    if (record_out != nullptr) {
        record_out->write(kRecordHeader);
    }
}

int Game::run() {
    // The pace as it is once the game is loaded (set_pace may come from the
    // window while the first frame waits for the player).
    EventFlow flow(handlers_, window_, &pace_);
    return flow.run();
}

}  // namespace bomo
