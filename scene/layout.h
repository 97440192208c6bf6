#pragma once

#include <array>
#include <string_view>

#include "game/scene_services.h"
#include "scene/geometry.h"

// The fixed layout of the window: its size, the floor and the nine sprite
// slots at their places when the window opens.
namespace bomo::layout {

inline constexpr int kClientWidth = 419;
inline constexpr int kClientHeight = 242;
inline constexpr Rect kClientArea = {0, 0, kClientWidth, kClientHeight};

// Where the client area's top-left corner opens on the screen.
inline constexpr int kScreenX = 111;
inline constexpr int kScreenY = 130;

inline constexpr const char* kTitle = "BOMO";
inline constexpr Rgb kBackground = kWhite;

// The floor Picture1: x 32..384, y 176..248 (its lowest rows lie below the
// client area), drawn in front of every sprite.
inline constexpr Rect kFloor = Rect{32, 176, 32 + 353, 176 + 73};
inline constexpr Rgb kFloorColour = 0x404000;

struct SlotLayout {
    Slot slot;
    std::string_view name;
    int left;
    int top;
    int width;
    int height;
};

// Frontmost first, which is also the enum's order.
inline constexpr std::array<SlotLayout, kSlotCount> kSlots{{
    {Slot::kao, "kao", 352, 133, 32, 22},
    {Slot::bomo, "bomo", 352, 112, 32, 64},
    {Slot::bomoho1, "bomoho(1)", 264, 288, 32, 64},
    {Slot::bomoho0, "bomoho(0)", 208, 288, 32, 64},
    {Slot::hito, "hito", 32, 112, 32, 64},
    {Slot::naguru, "naguru", 104, 336, 32, 64},
    {Slot::keru, "keru", 72, 272, 32, 64},
    {Slot::aruku1, "aruku(1)", 152, 264, 32, 64},
    {Slot::aruku0, "aruku(0)", 112, 264, 32, 64},
}};

constexpr const SlotLayout& slot_layout(Slot slot) {
    return kSlots[static_cast<int>(slot)];
}
constexpr std::string_view slot_name(Slot slot) {
    return slot_layout(slot).name;
}

}  // namespace bomo::layout
