// Draws one score line the way the game draws it (the desktop's default
// sans-serif font, at the top-left corner of the scene as loaded) and writes
// the client area to a PNG file. The window tests compare the game's score
// line on screen with these pictures.
#include <iostream>
#include <memory>
#include <string>

#include "platform/sdl/sdl_text.h"
#include "scene/compositor.h"
#include "scene/pictures.h"
#include "scene/scene.h"
#include "scene/text_renderer.h"
#include "tools/common/png_file.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: score_line_reference TEXT FILE.png\n";
        return 2;
    }
    std::unique_ptr<bomo::TextRenderer> font;
    auto opened = bomo::SdlText::open();
    if (auto* error = std::get_if<std::string>(&opened)) {
        // The game falls back to its built-in font in the same way.
        std::cerr << "score_line_reference: " << *error << "; using the built-in font\n";
        font = std::make_unique<bomo::BuiltinFont>();
    } else {
        font = std::move(std::get<std::unique_ptr<bomo::SdlText>>(opened));
    }
    bomo::Scene scene(bomo::load_pictures(bomo::decode_gif));
    scene.set_text_position(0, 0);
    scene.draw_text(font->render(argv[1]));
    bomo::Framebuffer frame;
    bomo::compose(scene, frame, bomo::layout::kClientArea);
    const std::string error = bomo::tools::write_png(argv[2], bomo::layout::kClientWidth,
                                                     bomo::layout::kClientHeight, frame.pixels);
    if (!error.empty()) {
        std::cerr << "score_line_reference: " << error << '\n';
        return 1;
    }
    return 0;
}
