#pragma once

#include <SDL.h>

// A pad for the tests of the SDL edge: SDL's virtual joystick with every
// button and axis of a game controller, in SDL's order, so that SDL takes it
// for one.
namespace test_support {

inline SDL_VirtualJoystickDesc virtual_pad_description() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    pad.name = "test pad";
    return pad;
}

}  // namespace test_support
