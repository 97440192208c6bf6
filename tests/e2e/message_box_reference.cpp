// Shows the box the game shows at its end, with the text and the title given
// on the command line: a plain box in the game's colours with one OK button
// that Return and Escape both press. The window tests compare the game's box
// with this one.
#include <SDL.h>

#include <cstdio>

#include "platform/sdl/sdl_box_colours.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: message_box_reference TEXT TITLE\n");
        return 2;
    }
    SDL_MessageBoxButtonData ok{
        SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
    const SDL_MessageBoxData box{0, nullptr, argv[2], argv[1], 1, &ok, &bomo::kBoxColours};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        std::fprintf(stderr, "message_box_reference: %s\n", SDL_GetError());
        return 1;
    }
    return pressed == 0 ? 0 : 3;
}
