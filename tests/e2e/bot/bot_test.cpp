// The bot's eyes and judgement, without a display: scenes composed by the
// game's own compositor at known places, and the keys it answers with.
#include <gtest/gtest.h>

#include "scene/compositor.h"
#include "scene/pictures.h"
#include "scene/scene.h"
#include "scene/text_renderer.h"
#include "tests/e2e/bot/frame.h"
#include "tests/e2e/bot/nose.h"
#include "tests/e2e/bot/player.h"

namespace bomo::bot {
namespace {

// Where composed() puts each figure. The player stands on row 112, and the dummy's x is used for
// both the body and the nose. dummy_top is lowered only for the drop off the floor's end.
struct Places {
    double player;
    double dummy;
    double nose_top;
    Slot player_picture;
    double dummy_top = 112;
};

// Composes a real scene: the player, the dummy's body, and the nose at their places, with "SCORE
// 0" at the origin if asked. The pixels are wrapped at kWidth by kHeight so that look() accepts
// the frame.
Frame composed(const Places& places, bool with_text = false) {
    Scene scene(load_pictures(bomo::decode_gif));
    scene.move(Slot::hito, places.player, 112);
    scene.take_picture(Slot::hito, places.player_picture);
    scene.move(Slot::bomo, places.dummy, places.dummy_top);
    scene.move(Slot::kao, places.dummy, places.nose_top);
    if (with_text) {
        scene.set_text_position(0, 0);
        scene.draw_text(BuiltinFont().render("SCORE 0"));
    }
    Framebuffer frame;
    compose(scene, frame, layout::kClientArea);
    return Frame{kWidth, kHeight, frame.pixels};
}

// Lets gtest print a failing parameter readably; the player's picture is not printed.
void PrintTo(const Places& p, std::ostream* out) {
    *out << "player " << p.player << ", dummy " << p.dummy << " top " << p.dummy_top << ", nose "
         << p.nose_top;
}

class Sight : public testing::TestWithParam<Places> {};

// No text is drawn here, so look() must report none. The double places are truncated to whole
// pixels for the comparison.
TEST_P(Sight, FindsThePlayerTheDummyAndTheNose) {
    const Places& places = GetParam();
    const Sighting seen = look(composed(places));
    EXPECT_TRUE(seen.floor);
    EXPECT_FALSE(seen.text);
    EXPECT_EQ(seen.player_left, static_cast<int>(places.player));
    EXPECT_EQ(seen.nose_left, static_cast<int>(places.dummy));
    EXPECT_EQ(seen.nose_top, static_cast<int>(places.nose_top));
}

// The nose tops run from the slide height 112 across the bob up to 152, with four different player
// pictures.
INSTANTIATE_TEST_SUITE_P(
    Places, Sight,
    testing::Values(Places{32, 352, 133, Slot::aruku0}, Places{32, 351, 121, Slot::aruku0},
                    Places{262, 294, 146, Slot::aruku1}, Places{297, 322, 119, Slot::keru},
                    Places{300, 336, 124, Slot::naguru}, Places{100, 384, 112, Slot::aruku0},
                    // Dropping at the floor's right end.
                    Places{300, 384, 152, Slot::keru, 132}));

// Text drawn at (0, 0) inks black within the 100 by 20 corner that look() scans.
TEST(Sight, SeesTheScoreLine) {
    EXPECT_TRUE(look(composed({32, 351, 121, Slot::aruku0}, true)).text);
}

// Black, white, the nose's red and the olive floor must not count as wood.
TEST(Sight, TellsWoodFromTheOtherColours) {
    EXPECT_TRUE(is_wood(0xCF9573));
    EXPECT_TRUE(is_wood(0x7B3129));
    EXPECT_FALSE(is_wood(0x000000));
    EXPECT_FALSE(is_wood(0xFFFFFF));
    EXPECT_FALSE(is_wood(0xFF0000));
    EXPECT_FALSE(is_wood(0x404000));
}

// Turning waits until the top is past 120 or 145. From 144 going down, the path reaches 146 and
// only then turns back: 145, 144.
TEST(Nose, TurnsBackPastItsEnds) {
    EXPECT_EQ(nose_path(144, 1, 4), (std::vector<int>{144, 145, 146, 145, 144}));
    EXPECT_EQ(nose_path(121, -1, 4), (std::vector<int>{121, 120, 119, 120, 121}));
    EXPECT_EQ(nose_path(146, -1, 1), (std::vector<int>{146, 145}));
}

// One sighting gives no direction, so futures() offers both ways. A jump of 2 still reads as +1.
// The ends 146 and 119 set the direction by themselves, even after forget().
TEST(Nose, LearnsItsDirectionFromTwoFrames) {
    NoseTracker nose;
    nose.see(130);
    EXPECT_FALSE(nose.direction());
    EXPECT_EQ(nose.futures(1).size(), 2u);
    nose.see(132);  // a frame went by unseen
    EXPECT_EQ(nose.direction(), 1);
    nose.see(146);
    EXPECT_EQ(nose.direction(), -1);
    nose.forget();
    nose.see(119);
    EXPECT_EQ(nose.direction(), 1);
}

// Builds a Sighting by hand, skipping look(). text is true so that score shots can be taken.
Sighting at(int player, int dummy, int nose) {
    Sighting seen;
    seen.floor = true;
    seen.text = true;
    seen.player_left = player;
    seen.nose_left = dummy;
    seen.nose_top = nose;
    return seen;
}

// At 280 and 320 the distance is 40, too short for another step, so right is let go. At nose 138
// the jump from 123 leaves the direction unknown, so the bot waits. At 139, now going down, the
// path 139..141 lies within the kick's range.
TEST(Player, WalksUpStopsShortAndKicksALowNose) {
    Player player({});
    EXPECT_EQ(player.see(at(32, 352, 121), 0), (std::vector<KeyEvent>{{Key::right, true}}));
    EXPECT_TRUE(player.see(at(200, 320, 122), 16).empty());
    EXPECT_EQ(player.see(at(280, 320, 123), 32), (std::vector<KeyEvent>{{Key::right, false}}));
    EXPECT_TRUE(player.see(at(280, 310, 138), 48).empty());
    EXPECT_EQ(player.see(at(280, 309, 139), 64),
              (std::vector<KeyEvent>{{Key::kick, true}, {Key::kick, false}}));
    EXPECT_EQ(player.strikes(), 1);
}

// Going down 123 to 124 gives 124, 125, 126, and going up 133 to 132 gives 132, 131, 130. Both
// stay within 124..132.
TEST(Player, PunchesANoseInTheMiddleGoingEitherWay) {
    Player down({});
    down.see(at(280, 310, 123), 0);
    EXPECT_EQ(down.see(at(280, 309, 124), 16),
              (std::vector<KeyEvent>{{Key::punch, true}, {Key::punch, false}}));
    Player up({});
    up.see(at(280, 310, 133), 0);
    EXPECT_EQ(up.see(at(280, 309, 132), 16),
              (std::vector<KeyEvent>{{Key::punch, true}, {Key::punch, false}}));
}

TEST(Player, StrikesOnlyWhereTheNoseStaysInReachForTwoMoreTicks) {
    Player leaving({});
    leaving.see(at(280, 310, 130), 0);
    // 131 now, 132 next, 133 (out of the punch's reach) the tick after.
    EXPECT_TRUE(leaving.see(at(280, 309, 131), 16).empty());
    Player coming({});
    coming.see(at(280, 310, 137), 0);
    // 138 is still too high for the kick.
    EXPECT_TRUE(coming.see(at(280, 309, 138), 16).empty());
}

// A distance of 27 is at most 28 and the player is past 40, so left is held. At a distance of 36
// the step back ends.
TEST(Player, StepsBackFromADummyTooClose) {
    Player player({});
    player.see(at(280, 310, 134), 0);
    EXPECT_EQ(player.see(at(280, 307, 135), 16), (std::vector<KeyEvent>{{Key::left, true}}));
    EXPECT_EQ(player.see(at(270, 306, 136), 32), (std::vector<KeyEvent>{{Key::left, false}}));
}

// The kick at 16 lands when the nose shows 112 at 30, within 500 ms. The dummy at 384 with nose
// 140 counts a drop. The next bobbing frame with text takes score-1 and meets the goal of one
// drop.
TEST(Player, CountsLandedStrikesAndDrops) {
    Player player({.drops = 1});
    player.see(at(300, 331, 138), 0);
    player.see(at(300, 330, 139), 16);  // kicks
    EXPECT_TRUE(player.see(at(300, 331, 112), 30).empty());
    EXPECT_EQ(player.kicks(), 1);
    player.see(at(300, 384, 140), 300);
    EXPECT_EQ(player.drops(), 1);
    EXPECT_FALSE(player.finished());
    player.see(at(32, 360, 121), 2000);
    EXPECT_TRUE(player.finished());
    const auto shots = player.take_shots();
    EXPECT_EQ(shots, (std::vector<std::string>{"score-0", "kick-1", "score-1"}));
}

// Moving 138 to 139 would call for a kick, but the dummy at 366 lies past 365, so the strike is
// withheld.
TEST(Player, LeavesADummyThatWouldDropTwice) {
    Player player({});
    player.see(at(335, 367, 138), 0);
    EXPECT_TRUE(player.see(at(335, 366, 139), 16).empty());
}

}  // namespace
}  // namespace bomo::bot
