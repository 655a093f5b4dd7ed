// The game's life on the headless platform: switching the window mode both ways, a lost device during
// play and during loading, and the close request.
#include <gtest/gtest.h>

#include "audio_input/music_player.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "platform/headless_relative_mouse.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "presentation/textures.h"
#include "support/fake_render_system.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "support/stand_in_images.h"

namespace quelbrin {
namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

class Lifecycle : public ::testing::Test {
protected:
    // Starts the whole game (device, loading screen, main menu) in a window or full screen.
    void Start(bool windowed) {
        ASSERT_TRUE(testing::WriteStandInImages(dir.path));
        g.system.SetProgramFolder(dir.path);
        g_objDataFile.Init(dir.File("Quelbrin.Dat"));
        fake = new testing::FakeRenderSystem();
        fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
        g_fnCreateRenderSystem = [this] { return std::unique_ptr<RenderSystem>(fake); };
        oldWindowed = g_blnWindowed;
        g_blnWindowed = windowed;
        g.form->m_fnMouseDevice = mouse.Factory();
        g.StartUp();
        ASSERT_NE(g_objDevice, nullptr);
        ASSERT_EQ(g.form->m_intGameState, MainMenu);
        g.form->EnterMainLoop();
    }
    void TearDown() override {
        g.form.reset();
        ReleaseRenderDevice();
        g_fnCreateRenderSystem = nullptr;
        g_objMP3Player.reset();
        g_blnWindowed = oldWindowed;
    }
    bool StoredWindowed() { return settings::Get(g_objDataFile, settings::kWindowed) == "True"; }
    uint64_t Presented() const { return g.form->m_platform.device->FramesPresented(); }
    // Runs the game's steps (passes of the loop, or loading steps) for about the given number of frame times.
    void RunFrameTimes(int n) {
        for (int i = 0; i < n * 4 && g.form->Step(); ++i) g.form->IdleUntilNextStep();
    }

    test::LogCapture log;
    testing::TempDir dir;
    testing::HeadlessGame g;
    HeadlessMouse mouse;
    testing::FakeRenderSystem* fake = nullptr;
    bool oldWindowed = false;
};

TEST_F(Lifecycle, SwitchingBothWaysResetsTheDeviceAndTakesOrReleasesTheMouse) {
    Start(true);
    EXPECT_FALSE(g.form->HasMouseDevice());

    g.form->m_intGameState = Options;
    g.form->SwitchWindowMode();
    EXPECT_FALSE(g_blnWindowed);
    EXPECT_FALSE(StoredWindowed());
    EXPECT_TRUE(g.form->HasMouseDevice());  // even on the options screen
    EXPECT_TRUE(mouse.Held());
    ASSERT_EQ(fake->resets.size(), 1u);
    EXPECT_FALSE(fake->resets[0].Windowed);

    g.form->SwitchWindowMode();
    EXPECT_TRUE(g_blnWindowed);
    EXPECT_TRUE(StoredWindowed());
    EXPECT_FALSE(g.form->HasMouseDevice());
    EXPECT_FALSE(mouse.Held());
    // The reset to a window runs twice; the log says so once.
    ASSERT_EQ(fake->resets.size(), 3u);
    EXPECT_TRUE(fake->resets[1].Windowed);
    EXPECT_TRUE(fake->resets[2].Windowed);
    const std::string text = log.Contents();
    EXPECT_EQ(Occurrences(text, "====== Switching from Windowed To FullScreen ======="), 1u);
    EXPECT_EQ(Occurrences(text, "====== Switching from FullScreen To Windowed ======="), 1u);
    // The sprites were made again after each reset: once to full screen, twice to a window.
    EXPECT_EQ(Occurrences(text, "In InitSprites"), 3u);
    EXPECT_EQ(g.form->m_intGameState, Options);
    EXPECT_EQ(g.form->m_intExitCode, 0);
}

TEST_F(Lifecycle, SwitchKeysAreAltEnterAndF11) {
    Start(true);
    g.system.KeyDown(kKeyReturn, 4);
    RunFrameTimes(1);
    EXPECT_FALSE(g_blnWindowed);
    g.system.KeyDown(122);
    RunFrameTimes(1);
    EXPECT_TRUE(g_blnWindowed);
    g.system.KeyDown(kKeyReturn);  // Enter alone does not switch
    RunFrameTimes(1);
    EXPECT_TRUE(g_blnWindowed);
}

TEST_F(Lifecycle, AFailedResetToAWindowKeepsFullScreenAndSaysSo) {
    Start(false);
    g.form->m_intGameState = Options;
    fake->resetFails = true;
    // The message box waits for its OK button: the test answers it at the next pump.
    std::string told;
    g.system.OnPump = [&](HeadlessSystem&) {
        if (!g.form->messageBox_.IsOpen()) return;
        told = g.form->messageBox_.Text();
        g.form->messageBox_.Give(kMsgOk);
    };
    g.form->SwitchWindowMode();
    g.SettleBoxes();
    g.system.OnPump = nullptr;
    EXPECT_FALSE(g.form->messageBox_.IsOpen());
    EXPECT_EQ(told, "Your video card will not support Quelbrin in 'Windowed' mode.");
    EXPECT_FALSE(g_blnWindowed);
    EXPECT_FALSE(StoredWindowed());
    EXPECT_TRUE(g.form->HasMouseDevice());
    EXPECT_FALSE(g.form->m_blnShowPaddles);
    EXPECT_TRUE(g.form->m_objSprites.m_sprPointer->Active);
    EXPECT_FALSE(g.form->m_session.Paddles().Sprites[1]->Active);
}

TEST_F(Lifecycle, NoMouseAfterSwitchingToFullScreenEndsTheGameToStartInAWindow) {
    Start(true);
    mouse.SetNoDevice(true);
    g.form->SwitchWindowMode();
    EXPECT_TRUE(StoredWindowed());
    ASSERT_EQ(g.system.messageBoxes.size(), 1u);
    EXPECT_EQ(g.system.messageBoxes[0],
              "There is a problem capturing the input device.\r\nQuelbrin will now shut down.\r\n"
              "You can restart the game in Windowed Mode.");
    EXPECT_FALSE(g.form->MainLoopPass());
    EXPECT_NE(g.form->m_intExitCode, 0);
}

// A minimised full-screen window loses the device: nothing is drawn and the mouse is let go until the
// window is back, then the device is reset and play goes on where it was.
TEST_F(Lifecycle, DeviceLostDuringPlayStopsDrawingUntilItIsReset) {
    Start(false);
    testing::FakeWindow window;
    window.fullScreen = true;
    static_cast<SdlGraphicsDevice*>(g.form->m_platform.device)->SetWindow(&window);
    g.form->m_intGameState = Playing;
    RunFrameTimes(3);
    EXPECT_TRUE(mouse.Held());

    window.minimized = true;
    const uint64_t before = Presented();
    RunFrameTimes(5);
    EXPECT_EQ(Presented(), before);
    EXPECT_FALSE(g.form->HasMouseDevice());

    window.minimized = false;
    RunFrameTimes(5);
    EXPECT_GT(Presented(), before + 3);
    EXPECT_TRUE(mouse.Held());  // taken again by the reset in full screen
    EXPECT_EQ(g.form->m_intGameState, Playing);
    EXPECT_EQ(Occurrences(log.Contents(), "In ResetDevice"), 1u);
}

// A renderer that lost its textures cannot be reset in place: the whole start-up runs again.
TEST_F(Lifecycle, AFailedResetLoadsEverythingAgain) {
    Start(true);
    g.form->m_intGameState = Options;
    ASSERT_EQ(fake->creations.size(), 1u);
    g.form->OnDeviceReset(true);
    RunFrameTimes(4 + 72 / 4);  // a pass, then the loading steps again
    EXPECT_EQ(fake->creations.size(), 2u);  // a new device
    EXPECT_EQ(g.form->m_platform.device, g_objDevice);
    EXPECT_EQ(g.form->m_intGameState, MainMenu);
    EXPECT_NE(log.Contents().find("form.ResetDevice"), std::string::npos);
    EXPECT_EQ(Occurrences(log.Contents(), "In InitApp"), 2u);
}

TEST_F(Lifecycle, DeviceLostWhileLoadingTakesTheBackBufferAgainAfterTheReset) {
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    g.system.SetProgramFolder(dir.path);
    g_objDataFile.Init(dir.File("Quelbrin.Dat"));
    fake = new testing::FakeRenderSystem();
    fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
    g_fnCreateRenderSystem = [this] { return std::unique_ptr<RenderSystem>(fake); };
    oldWindowed = g_blnWindowed;
    g_blnWindowed = true;
    testing::FakeWindow window;
    window.fullScreen = true;
    int pumps = 0;
    std::vector<bool> held;
    g.form->AfterYield = [&] {
        ++pumps;
        if (pumps == 1) static_cast<SdlGraphicsDevice*>(g_objDevice)->SetWindow(&window);
        window.minimized = pumps >= 10 && pumps < 14;
        held.push_back(g.form->m_blnBackBufferHeld);
    };
    g.StartUp();
    g.form->AfterYield = nullptr;
    EXPECT_EQ(g.form->m_intGameState, MainMenu);
    EXPECT_EQ(g_objDevice->FramesPresented(), 72u);  // every step drawn once, none while lost
    ASSERT_GT(held.size(), 16u);
    EXPECT_TRUE(held[8]);
    EXPECT_FALSE(held[12]);
    EXPECT_TRUE(held[15]);
}

TEST_F(Lifecycle, CloseRequestIsRefusedDuringPlayAndAllowedInAMenu) {
    Start(true);
    const struct {
        int16_t state;
        bool roundActive;
        bool closes;
    } table[] = {{Playing, true, false}, {Options, true, false}, {MainMenu, false, true}, {Options, false, true}};
    for (const auto& row : table) {
        g.form->m_intGameState = row.state;
        g.form->m_blnRoundActive = row.roundActive;
        g.form->m_blnRunning = true;
        g.form->m_blnClosing = false;
        if (g.form->m_objSprites.m_sprGetReady) g.form->m_objSprites.m_sprGetReady->Active = true;
        g.form->OnCloseRequest();
        EXPECT_EQ(!g.form->m_blnRunning, row.closes) << "state " << row.state;
        // Closing hides the get-ready picture and stops the level boxes before the save question.
        EXPECT_EQ(g.form->m_blnClosing, row.closes) << "state " << row.state;
        EXPECT_EQ(!g.form->m_objSprites.m_sprGetReady->Active, row.closes) << "state " << row.state;
    }
    g.form->m_blnLoading = true;
    g.form->m_blnRoundActive = true;
    g.form->m_blnRunning = true;
    g.form->OnCloseRequest();
    EXPECT_FALSE(g.form->m_blnRunning);  // while loading the window always closes
}

TEST_F(Lifecycle, UnloadReleasesEverything) {
    Start(true);
    g.form->UnloadForm();
    EXPECT_EQ(g_objDevice, nullptr);
    EXPECT_EQ(g_objMP3Player, nullptr);
    EXPECT_EQ(g.form->m_objDS, nullptr);
    EXPECT_EQ(g.form->m_objSprites.m_sprPointer, nullptr);
    EXPECT_EQ(g.form->m_objBackgrounds.m_colStars.Count(), 0u);
    g.form->UnloadForm();  // a second time does nothing
}

}  // namespace
}  // namespace quelbrin
