/*
 * Reads a frame of the client area by exact colour matches alone. A frame of the wrong size yields
 * an empty Sighting. Otherwise look() tests one floor pixel, searches the score corner for black
 * ink, finds the red tip's column, and finds the leftmost wood column. It then looks for the
 * player's black outline. That last search must come after the red and wood searches, because it
 * stops at the dummy's edge they found, so the dummy's own black outline is never taken for the
 * player.
 */
#include "tests/e2e/bot/frame.h"

#include <algorithm>
#include <array>
#include <map>

namespace bomo::bot {

namespace {

// Colours are compared exactly, so any other shade counts as none of these.
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kRed = 0xFF0000;
constexpr Rgb kOlive = 0x404000;

// The figures stand on the floor: rows 112 to 175.
constexpr int kFiguresTop = 112;
// An exclusive bound: the figure scans cover rows 112 to 175.
constexpr int kFloorTop = 176;

// The wood tones of the dummy and of the nose band.
constexpr std::array<Rgb, 27> kWood{
    0x434A52, 0x733D33, 0x8E6F57, 0x96736F, 0xBF855E, 0xAF8673, 0x9F848C, 0xC78C6B, 0xBD8D7F,
    0xCF9573, 0xCE948E, 0xDEA77B, 0xE7AF8F, 0xFFC795, 0x7B3129, 0x424A52, 0x8C6B52, 0x94736B,
    0xAD8473, 0xBF865F, 0x9C848C, 0xBD8C7B, 0xCE9473, 0xCE948C, 0xDEA57B, 0xE7AD8C, 0xFFC694};

}  // namespace

// A linear search of the 27 exact tones.
bool is_wood(Rgb colour) {
    return std::find(kWood.begin(), kWood.end(), colour) != kWood.end();
}

Sighting look(const Frame& frame) {
    Sighting seen;
    // A frame of the wrong size gives a Sighting that is all false and empty, so the caller treats
    // it as not the game.
    if (frame.width != kWidth || frame.height != kHeight ||
        frame.pixels.size() != static_cast<std::size_t>(kWidth * kHeight)) {
        return seen;
    }
    // A single pixel decides whether the floor is drawn.
    seen.floor = frame.at(200, 200) == kOlive;

    // The outer condition ends the scan as soon as one black pixel is found.
    for (int y = 0; y < kTextBoxHeight && !seen.text; ++y) {
        for (int x = 0; x < kTextBoxWidth; ++x) {
            if (frame.at(x, y) == kBlack) {
                seen.text = true;
                break;
            }
        }
    }

    // The red tip: the column with the most red, and its topmost red pixel.
    std::map<int, int> red_per_column;
    // Rows are scanned top-down, and try_emplace keeps only the first y of each column, so this
    // holds each column's topmost red pixel.
    std::map<int, int> red_top;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (frame.at(x, y) == kRed) {
                ++red_per_column[x];
                red_top.try_emplace(x, y);
            }
        }
    }
    // max_element keeps the first of equal counts, and the map is ordered by x, so the leftmost
    // column wins a tie.
    if (!red_per_column.empty()) {
        const auto best =
            std::max_element(red_per_column.begin(), red_per_column.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        seen.nose_left = best->first;
        // A tip whose top red pixel is on row 127 gives a nose_top of 121.
        seen.nose_top = red_top[best->first] - 6;
    }

    // The scan goes column by column, so the first column with any wood in the figure rows wins.
    for (int x = 0; x < kWidth && !seen.wood_left; ++x) {
        for (int y = kFiguresTop; y < kFloorTop; ++y) {
            if (is_wood(frame.at(x, y))) {
                seen.wood_left = x;
                break;
            }
        }
    }

    // The player lies left of the dummy, whose outline is black too.
    int dummy_left = kWidth;
    // An exclusive bound for the player search: the nose column if there is one, else one column
    // short of the wood, else the whole width.
    if (seen.nose_left) {
        dummy_left = *seen.nose_left;
    } else if (seen.wood_left) {
        dummy_left = *seen.wood_left - 1;
    }
    // The leftmost column holding black in the figure rows is the player's left edge.
    for (int x = 0; x < std::min(dummy_left, kWidth) && !seen.player_left; ++x) {
        for (int y = kFiguresTop; y < kFloorTop; ++y) {
            if (frame.at(x, y) == kBlack) {
                seen.player_left = x;
                break;
            }
        }
    }
    return seen;
}

}  // namespace bomo::bot
