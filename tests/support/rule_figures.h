#pragma once

// The figures of the game's long moves as the game defines them: each is the
// result of its step (0.2 for the slide, the shove and the fall) added pass
// after pass, every sum rounded to a double on its own. The rules' unit
// tests and the storm's own model of the motions are held to these same
// figures, so that neither can drift from them alone.

#include <cstddef>
#include <vector>

namespace bomo::figures {

// A knock-away's slide: 250 passes of 0.2 to the right.
inline constexpr int kSlidePasses = 250;
// The drop of a dummy past the floor's right end, and the player's fall past
// its left end: 321 passes down.
inline constexpr int kDropPasses = 321;
// The top of the last pass of a drop or fall, and where the drop leaves its
// running place.
inline constexpr double kDropLastTop = 175.9999999999975;
inline constexpr double kDropY = 176.1999999999975;

// A knock-away from a dummy struck at `struck_at` with the player at
// `player_at`: the passes of the slide on which a dummy drops, and where the
// (last) dummy stands when the slide ends.
struct Knock {
    double struck_at;
    double player_at;
    std::vector<int> drops_on;
    double ends_at;
};
inline const std::vector<Knock>& knocks() {
    static const std::vector<Knock> table{
        {300, 270, {}, 349.99999999999716},  // no drop: 50 to the right, less a residue
        {334, 300, {}, 383.99999999999716},  // just short of the drop
        {340, 310, {221}, 357.79999999999967},    {360, 330, {121}, 377.79999999999853},
        {370, 340, {71, 232}, 355.5999999999998},
    };
    return table;
}

// The walk back to the floor's left end after a drop, from `from`: `passes`
// moves of the player.
struct WalkBack {
    double from;
    int passes;
};
inline constexpr WalkBack kWalksBack[] = {{32, 0}, {37, 25}, {100, 340}, {300, 1341}, {310, 1391}};

// The shove of a player at `player_at` by the dummy: its passes of 0.2 to the
// left, up to 500, and whether the player goes below 0 and falls.
struct Shove {
    double player_at;
    std::size_t passes;
    bool falls;
};
inline constexpr Shove kShoves[] = {{32, 161, true},  {37, 186, true},   {42, 210, true},
                                    {100, 500, true}, {101, 500, false}, {102, 500, false}};
// Where the shove from 32 leaves the player: just below 0.
inline constexpr double kShoveFrom32EndsAt = -0.1999999999999198;

// The picture index of a figure at x (0: the first walking or dummy
// picture, 1: the second).
struct PictureAt {
    double x;
    int index;
};
inline constexpr PictureAt kPlayerPictures[] = {{32, 0}, {37, 0}, {42, 1}, {47, 0},
                                                {52, 0}, {57, 0}, {62, 1}, {67, 0}};
inline constexpr PictureAt kDummyPictures[] = {{352, 0}, {351, 0}, {350, 1}, {349, 0}, {348, 0}};

}  // namespace bomo::figures
