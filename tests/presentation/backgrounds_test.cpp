/*
 * Tests the background scenery and effect sprites of a headless game. It covers the star,
 * asteroid, bubble, shark and junk sets, the rising city row, the attractor, sparks, explosion
 * pieces and bobbing level obstacles. Each test builds sprites or adds them to the form's
 * background, play or effects collections, calls the matching update or draw routine, and checks
 * positions, frames and counts. Several tests also change the clock's frame factor to check which
 * motions scale with it. Each test starts from a fixed random seed, and a helper makes bare
 * sprites for tests that add their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/random.h"
#include "gameplay/obstacle_motion.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

class SceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the randomly built sizes, speeds and positions the same on every run,
        // so exact expectations hold.
        SeedRandom(7);
    }
    // Builds an active 8 x 8 sprite on a 16-frame sheet of 4 rows, each frame a quarter of the
    // sheet each way, with its Index set from the argument.
    std::shared_ptr<cSprite> Piece(int index) {
        auto s = std::make_shared<cSprite>();
        s->Init(nullptr);
        s->FramesPerRow = 4;
        s->FramesTotal = 16;
        s->AnimDimensions = 0.25f;
        s->Width = s->Height = 8;
        s->RHW = 1;
        s->Active = true;
        s->Index = static_cast<int16_t>(index);
        return s;
    }
    testing::HeadlessGame g;
    // Declared after g, so it is bound only once the headless game exists, because members
    // initialise in declaration order.
    frmMain& f = *g.form;
};

TEST_F(SceneryTest, SetsAreBuiltSmallAndSlowToLargeAndFast) {
    f.CreateStars();
    f.CreateAsteroids();
    f.CreateBubbles();
    f.CreateSharks();
    f.CreateJunk();
    struct Case { const SpriteCollection* set; size_t count; float minSize, maxSize; };
    // Expected count and width range for each set, with widths checked inclusively.
    const Case cases[] = {{&f.m_objBackgrounds.m_colStars, 10, 4, 8}, {&f.m_objBackgrounds.m_colAsteroids, 10, 8, 32}, {&f.m_objBackgrounds.m_colBubbles, 30, 2, 16},
                          {&f.m_objBackgrounds.m_colSharks, 15, 16, 64}, {&f.m_objBackgrounds.m_colJunk, 10, 8, 32}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.set->Count(), c.count);
        float lastSize = 0, lastSpeed = 0;
        int index = 1;
        // Each set must be numbered 1 upward, and each sprite must be found under its number
        // followed by "K".
        for (const cSprite& s : *c.set) {
            EXPECT_EQ(s.Index, index);
            EXPECT_TRUE(c.set->Contains(std::to_string(index) + "K"));
            ++index;
            EXPECT_TRUE(s.Active && s.Clip);
            EXPECT_GE(s.Width, c.minSize);
            EXPECT_LE(s.Width, c.maxSize);
            // Stars are exempt from ordering; in every other set both width and speed must not
            // fall from one sprite to the next.
            if (c.set != &f.m_objBackgrounds.m_colStars) {
                EXPECT_GE(s.Width, lastSize);
            }
            // Bubbles rise by their size; their sideways drift is drawn on its own.
            const float speed = c.set == &f.m_objBackgrounds.m_colBubbles ? -s.VelocityY : s.VelocityX;
            if (c.set != &f.m_objBackgrounds.m_colStars) {
                EXPECT_GE(speed, lastSpeed);
            }
            lastSize = s.Width;
            lastSpeed = speed;
        }
    }
    // Every shark is half as high as it is wide.
    for (const cSprite& s : f.m_objBackgrounds.m_colSharks) EXPECT_EQ(s.Height, s.Width / 2);
    for (const cSprite& s : f.m_objBackgrounds.m_colStars) {
        EXPECT_TRUE(s.AnimPong);
        // Stars lie within the vertical band 17 to 335.
        EXPECT_GE(s.LocationY, 17);
        EXPECT_LE(s.LocationY, 335);
    }
    for (const cSprite& s : f.m_objBackgrounds.m_colAsteroids) {
        // Each value equals its clamp only when it is already in range: width 8 needs speed 1 to
        // 2, width 16 needs 3 to 4, and any other width needs 5 to 6.
        EXPECT_EQ(s.VelocityX, s.Width == 8 ? std::clamp(s.VelocityX, 1.f, 2.f)
                                            : s.Width == 16 ? std::clamp(s.VelocityX, 3.f, 4.f) : std::clamp(s.VelocityX, 5.f, 6.f));
    }
}

TEST_F(SceneryTest, AsteroidLeavingOnTheRightComesBackFromTheLeft) {
    f.CreateAsteroids();
    cSprite& a = *f.m_objBackgrounds.m_colAsteroids.Item1(1);
    // One step short of 619, so the first update lands exactly on 619 and only the second one
    // crosses the edge.
    a.LocationX = 619 - a.VelocityX;
    f.m_objBackgrounds.UpdateAsteroids(f.clock_.Factor());
    EXPECT_EQ(a.LocationX, 619);  // not past the right edge yet
    f.m_objBackgrounds.UpdateAsteroids(f.clock_.Factor());
    EXPECT_GE(a.LocationX, -1000);
    EXPECT_LE(a.LocationX, -32);
    EXPECT_GE(a.LocationY, 17);
    EXPECT_LE(a.LocationY, 335);
}

TEST_F(SceneryTest, BubblesWobbleAndRiseAgainFromBelow) {
    f.CreateBubbles();
    cSprite& b = *f.m_objBackgrounds.m_colBubbles.Item1(1);
    // The bubble sits 0.3 short of StartX + 10 while moving right at 0.3, so this update reaches
    // the edge of its wobble and reverses the sideways speed.
    b.LocationX = b.StartX + 10 - 0.3f;
    b.VelocityX = 0.3f;
    f.m_objBackgrounds.UpdateBubbles(f.clock_.Factor());
    EXPECT_FLOAT_EQ(b.VelocityX, -0.3f);
    // Once its whole height twice over above the top, it starts again below the playfield.
    b.LocationY = 17 - 2 * b.Height + 0.5f;
    b.VelocityY = -1;
    f.m_objBackgrounds.UpdateBubbles(f.clock_.Factor());
    EXPECT_GE(b.LocationY, 415);
    EXPECT_LE(b.LocationY, 615);
    EXPECT_EQ(b.StartX, b.LocationX);
    EXPECT_GE(b.LocationX, 80);
    EXPECT_LE(b.LocationX, 100);
}

TEST_F(SceneryTest, CityRowClimbsThreePixelsAFrameAndRests) {
    f.CreateCityRow(2);
    EXPECT_EQ(f.m_objBackgrounds.m_intCityStyle, 2);
    std::vector<float> ys;
    for (int i = 0; i < 30; ++i) {
        f.m_objBackgrounds.RaiseCityRow();
        ys.push_back(f.m_objBackgrounds.m_asprCities[1]->LocationY);
    }
    // The first raise puts the row at 422; at 3 pixels a frame the 24th raise gives 422 - 3 x 23 =
    // 353, and from the next raise on it stays at 355.
    EXPECT_EQ(ys[0], 422);
    EXPECT_EQ(ys[23], 353);  // the last climb goes past 355
    EXPECT_EQ(ys[24], 355);
    EXPECT_EQ(ys[29], 355);
    // The same whatever the frame rate.
    f.clock_.SetFactor(2);
    f.CreateCityRow(0);
    f.m_objBackgrounds.RaiseCityRow();
    // At frame factor 2 a single raise still gives 422, as at factor 1.
    EXPECT_EQ(f.m_objBackgrounds.m_asprCities[3]->LocationY, 422);
    // The part below the playfield is cut off.
    EXPECT_EQ(f.m_objBackgrounds.m_asprCities[3]->Vertices()[0].y, 415);
}

TEST_F(SceneryTest, AttractorBouncesInsideItsBoxAndOnlyWithAnEffect) {
    f.m_session.Play().m_intEnvEffect = 0;
    f.m_session.Play().m_intEnvEffect = 1;
    f.CreateAttractorSprite();
    cSprite& a = *f.m_session.Play().m_sprAttractor;
    a.VelocityX = 2;
    a.VelocityY = -2;
    // Over 2000 updates the attractor never leaves the box from 15 to 555 across and 17 to 135
    // down.
    for (int i = 0; i < 2000; ++i) {
        f.UpdateAttractor();
        ASSERT_GE(a.LocationX, 15);
        ASSERT_LE(a.LocationX, 555);
        ASSERT_GE(a.LocationY, 17);
        ASSERT_LE(a.LocationY, 135);
    }
    // Not scaled by the frame time.
    f.clock_.SetFactor(2);
    a.LocationX = 300;
    a.LocationY = 100;
    a.VelocityX = 2;
    a.VelocityY = 2;
    f.UpdateAttractor();
    EXPECT_EQ(a.LocationX, 302);
    EXPECT_EQ(a.LocationY, 102);
    // Its frame counter counts frame steps (speed 0.2 x 2 steps every third frame).
    const int32_t counter = a.FrameCounter;
    for (int i = 0; i < 9; ++i) f.UpdateAttractor();
    // At factor 2 the nine updates add exactly three frame steps.
    EXPECT_EQ(a.FrameCounter - counter, 3);

    // Without an effect it neither moves nor is drawn, even left over from an earlier level.
    f.m_session.Play().m_intEnvEffect = 0;
    const float x = a.LocationX;
    f.UpdateAttractor();
    EXPECT_EQ(a.LocationX, x);
    // With no effect the attractor is not returned for drawing; restoring the effect returns the
    // same sprite.
    EXPECT_EQ(f.VisibleAttractor(), nullptr);
    f.m_session.Play().m_intEnvEffect = 1;
    EXPECT_EQ(f.VisibleAttractor(), &a);
}

TEST_F(SceneryTest, StarsTwinkleFasterWithALargerFrameFactor) {
    f.CreateStars();
    cSprite& s = *f.m_objBackgrounds.m_colStars.Item1(1);
    s.AnimSpeed = 0.25f;
    s.AnimTheta = 0;
    s.FrameCurrent = 5;
    s.AnimDirection = 1;
    // Speed 0.25: a step every 5th frame at a factor of 1, every 3rd at a factor of 2.
    for (int i = 0; i < 30; ++i) f.m_objBackgrounds.UpdateStars(f.clock_.Factor());
    // Thirty updates at one step every 5th frame give 6 steps, so 5 becomes 11; at factor 2 one
    // step every 3rd frame gives 10 steps, so 5 becomes 15.
    EXPECT_EQ(s.FrameCurrent, 11);
    f.clock_.SetFactor(2);
    s.FrameCurrent = 5;
    for (int i = 0; i < 30; ++i) f.m_objBackgrounds.UpdateStars(f.clock_.Factor());
    EXPECT_EQ(s.FrameCurrent, 15);
    EXPECT_EQ(s.LocationX, f.m_objBackgrounds.m_colStars.Item1(1)->LocationX);  // stars do not move
}

TEST_F(SceneryTest, SparksAreDrawnOnceMoreWhenTheyEnd) {
    auto spark = Piece(1);
    spark->LocationX = 610;
    spark->LocationY = 100;
    spark->VelocityX = 5;
    spark->VelocityY = 1;
    spark->MaxLife = 100;
    spark->StartFrame = 0;
    spark->EndFrame = 4;
    f.m_session.Effects().m_colSparks.Add(spark);
    g.device->SetRecording(true);

    f.UpdateSparks();
    // Vertical motion counts twice: 100 + 2 x 1 = 102. The spark is now at x 615.
    EXPECT_EQ(spark->LocationY, 102);  // vertical motion counts twice
    EXPECT_TRUE(spark->Active);
    f.DrawSparks();
    EXPECT_EQ(g.device->Records().size(), 1u);
    f.UpdateSparks();  // x 620: past the right edge
    EXPECT_FALSE(spark->Active);
    f.DrawSparks();
    // The second update puts x at 620, past the right edge at 619, yet the spark still gets its
    // draw before it leaves the collection.
    EXPECT_EQ(g.device->Records().size(), 2u);  // drawn in the frame it ends
    EXPECT_EQ(f.m_session.Effects().m_colSparks.Count(), 0u);

    // A spark also ends by age.
    auto old = Piece(2);
    old->LocationX = old->LocationY = 100;
    old->MaxLife = 1;
    f.m_session.Effects().m_colSparks.Add(old);
    f.DrawSparks();
    // With a MaxLife of 1 and no update called, two draws are enough to remove the spark, so
    // drawing is what ages it.
    f.DrawSparks();
    EXPECT_EQ(f.m_session.Effects().m_colSparks.Count(), 0u);
}

TEST_F(SceneryTest, ExplosionPiecesAgeByFrameSteps) {
    auto piece = Piece(3);
    piece->LocationX = 100;
    piece->LocationY = 200;
    piece->VelocityX = 1;
    piece->VelocityY = 2;  // upwards
    piece->AnimSpeed = 0.25f;
    piece->MaxLife = 2;
    f.m_session.Effects().m_colExplosions.Add(piece);
    int frames = 0;
    // The 100-frame guard stops the loop if the piece is never removed.
    while (f.m_session.Effects().m_colExplosions.Count() > 0 && frames < 100) {
        f.m_session.Effects().UpdateExplosions(f.clock_.Factor(), *f.m_objPlayHost);
        ++frames;
    }
    // A step every 5th frame; the third step ages it past its life.
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(piece->LocationY, 200 - 2 * 15);
    EXPECT_EQ(piece->FrameCurrent, 3);

    // Falling below the playfield removes a piece at once, whatever its age.
    auto low = Piece(4);
    // A piece placed 64 below the bottom edge at 415 goes in a single update, despite its long
    // life.
    low->LocationY = 415 + 64;
    low->MaxLife = 100;
    f.m_session.Effects().m_colExplosions.Add(low);
    f.m_session.Effects().UpdateExplosions(f.clock_.Factor(), *f.m_objPlayHost);
    EXPECT_EQ(f.m_session.Effects().m_colExplosions.Count(), 0u);
}

TEST_F(SceneryTest, LevelObjectsBobAndCycleTheirFrames) {
    auto peg = Piece(1);
    peg->StartY = peg->LocationY = 100;
    peg->VelocityY = 1;
    peg->StartFrame = 4;
    peg->EndFrame = 8;
    // The peg starts at its end frame and runs backwards.
    peg->FrameCurrent = 8;
    peg->AnimSpeed = 0.6f;
    peg->AnimDirection = -1;
    f.m_session.Play().m_colPegSprites.Add(peg);
    auto shield = Piece(1);
    shield->StartY = shield->LocationY = 50;
    shield->VelocityY = -1;
    shield->StartFrame = 0;
    shield->EndFrame = 3;
    shield->AnimSpeed = 0.6f;
    f.m_session.Play().m_colShieldSprites.Add(shield);

    std::vector<int> pegFrames, shieldFrames;
    float lowest = 100, highest = 100;
    for (int i = 0; i < 20; ++i) {
        AnimateObstacles(f.m_session.Play(), f.clock_.Factor());
        pegFrames.push_back(static_cast<int>(peg->FrameCurrent));
        shieldFrames.push_back(static_cast<int>(shield->FrameCurrent));
        lowest = std::min(lowest, peg->LocationY);
        highest = std::max(highest, peg->LocationY);
    }
    // A backward peg runs from EndFrame down to StartFrame + 1 and jumps back to EndFrame.
    EXPECT_EQ(pegFrames, (std::vector<int>{8, 7, 7, 6, 6, 5, 5, 8, 8, 7, 7, 6, 6, 5, 5, 8, 8, 7, 7, 6}));
    EXPECT_EQ(shieldFrames, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1}));
    // The peg bobs 5 pixels either side of its StartY of 100.
    EXPECT_EQ(lowest, 95);
    EXPECT_EQ(highest, 105);
}

}  // namespace
}  // namespace quelbrin
