#pragma once

#include <optional>

#include "compositor.h"
#include "event_flow.h"
#include "form1.h"
#include "live_scene_services.h"
#include "move_pacer.h"
#include "paced_handlers.h"
#include "platform.h"
#include "scene.h"
#include "text_renderer.h"
#include "trace.h"

namespace bomo {

// The game put together on a platform's window: the scene with the pictures
// and the framebuffer it is composed into, the pacer of the moves, the
// services the rules reach the scene through, the rules (Form1), and the
// window's handlers over them, paced. With a trace, every service call and
// every event handled is written to it as well.
class Game {
  public:
    Game(Platform& window, TextRenderer& font, PictureSet pictures, TraceOut* trace = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Plays: the window's events go to the handlers until the window is
    // closed or the rules end the program. Returns the exit status.
    int run();

    // The pieces, for the tools, tests and benchmarks that drive them
    // directly.
    Scene& scene() { return scene_; }
    MovePacer& pacer() { return pacer_; }
    // The services the rules use (traced when there is a trace).
    SceneServices& services() { return rules_services_; }
    Form1& form() { return form_; }
    // The handlers as the event flow calls them: traced, then paced.
    WindowHandlers& handlers() { return handlers_; }

  private:
    Platform& window_;
    Scene scene_;
    Framebuffer frame_;
    MovePacer pacer_;
    LiveSceneServices live_;
    std::optional<TracingServices> traced_services_;
    SceneServices& rules_services_;
    Form1 form_;
    Form1Handlers rules_;
    std::optional<TracingHandlers> traced_rules_;
    PacedHandlers handlers_;
};

}  // namespace bomo
