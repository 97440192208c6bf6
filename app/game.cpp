#include "game.h"

#include <utility>

#include "record.h"

namespace bomo {
namespace {

// `Wrapper` over `inner`, writing to the trace; nothing without one.
template <class Wrapper, class Inner>
std::optional<Wrapper> traced(Inner& inner, TraceOut* trace) {
    if (trace == nullptr) {
        return std::nullopt;
    }
    return std::optional<Wrapper>(std::in_place, inner, *trace);
}

}  // namespace

Game::Game(Platform& window, TextRenderer& font, PictureSet pictures, TraceOut* trace)
    : window_(window),
      scene_(std::move(pictures)),
      pacer_(window, scene_, frame_),
      live_(scene_, font, window, pacer_),
      traced_services_(traced<TracingServices>(live_, trace)),
      rules_services_(traced_services_ ? static_cast<SceneServices&>(*traced_services_) : live_),
      form_(rules_services_),
      rules_(form_),
      traced_rules_(traced<TracingHandlers>(rules_, trace)),
      handlers_(traced_rules_ ? static_cast<WindowHandlers&>(*traced_rules_) : rules_, pacer_) {
    // A record tells what it is on its first line.
    if (trace != nullptr) {
        trace->write(kRecordHeader);
    }
}

int Game::run() {
    EventFlow flow(handlers_, window_);
    return flow.run();
}

}  // namespace bomo
