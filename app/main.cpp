/*
 * Runs the game as a standalone SDL program. It parses the command line with the terminal's
 * wording, opens the SDL window, then builds the scene, the pacer, the live services, the rules
 * and the event flow, and runs the flow until it returns the exit status. When open_trace_file
 * gives a trace, tracing wrappers sit between the rules and the live services and between the
 * window's events and the rules. Failures print one line starting "bomo: " on stderr and exit with
 * 1.
 */
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "arguments.h"
#include "compositor.h"
#include "deferred_text.h"
#include "event_flow.h"
#include "form1.h"
#include "live_scene_services.h"
#include "move_pacer.h"
#include "pictures.h"
#include "scene.h"
#include "sdl_text.h"
#include "sdl_window.h"
#include "text_renderer.h"
#include "trace.h"
#include "trace_file.h"

int main(int argc, char** argv) {
    using namespace bomo;

    const Arguments arguments = parse_arguments(argc, argv);
    if (arguments.action == Arguments::Action::print_and_exit) {
        // Each stream is flushed right after its text, so help or version output and a refusal
        // appear whole before the program returns.
        std::cout << arguments.out << std::flush;
        std::cerr << arguments.err << std::flush;
        return arguments.exit_status;
    }

    auto opened = SdlWindow::open();
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::cerr << "bomo: " << *error << '\n';
        return 1;
    }
    SdlWindow& window = *std::get<std::unique_ptr<SdlWindow>>(opened);

    // The desktop font is opened when the score is first drawn, after the
    // first frame.
    DeferredText font([]() -> std::unique_ptr<TextRenderer> {
        auto text = SdlText::open();
        if (auto* error = std::get_if<std::string>(&text)) {
            std::cerr << "bomo: " << *error << "; the score is drawn in the built-in font\n";
            return std::make_unique<BuiltinFont>();
        }
        return std::move(std::get<std::unique_ptr<SdlText>>(text));
    });

    try {
        // Each object takes references to those declared before it, so this order must stay, and
        // all of them must outlive flow.run().
        Scene scene(load_pictures());
        Framebuffer frame;
        MovePacer pacer(window, scene, frame);
        LiveSceneServices live(scene, font, window, pacer);

        // With BOMO_TRACE, every event and every call of the rules is written.
        const auto trace = open_trace_file();
        std::optional<TracingServices> traced_services;
        if (trace) {
            traced_services.emplace(live, *trace);
        }
        // The static_cast gives both branches of the conditional the common type SceneServices&,
        // without which the expression would not compile.
        Form1 form(traced_services ? static_cast<SceneServices&>(*traced_services) : live);
        Form1Handlers rules(form);
        std::optional<TracingHandlers> traced_rules;
        if (trace) {
            traced_rules.emplace(rules, *trace);
        }
        EventFlow flow(traced_rules ? static_cast<WindowHandlers&>(*traced_rules) : rules, window,
                       pacer);
        return flow.run();
    } catch (const std::exception& failure) {
        std::cerr << "bomo: " << failure.what() << '\n';
        return 1;
    }
}
