// The branches of one frame: what RenderSprites updates while paused or suspended, what RenderScene does
// with a lost, unresettable or minimised device, how a failing MainLoop pass stops the loop, and what
// entering Modern play starts.
#include <gtest/gtest.h>

#include "audio_input/music_player.h"
#include "audio_input/sound_device.h"
#include "audio_input/sound_effects.h"
#include "core/conventions.h"
#include "core/game_globals.h"
#include "platform/headless_audio_device.h"
#include "platform/headless_relative_mouse.h"
#include "support/audio_test_files.h"
#include "support/fake_render_system.h"
#include "support/headless_game.h"
#include "support/log_capture.h"

namespace quelbrin {
namespace {

using testing::HeadlessGame;

// A device that reports the cooperative level it is given and counts what it is asked to do.
struct ScriptedDevice : GraphicsDevice {
    // Returned by TestCooperativeLevel; Reset sets it back to Ready only when resetWorks is true.
    CooperativeLevel level = CooperativeLevel::Ready;
    bool resetWorks = true;
    // Counts of Reset and DrawQuad calls, so a test can tell a drawn frame from a skipped one.
    int resets = 0, quads = 0;
    // Loading returns nothing, and the font and screenshot calls report failure; only the device
    // checks of RenderScene are exercised.
    TextureRef CreateTextureFromFile(const std::string&, bool, uint32_t) override { return nullptr; }
    SurfaceRef LoadSurfaceFromFile(const std::string&) override { return nullptr; }
    void CopySurfaceToBackBuffer(const Surface&) override {}
    CooperativeLevel TestCooperativeLevel() override { return level; }
    bool Reset() override {
        ++resets;
        if (resetWorks) level = CooperativeLevel::Ready;
        return resetWorks;
    }
    void BeginScene() override {}
    void EndScene() override {}
    // framesPresented_ is inherited from GraphicsDevice, and FramesPresented reads it.
    void Present() override { ++framesPresented_; }
    void SetTexture(const TextureRef&) override {}
    void SetAlphaBlend(bool on) override { blend_ = on; }
    bool AlphaBlend() const override { return blend_; }
    void DrawQuad(const ScreenVertex*) override { ++quads; }
    bool TextureAlphaSupported() const override { return true; }
    bool CreateTextFont(const std::string&, int, bool) override { return false; }
    void DrawCenteredText(const std::string&, uint32_t, const TextRect&) override {}
    bool SaveScreenshot(const std::string&) override { return false; }

private:
    bool blend_ = false;
};

// A lost device draws nothing and lets the mouse go. A device needing a reset is reset once and
// draws only if the reset works. A minimised window draws nothing, keeps the mouse and makes no
// reset.
TEST(FramePaths, RenderSceneDrawsOnlyOnAUsableDevice) {
    struct Case {
        const char* what;
        CooperativeLevel level;
        bool resetWorks, minimised;
        bool drawn, mouseKept;
        int resets;
    };
    const Case cases[] = {
        {"ready", CooperativeLevel::Ready, true, false, true, true, 0},
        {"lost: the mouse goes, nothing is drawn", CooperativeLevel::Lost, true, false, false, false, 0},
        {"needs a reset that works", CooperativeLevel::NeedsReset, true, false, true, true, 1},
        // (A failed reset starts everything again, the mouse first to go.)
        {"needs a reset that fails", CooperativeLevel::NeedsReset, false, false, false, false, 1},
        {"minimised", CooperativeLevel::Ready, true, true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessGame g;
        ScriptedDevice device;
        device.level = c.level;
        device.resetWorks = c.resetWorks;
        testing::FakeWindow window;
        window.minimized = c.minimised;
        HeadlessMouse mouse;
        // A mouse from a headless factory, so Held shows whether RenderScene released it.
        g.form->m_fnMouseDevice = mouse.Factory();
        ASSERT_TRUE(g.form->InitMouse());
        g.form->m_platform.device = &device;
        g.form->m_platform.window = &window;
        g.form->m_intGameState = MainMenu;
        g.form->RenderScene();
        EXPECT_EQ(device.FramesPresented(), c.drawn ? 1u : 0u);
        EXPECT_EQ(device.quads > 0, c.drawn);
        EXPECT_EQ(device.resets, c.resets);
        EXPECT_EQ(mouse.Held(), c.mouseKept);
        // The form is pointed back at its own device, with no window, because device, window and
        // mouse are locals destroyed before g.
        g.form->KillMouse();
        g.form->m_platform.window = nullptr;
        g.form->m_platform.device = g.device.get();
    }
}

// Pause stops every update. Suspend stops only play (the explosion piece), while the asteroids
// still move and the main menu still zooms open.
TEST(FramePaths, PauseStopsEveryUpdateAndSuspendOnlyThePlay) {
    struct Case {
        bool paused, suspended;
        bool sceneryMoves, menuOpens, playMoves;
    };
    const Case cases[] = {
        {false, false, true, true, true},
        {true, false, false, false, false},
        {false, true, true, true, false},
        {true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paused ? "paused" : "running") + (c.suspended ? ", suspended" : ""));
        HeadlessGame g;
        frmMain& f = *g.form;
        f.m_intBackground = 1;
        // AnimSpeed 0 holds the frame still, and MaxLife 1000 keeps Age from ending the sprite, so
        // only movement by VelocityX is measured.
        auto make = [](float x, float vx) {
            auto s = std::make_shared<cSprite>();
            s->Init(nullptr);
            s->FramesPerRow = s->FramesTotal = 1;
            s->AnimDimensions = 1;
            s->Width = s->Height = 8;
            s->LocationX = x;
            s->LocationY = 100;
            s->VelocityX = vx;
            s->AnimSpeed = 0;
            s->MaxLife = 1000;
            s->RHW = 1;
            s->Active = true;
            s->SetVertexes();
            return s;
        };
        auto asteroid = make(100, 3);  // scenery of the first background
        f.m_objBackgrounds.m_colAsteroids.Add(asteroid, "1K");
        auto piece = make(200, 4);     // a piece of an explosion: part of play
        f.m_session.Effects().m_colExplosions.Add(piece, "1K");
        f.m_intGameState = MainMenu;   // the main menu opening
        // Zoom phase 1 with size 0 is the menu opening; any growth of ZoomSize shows that its
        // update ran.
        f.ScreenOf(MainMenu).ZoomPhase() = 1;
        f.ScreenOf(MainMenu).ZoomSize() = 0;
        f.m_blnPaused = c.paused;
        f.m_blnSuspended = c.suspended;
        g.device->SetRecording(true);
        f.RenderSprites();
        EXPECT_EQ(asteroid->LocationX != 100, c.sceneryMoves);
        EXPECT_EQ(f.ScreenOf(MainMenu).ZoomSize() > 0, c.menuOpens);
        EXPECT_EQ(piece->LocationX != 200, c.playMoves);
        // Every layer is drawn whatever the pause: the scenery and the piece among them.
        EXPECT_GE(g.device->Records().size(), 2u);
    }
}

// MainLoopPass catches the exception, logs the code, message and step, sets m_blnLoopFailed and
// returns false. Later passes also return false and present nothing, so one frame is counted.
TEST(FramePaths, AFailingLoopPassIsLoggedWithItsStepAndStopsTheLoop) {
    test::LogCapture log;
    HeadlessGame g;
    g.form->m_intGameState = MainMenu;
    g.form->BeginMainLoop();
    g.form->AfterYield = [] { throw GameError(5, "test", "Invalid procedure call or argument"); };
    EXPECT_FALSE(g.form->MainLoopPass());
    g.form->AfterYield = nullptr;
    EXPECT_TRUE(g.form->m_blnLoopFailed);
    EXPECT_FALSE(g.form->MainLoopPass());  // stopped for good: nothing more is drawn
    EXPECT_EQ(g.device->FramesPresented(), 1u);
    EXPECT_NE(log.Contents().find("Error in MainLoop Err: 5 = Invalid procedure call or argument at Line 7\r\n"),
              std::string::npos)
        << log.Contents();
}

// The system asked the game to end, and the same pass then failed: the loop does not wait for a close.
TEST(FramePaths, AnEndRequestedBeforeTheLoopFailedStillEndsIt) {
    // The same pass first asks to end and then throws.
    HeadlessGame g;
    g.form->m_intGameState = MainMenu;
    g.form->AfterYield = [&] {
        g.form->OnEndRequest();
        throw GameError(5, "test", "Invalid procedure call or argument");
    };
    int pumpsAfter = 0;
    // Pumps are counted only after the failure. The close at 50 bounds the wait, and a count of 0
    // shows MainLoop returned without pumping again.
    g.system.OnPump = [&](HeadlessSystem& system) {
        if (!g.form->m_blnLoopFailed) return;
        g.form->AfterYield = nullptr;
        if (++pumpsAfter == 50) system.Close();  // never wait for ever
    };
    g.form->EnterMainLoop();
    g.form->MainLoop();
    EXPECT_TRUE(g.form->m_blnLoopFailed);
    EXPECT_EQ(pumpsAfter, 0);
}

// Every sound effect gets a wave file so the fuse can load. The music device factory fails, so
// only the player's track index is checked.
TEST(FramePaths, ModernPlayStartsItsTrackAndTheFuse) {
    testing::TempFolder folder("fuse");
    for (const SoundEffectFile& effect : kSoundEffectFiles)
        testing::WriteWaveFile(SoundFilePath(folder.Path().string(), effect.file), 4410, 44100, 2,
                               [](int32_t, int32_t) -> int16_t { return 1000; });
    auto audio = std::make_shared<HeadlessAudioDevice>(44100);
    clsDirectSound8 ds([&](std::string&) { return audio; });
    InitSounds(ds, nullptr);
    LoadSoundEffect(ds, kEffectFuse, folder.Path().string());
    g_objMP3Player = std::make_unique<MusicPlayer>([](std::string& error) -> std::shared_ptr<AudioDevice> {
        error = "no music in this test";
        return nullptr;
    });
    // Mode and windowed are globals, saved here and put back after the block.
    const int16_t oldMode = g_intMode;
    const bool oldWindowed = g_blnWindowed;
    {
        // The inner scope destroys the game before the globals are restored and the sounds
        // released.
        HeadlessGame g;
        g_intMode = kModeModern;
        g_blnWindowed = false;
        g.form->m_intMusicTrack = 2;
        // Another track is playing. Entering Playing must switch to m_intMusicTrack, start the
        // fuse voice and mark the round and game as begun.
        g_objMP3Player->PlaySound(4);
        g.form->SetGameState(Playing);
        EXPECT_EQ(g_objMP3Player->CurrIndex(), 2);
        EXPECT_TRUE(audio->IsVoicePlaying(g_aSounds[kEffectFuse].Voice()));
        EXPECT_TRUE(g.form->m_blnRoundActive);
        EXPECT_TRUE(g.form->m_blnGameInProgress);
    }
    g_intMode = oldMode;
    g_blnWindowed = oldWindowed;
    g_objMP3Player.reset();
    ReleaseSounds();
}

}  // namespace
}  // namespace quelbrin
