#pragma once

namespace bomo::storm {

// The motions of the rules worked out pass by pass, the way the rules add
// and subtract (double precision, 0.2 the double nearest to it), for the
// checks to compare what the rules did with.

// A knock-away from a dummy struck at `bomo_x`: 250 slide passes of 0.2, and
// a new dummy at 352 each time one passes 384.
struct Slide {
    double bomo_x = 0;
    int drops = 0;
};
Slide slide_from(double bomo_x);

// The walk back after a drop: passes of 0.2 while the player is right of 32.
int walk_back_passes(double hito_x);

// The shove on contact: passes of 0.2 while its counter is below 100, or up
// to the pass that takes the player below 0, where the player falls.
struct Shove {
    double hito_x = 0;
    int passes = 0;
    bool falls = false;
};
Shove shove_from(double hito_x);

// The passes of a fall or of a drop: 112 to 176 in steps of 0.2.
int drop_passes();

// The member of a walking pair that a position shows: half the position,
// rounded half to even, modulo 2, without its sign.
int picture_index(double x);

}  // namespace bomo::storm
