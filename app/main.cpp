#include <exception>
#include <iostream>
#include <memory>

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

int main(int argc, char** argv) {
    using namespace bomo;

    const Arguments arguments = parse_arguments(argc, argv);
    if (arguments.action == Arguments::Action::print_and_exit) {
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
        Scene scene(load_pictures());
        Framebuffer frame;
        MovePacer pacer(window, scene, frame);
        LiveSceneServices services(scene, font, window, pacer);
        Form1 form(services);
        Form1Handlers handlers(form);
        EventFlow flow(handlers, window, pacer);
        return flow.run();
    } catch (const std::exception& failure) {
        std::cerr << "bomo: " << failure.what() << '\n';
        return 1;
    }
}
