// The flash along the playfield's edges when a paddle is lost: started by each loss, a few frames
// long, thinning as it goes, and never over the middle of the playfield where the bombs are.
#include <gtest/gtest.h>

#include "presentation/textures.h"
#include "support/headless_game.h"
#include "support/stand_in_images.h"

namespace quelbrin {
namespace {

TEST(LossFlash, EachLostPaddleFlashesTheEdgesForAFewFrames) {
    testing::TempDir dir;
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    g.system.SetProgramFolder(dir.path);
    for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
    g.device->SetRecording(true);

    // The strips drawn in one frame: their thickness (the narrower side), and whether one reaches
    // the playfield's centre.
    auto frame = [&](float* thickness, bool* overCentre) {
        g.device->ClearRecords();
        f.UpdateLossFlash();
        f.DrawLossFlash();
        int strips = 0;
        *thickness = 0;
        *overCentre = false;
        for (const DrawRecord& r : g.device->Records()) {
            if (r.texture != "frmHighLights.png") continue;
            ++strips;
            const float w = r.vertices[2].x - r.vertices[0].x, h = r.vertices[0].y - r.vertices[1].y;
            *thickness = std::max(*thickness, std::min(w, h));
            if (r.vertices[0].x < 317 && r.vertices[2].x > 317 && r.vertices[1].y < 216 && r.vertices[0].y > 216)
                *overCentre = true;
        }
        return strips;
    };
    float thickness = 0, last = 1000;
    bool overCentre = false;
    EXPECT_EQ(frame(&thickness, &overCentre), 0) << "no flash before a loss";

    bool lastPaddle = false;
    ASSERT_NE(f.m_session.Play().Paddles.LosePaddle(kModeModern, &lastPaddle), 0);
    int frames = 0;
    while (frame(&thickness, &overCentre) == 4 && frames < 100) {
        ++frames;
        EXPECT_LT(thickness, last) << "frame " << frames;
        EXPECT_FALSE(overCentre) << "frame " << frames;
        last = thickness;
    }
    EXPECT_EQ(frames, frmMain::kLossFlashFrames);
    EXPECT_EQ(frame(&thickness, &overCentre), 0) << "the flash is over";

    // A paddle won back flashes nothing; the next loss flashes again.
    f.m_session.Play().Paddles.Paddle(1)->Active = true;
    EXPECT_EQ(frame(&thickness, &overCentre), 0);
    f.m_session.Play().Paddles.LosePaddle(kModeClassic, &lastPaddle);
    EXPECT_EQ(frame(&thickness, &overCentre), 4);
    g.form.reset();
    ReleaseTextures();
}

}  // namespace
}  // namespace quelbrin
