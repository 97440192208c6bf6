#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/scene_services.h"
#include "scene/geometry.h"
#include "scene/layout.h"

namespace bomo {

// The load picture of every slot, indexed by Slot.
using PictureSet = std::array<Picture, kSlotCount>;

// The live state of the window's contents: where each slot stands, which
// picture it shows, and the text drawn so far. It remembers which part of
// the client area changed since the last time the screen was composed.
class Scene {
  public:
    explicit Scene(PictureSet pictures);

    void move(Slot slot, double left, double top);
    void take_picture(Slot slot, Slot source);
    void set_text_position(double x, double y);
    // Draws a line at the text position: its box is cleared to the
    // background, then inked, so the same line drawn again looks the same.
    void draw_text(const TextMask& text);

    // The slot's rectangle in whole pixels (fractional places at the nearest
    // pixel, halves to even).
    Rect slot_rect(Slot slot) const;
    double left(Slot slot) const { return places_[index(slot)].left; }
    double top(Slot slot) const { return places_[index(slot)].top; }
    // The picture the slot shows now.
    const Picture& picture(Slot slot) const { return pictures_[shown_[index(slot)]]; }
    // The slot whose load picture the slot shows now.
    Slot picture_source(Slot slot) const { return static_cast<Slot>(shown_[index(slot)]); }
    // The window's background with every text line drawn so far.
    const std::vector<Rgb>& text_layer() const { return text_layer_; }

    // What changed since the last call (clipped to the client area).
    Rect take_dirty();
    void mark_all_dirty() { dirty_ = layout::kClientArea; }

    struct Place {
        double left;
        double top;
        bool operator==(const Place&) const = default;
    };
    // Where every slot stands, the picture each shows and where the next
    // text goes: with the text layer, the whole scene.
    struct Arrangement {
        std::array<Place, kSlotCount> places{};
        std::array<std::size_t, kSlotCount> shown{};
        double text_x = 0;
        double text_y = 0;
        bool operator==(const Arrangement&) const = default;
    };
    Arrangement arrangement() const { return {places_, shown_, text_x_, text_y_}; }
    // How many times a text line changed the text layer: the same count, the
    // same layer.
    std::uint64_t text_changes() const { return text_changes_; }
    // The scene as it was (a game watched from elsewhere in its record): all
    // of it is to be composed again.
    void restore(const Arrangement& arrangement, const std::vector<Rgb>& text_layer,
                 std::uint64_t text_changes);

  private:
    static std::size_t index(Slot slot) { return static_cast<std::size_t>(slot); }
    void mark_dirty(const Rect& r) { dirty_ = dirty_.unite(r.intersect(layout::kClientArea)); }

    PictureSet pictures_;
    std::array<Place, kSlotCount> places_{};
    std::array<std::size_t, kSlotCount> shown_{};
    std::vector<Rgb> text_layer_;
    double text_x_ = 0;
    double text_y_ = 0;
    std::uint64_t text_changes_ = 0;
    Rect dirty_ = layout::kClientArea;
};

}  // namespace bomo
