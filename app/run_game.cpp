#include "run_game.h"

#include <optional>

#include "compositor.h"
#include "event_flow.h"
#include "form1.h"
#include "live_scene_services.h"
#include "move_pacer.h"
#include "pictures.h"
#include "scene.h"
#include "trace.h"
#include "trace_file.h"

namespace bomo {

int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode) {
    // With BOMO_TRACE, every event and every call of the rules is written.
    const auto trace_file = open_trace_file();
    return run_game(window, font, decode, trace_file.get());
}

int run_game(Platform& window, TextRenderer& font, const GifDecoder& decode, TraceOut* trace) {
    Scene scene(load_pictures(decode));
    Framebuffer frame;
    MovePacer pacer(window, scene, frame);
    LiveSceneServices live(scene, font, window, pacer);

    std::optional<TracingServices> traced_services;
    if (trace) {
        traced_services.emplace(live, *trace);
    }
    Form1 form(traced_services ? static_cast<SceneServices&>(*traced_services) : live);
    Form1Handlers rules(form);
    std::optional<TracingHandlers> traced_rules;
    if (trace) {
        traced_rules.emplace(rules, *trace);
    }
    EventFlow flow(traced_rules ? static_cast<WindowHandlers&>(*traced_rules) : rules, window,
                   pacer);
    return flow.run();
}

}  // namespace bomo
