// Where the scene lies in a full-screen window, and that the pointer follows the scaled picture.
#include "platform/scene_scaling.h"

#include <gtest/gtest.h>

#include "platform/sdl_graphics_device.h"
#include "platform/sdl_system.h"
#include "support/sdl_events.h"

namespace quelbrin {
namespace {

// Worked rows: fitted at 1366x768, the height fills and the width is 768*4/3 = 1024, centred at
// (1366-1024)/2 = 171; 1280x1024 is narrower than 4:3, so the width fills, giving 960 high at
// (1024-960)/2 = 32. With whole scaling, 1920x1080 takes factor 2 (1280x960), centred at (320,
// 60).
TEST(SceneScaling, FillsTheHeightAt4To3OrTakesTheLargestWholeScale) {
    const struct {
        int w, h;
        bool whole;
        ScenePlacement expected;
    } table[] = {
        {640, 480, false, {0, 0, 640, 480, 1}},
        {1366, 768, false, {171, 0, 1024, 768, 1}},
        {1600, 900, false, {200, 0, 1200, 900, 1}},
        {1920, 1080, false, {240, 0, 1440, 1080, 2}},
        {1280, 1024, false, {0, 32, 1280, 960, 2}},  // narrower than 4:3: the full width
        {1366, 768, true, {363, 144, 640, 480, 1}},
        {1920, 1080, true, {320, 60, 1280, 960, 2}},
        {600, 400, true, {-20, -40, 640, 480, 1}},  // never below the scene's own size
    };
    // Each field is checked on its own so a failure names the one coordinate that differs.
    for (const auto& row : table) {
        const ScenePlacement p = PlaceScene(row.w, row.h, row.whole);
        const std::string what = std::to_string(row.w) + "x" + std::to_string(row.h) + (row.whole ? " whole" : "");
        EXPECT_EQ(p.x, row.expected.x) << what;
        EXPECT_EQ(p.y, row.expected.y) << what;
        EXPECT_EQ(p.w, row.expected.w) << what;
        EXPECT_EQ(p.h, row.expected.h) << what;
        EXPECT_EQ(p.factor, row.expected.factor) << what;
    }
}

// Pointer events at window pixels arrive at the scene pixels the picture shows there.
TEST(SceneScaling, PointerEventsMapWindowPixelsToScenePixels) {
    testing::HiddenSdlWindow window;
    // Without a video driver there is no window to send events to, so the test is skipped rather
    // than failed.
    if (!window.Get()) GTEST_SKIP() << "no video driver";
    SdlSystem system;
    system.Attach(window.Get());
    const struct {
        int w, h, wx, wy;
        float sx, sy;
    } table[] = {
        {1366, 768, 171, 0, 0, 0},       {1366, 768, 683, 384, 320, 240}, {1366, 768, 1194, 767, 639, 479},
        {1366, 768, 50, 700, 0, 437.5f}, {1600, 900, 200, 0, 0, 0},       {1600, 900, 800, 450, 320, 240},
        {1600, 900, 1399, 899, 639, 479}, {1920, 1080, 240, 0, 0, 0},     {1920, 1080, 960, 540, 320, 240},
        {1920, 1080, 1679, 1079, 639, 479},
    };
    for (const auto& row : table) {
        SDL_SetWindowSize(window.Get(), row.w, row.h);
        // A new device is made for each size, after the resize.
        auto device = SdlGraphicsDevice::CreateForWindow(window.Get(), true);
        ASSERT_NE(device, nullptr);
        device->Present();  // takes up the window's size
        const ScenePlacement p = PlaceScene(row.w, row.h, false);
        float ex = 0, ey = 0;
        // The expected scene point comes from the same placement the picture uses, e.g. 1366x768
        // at (683,384) gives ((683-171)*640/1024, 384*480/768) = (320,240); a point left of the
        // picture, (50,700), gives x 0 and y 437.5.
        WindowToScene(p, static_cast<float>(row.wx), static_cast<float>(row.wy), ex, ey);
        testing::RecordingEvents events;
        testing::PushMouseMotion(window.Get(), row.wx, row.wy);
        system.PumpMessages(events);
        ASSERT_EQ(events.Count('m'), 1) << row.w;
        const std::string what = std::to_string(row.w) + "x" + std::to_string(row.h) + " at " +
                                 std::to_string(row.wx) + "," + std::to_string(row.wy);
        // The event and WindowToScene must both land within a scene pixel of the table's point.
        EXPECT_NEAR(events.events[0].x, row.sx, 1.0f) << what;
        EXPECT_NEAR(events.events[0].y, row.sy, 1.0f) << what;
        EXPECT_NEAR(ex, row.sx, 1.0f) << what;
        EXPECT_NEAR(ey, row.sy, 1.0f) << what;
    }
    // Puts the shared hidden window back at the scene's own size.
    SDL_SetWindowSize(window.Get(), 640, 480);
}

}  // namespace
}  // namespace quelbrin
