#pragma once

#include <optional>

#include "flow/event_flow.h"
#include "flow/game_pace.h"
#include "flow/live_scene_services.h"
#include "flow/move_pacer.h"
#include "flow/paced_handlers.h"
#include "flow/platform.h"
#include "game/form1.h"
#include "record/record_writer.h"
#include "scene/compositor.h"
#include "scene/scene.h"
#include "scene/text_renderer.h"

namespace bomo {

// The game put together on a platform's window: the scene with the pictures
// and the framebuffer it is composed into, the pacer of the moves, the
// services the rules reach the scene through, the rules (Form1), and the
// window's handlers over them, paced. With a record_out, every service call and
// every event handled is written to it as well.
class Game {
  public:
    Game(Platform& window, TextRenderer& font, PictureSet pictures,
         RecordOut* record_out = nullptr);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Plays: the window's events go to the handlers until the window is
    // closed or the rules end the program. Returns the exit status.
    int run();

    // Plays at a slower pace (for practice): the ticks and the long
    // sequences' moves come that much further apart; the rules are the same.
    // Taken until the load is done (a window whose first frame waits for
    // its player may set it then).
    void set_pace(GamePace pace) {
        pace_ = pace;
        pacer_.set_pace(pace);
    }

    // The pieces, for the tools, tests and benchmarks that drive them
    // directly.
    Scene& scene() { return scene_; }
    MovePacer& pacer() { return pacer_; }
    // The services the rules use (written to the record when there is one).
    SceneServices& services() { return rules_services_; }
    Form1& form() { return form_; }
    // The services carried out on the scene, and the frame composed from it.
    LiveSceneServices& live() { return live_; }
    const Framebuffer& frame() const { return frame_; }
    // Whether the rules ended the game ("GAME OVER"), and the score.
    bool ended() const { return live_.program_ended(); }
    double score() const { return form_.state().score; }
    // The handlers as the event flow calls them: recorded, then paced.
    WindowHandlers& handlers() { return handlers_; }

  private:
    Platform& window_;
    Scene scene_;
    Framebuffer frame_;
    MovePacer pacer_;
    LiveSceneServices live_;
    std::optional<RecordingServices> recorded_services_;
    SceneServices& rules_services_;
    Form1 form_;
    Form1Handlers rules_;
    std::optional<RecordingHandlers> recorded_rules_;
    PacedHandlers handlers_;
    GamePace pace_;
};

}  // namespace bomo
