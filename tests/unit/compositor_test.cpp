#include "scene/compositor.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "scene/layout.h"
#include "scene/pictures.h"
#include "scene/text_renderer.h"

namespace bomo {
namespace {

constexpr Rgb kOlive = 0x404000;

// The stand-in pictures: white boxes, each outlined in a colour of its own.
class Compositor : public testing::Test {
  protected:
    // Members are built in declaration order, so pictures exists before scene takes it.
    Compositor() : pictures(placeholder_pictures()), scene(pictures) {}

    const Framebuffer& frame() {
        compose(scene, fb, layout::kClientArea);
        return fb;
    }
    // Pixel (0,0) lies on the outline, which gives each slot its own colour.
    Rgb outline(Slot slot) const { return pictures[static_cast<std::size_t>(slot)].at(0, 0); }

    PictureSet pictures;
    Scene scene;
    Framebuffer fb;
};

TEST_F(Compositor, StandInsHaveDistinctOutlinesAndWhiteInsides) {
    std::set<Rgb> outlines;
    for (const auto& s : layout::kSlots) {
        outlines.insert(outline(s.slot));
        EXPECT_EQ(pictures[static_cast<std::size_t>(s.slot)].at(5, 5), kWhite);
    }
    // As many outline colours as slots means no two slots share one.
    EXPECT_EQ(outlines.size(), static_cast<std::size_t>(kSlotCount));
}

TEST_F(Compositor, FloorIsOliveExactlyFrom32To384AndFrom176Down) {
    const auto& f = frame();
    for (int y = 0; y < layout::kClientHeight; ++y) {
        for (int x = 0; x < layout::kClientWidth; ++x) {
            // Both floor edges are inclusive: x 32 through 384, so 353 columns, and every row from
            // 176 down.
            const bool floor = x >= 32 && x <= 384 && y >= 176;
            ASSERT_EQ(f.at(x, y) == kOlive, floor) << x << "," << y;
        }
    }
}

TEST_F(Compositor, AtLoadTheVisibleSlotsStandAtTheirPlaces) {
    const auto& f = frame();
    // Top-left corners (the nose over the dummy's).
    EXPECT_EQ(f.at(32, 112), outline(Slot::hito));
    // The player's picture is 32 by 64, so its bottom-right pixel is (63, 175).
    EXPECT_EQ(f.at(63, 175), outline(Slot::hito));
    // The nose spans x 352..383 and y 133..154, inside the dummy's 352..383 by 112..175.
    EXPECT_EQ(f.at(352, 133), outline(Slot::kao));
    EXPECT_EQ(f.at(383, 154), outline(Slot::kao));
    EXPECT_EQ(f.at(352, 112), outline(Slot::bomo));
    EXPECT_EQ(f.at(383, 175), outline(Slot::bomo));
    // Just outside them, the white background.
    EXPECT_EQ(f.at(31, 112), kWhite);
    EXPECT_EQ(f.at(64, 112), kWhite);
    EXPECT_EQ(f.at(32, 111), kWhite);
    EXPECT_EQ(f.at(351, 150), kWhite);
    EXPECT_EQ(f.at(384, 150), kWhite);
}

TEST_F(Compositor, PictureSourcesAreNeverSeen) {
    const auto& f = frame();
    const Slot sources[] = {Slot::aruku0, Slot::aruku1,  Slot::keru,
                            Slot::naguru, Slot::bomoho0, Slot::bomoho1};
    for (Slot source : sources) {
        // Sources sit at or below the client height, so the frame never draws them and no pixel
        // may carry their colour.
        EXPECT_GE(layout::slot_layout(source).top, layout::kClientHeight);
        for (Rgb p : f.pixels) {
            ASSERT_NE(p, outline(source)) << layout::slot_name(source);
        }
    }
}

TEST_F(Compositor, NoseOverDummyOverPlayer) {
    // Each top from 119 to 146 puts the nose over the dummy at column 300; the nose outline must
    // win at every one.
    for (double top = 119; top <= 146; ++top) {
        scene.move(Slot::kao, 300, top);
        scene.move(Slot::bomo, 300, 112);
        EXPECT_EQ(frame().at(300, static_cast<int>(top)), outline(Slot::kao)) << top;
    }
    // The player overlapping the dummy by 8 pixels is behind it.
    scene.move(Slot::hito, 276, 112);  // covers x 276..307
    const auto& f = frame();
    EXPECT_EQ(f.at(307, 112), outline(Slot::bomo));
    EXPECT_EQ(f.at(307, 140), kWhite);  // the dummy's white inside hides the player's edge
    EXPECT_EQ(f.at(276, 140), outline(Slot::hito));
}

TEST_F(Compositor, FloorHidesTheDroppingDummysLowerPart) {
    // Rounds to top 176, the floor's first row. The dummy spans x 384..415, so its column 384 lies
    // under the floor and 385 onward shows.
    scene.move(Slot::bomo, 384, 175.9999999999975);  // drawn at top 176
    const auto& f = frame();
    EXPECT_EQ(f.at(384, 176), kOlive);
    EXPECT_EQ(f.at(384, 241), kOlive);
    EXPECT_EQ(f.at(384, 239), kOlive);  // its bottom-left corner
    EXPECT_EQ(f.at(385, 239), outline(Slot::bomo));
    EXPECT_EQ(f.at(415, 176), outline(Slot::bomo));
    EXPECT_EQ(f.at(415, 239), outline(Slot::bomo));
    // The falling player at left 0 is never covered.
    scene.move(Slot::hito, 0, 175.9999999999975);
    EXPECT_EQ(frame().at(0, 176), outline(Slot::hito));
    EXPECT_EQ(frame().at(31, 239), outline(Slot::hito));
}

TEST_F(Compositor, FractionalPlacesGoToTheNearestPixelHalvesToEven) {
    // Halves go to the even pixel: 40.5 to 40, 41.5 to 42, 112.5 to 112, 113.5 to 114. Both -0.2
    // and -0.5 go to 0, and 31.79999923... goes to 32.
    const std::tuple<double, double, int, int> table[] = {
        {40.5, 112.5, 40, 112}, {41.5, 113.5, 42, 114},
        {40.4, 112.6, 40, 113}, {31.799999237060547, 112, 32, 112},
        {-0.2, 112, 0, 112},    {-0.5, 112, 0, 112},
    };
    for (const auto& [left, top, x, y] : table) {
        scene.move(Slot::hito, left, top);
        const Rect r = scene.slot_rect(Slot::hito);
        EXPECT_EQ(r.left, x) << left;
        EXPECT_EQ(r.top, y) << top;
    }
}

TEST_F(Compositor, TakenPictureKeepsPlaceAndSize) {
    // hito shows keru's picture at hito's own place and size (x 32..63), and the keru slot keeps
    // its picture.
    scene.take_picture(Slot::hito, Slot::keru);
    const auto& f = frame();
    EXPECT_EQ(f.at(32, 112), outline(Slot::keru));
    EXPECT_EQ(f.at(63, 175), outline(Slot::keru));
    EXPECT_EQ(f.at(64, 112), kWhite);
    EXPECT_EQ(scene.picture(Slot::keru), pictures[static_cast<std::size_t>(Slot::keru)]);
}

TEST_F(Compositor, TextLineRedrawnTheSameLooksTheSame) {
    BuiltinFont font;
    scene.set_text_position(0, 0);
    scene.draw_text(font.render("SCORE 0"));
    const Framebuffer once = frame();
    scene.draw_text(font.render("SCORE 0"));
    EXPECT_EQ(frame().pixels, once.pixels);
    // A new score replaces the old digits instead of piling on them.
    scene.draw_text(font.render("SCORE 1"));
    Scene fresh(pictures);
    fresh.set_text_position(0, 0);
    fresh.draw_text(font.render("SCORE 1"));
    Framebuffer expected;
    compose(fresh, expected, layout::kClientArea);
    EXPECT_EQ(frame().pixels, expected.pixels);
    // Counts black pixels so that the equality checks above cannot pass on a line that inked
    // nothing.
    int inked = 0;
    for (Rgb p : expected.pixels)
        inked += p == kBlack ? 1 : 0;
    EXPECT_GT(inked, 20);
}

// Composing only what changed gives the same picture as composing it all.
TEST_F(Compositor, ChangedAreasAloneGiveTheWholePicture) {
    // A fixed seed makes every run the same. The ranges reach past the client area on every side,
    // so moves partly or wholly off-screen are covered.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> x(-40, 430);
    std::uniform_real_distribution<double> y(-40, 260);
    std::uniform_int_distribution<int> pick(0, 2);
    Framebuffer incremental;
    // Brings the incremental buffer up to the loaded scene before the first move.
    compose_changes(scene, incremental);
    BuiltinFont font;
    for (int i = 0; i < 300; ++i) {
        const Slot visible[] = {Slot::hito, Slot::bomo, Slot::kao};
        scene.move(visible[pick(rng)], x(rng), y(rng));
        // Every 7th step swaps hito's picture: keru on odd steps, aruku1 on even ones.
        if (i % 7 == 0)
            scene.take_picture(Slot::hito, i % 2 ? Slot::keru : Slot::aruku1);
        if (i % 11 == 0) {
            scene.set_text_position(0, 0);
            scene.draw_text(font.render("SCORE " + std::to_string(i)));
        }
        compose_changes(scene, incremental);
        Framebuffer whole;
        compose(scene, whole, layout::kClientArea);
        ASSERT_EQ(incremental.pixels, whole.pixels) << "step " << i;
    }
}

TEST_F(Compositor, NothingChangedNothingToCompose) {
    Framebuffer f;
    compose_changes(scene, f);
    // compose_changes took the dirty area, so nothing is left to take.
    EXPECT_TRUE(scene.take_dirty().empty());
    // 32.2 still rounds to pixel 32, so the move leaves nothing dirty.
    scene.move(Slot::hito, 32.2, 112);  // still the same pixel
    EXPECT_TRUE(scene.take_dirty().empty());
    scene.move(Slot::hito, 33, 112);
    // The old span 32..63 and the new 33..64 join into x 32 up to, but not including, 65.
    EXPECT_EQ(scene.take_dirty(), (Rect{32, 112, 65, 176}));
}

}  // namespace
}  // namespace bomo
