// A player's first evening, on the real frame loop with scripted pointer and keys: a new player
// "Ada" starts a Modern game, leaves it, saves it and quits; the next start resumes it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless_audio_device.h"
#include "presentation/textures.h"
#include "support/menu_fixture.h"

namespace quelbrin {
namespace {

// One run of the game: everything loaded from the built game folder, at the main menu.
struct GameRun {
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    testing::ScreenDriver driver{g};

    GameRun() {
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        g_intMode = static_cast<int16_t>(Val(settings::Get(g_objDataFile, settings::kMode)));
        for (int32_t step = 1; step <= 71; ++step) f.LoadDeviceObjects(step);
        f.CreateHitRegions();
        f.InitVolumeSliders();
        f.BeginMainLoop();
        f.SetGameState(MainMenu);
    }
    ~GameRun() {
        g.form.reset();
        ReleaseTextures();
    }
    // Runs the loop until the condition holds (false when it never did within the frames).
    bool RunUntil(const std::function<bool()>& done, int frames = 300) {
        const uint64_t last = g.device->FramesPresented() + static_cast<uint64_t>(frames);
        while (!done()) {
            if (g.device->FramesPresented() >= last || !f.MainLoopPass()) return done();
            f.IdleUntilNextFrame();
        }
        return true;
    }
    void Frames(int n) {
        const uint64_t last = g.device->FramesPresented() + static_cast<uint64_t>(n);
        RunUntil([&] { return g.device->FramesPresented() >= last; }, n + 1);
    }
    // A click on a button, delivered by the message pump one event per pass.
    void Click(int screen, int region) {
        const Rect& r = f.RegionRect(screen, region);
        ClickAt(static_cast<float>(r.left + r.right) / 2, static_cast<float>(r.top + r.bottom) / 2);
    }
    void ClickAt(float x, float y) {
        g.system.MouseMove(x, y);
        g.system.Yield();
        g.system.MouseDown(x, y);
        g.system.Yield();
        g.system.MouseUp(x, y);
        g.system.Yield();
        RunUntil([&] { return !g.system.Pending(); });
        Frames(2);
    }
    void Type(const std::string& text) {
        for (char ch : text) g.system.KeyPress(ch);
        RunUntil([&] { return !g.system.Pending(); });
    }
    bool InState(int16_t state) {
        return RunUntil([&] { return f.m_intGameState == state; }, 30);
    }
};

class GameWalk : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string game = QUELBRIN_GAME_DIR;
        if (!std::filesystem::exists(game + "/Images/Fonts.PNG") || !std::filesystem::exists(game + "/Levels.dat"))
            GTEST_SKIP() << "no generated game data in this build";
        SetAudioDeviceFactory([](std::string&) -> std::shared_ptr<AudioDevice> {
            return std::make_shared<HeadlessAudioDevice>();
        });
        g_objDataFile.Open(dir.File("Quelbrin.Dat"));
        settings::Save(g_objDataFile, settings::kVolMusic, -1200);
        settings::Save(g_objDataFile, settings::kVolEffects, -2300);
        g_blnWindowed = true;
        g_strPlayerSection.clear();
    }
    void TearDown() override {
        SetAudioDeviceFactory(nullptr);
        g_strPlayerSection.clear();
        g_intLevel = 0;
        g_lngScore = 0;
        g_intMode = kModeModern;
        g_objDataFile.Open(dir.File("unused.Dat"));
    }
    testing::TempDir dir;
};

TEST_F(GameWalk, NewPlayerSavesAGameAndResumesItNextTime) {
    {
        GameRun run;
        frmMain& f = run.f;
        run.Click(MainMenu, 1);  // Play
        ASSERT_TRUE(run.InState(Players));
        EXPECT_EQ(g_objDataFile.GetSetting(settings::kPlayers, "Guest"), "Guest");
        run.Click(Players, 11);  // new player
        ASSERT_TRUE(run.InState(NewPlayer));
        run.Type("Ada");
        EXPECT_EQ(f.m_strNewPlayerName, "Ada");
        run.Click(NewPlayer, 2);  // OK
        ASSERT_TRUE(run.InState(Players));
        run.Click(Players, 12);  // OK: Ada is marked, no saved game yet
        ASSERT_TRUE(run.InState(LevelSelect));
        EXPECT_EQ(g_strPlayerSection, "Ada");
        run.Click(LevelSelect, 11);  // Start at the first group
        ASSERT_TRUE(run.InState(GetReady));
        EXPECT_EQ(g_intLevel, 1);
        run.ClickAt(317, 300);  // get ready
        ASSERT_TRUE(run.InState(Playing));
        run.Frames(60);  // play a little
        run.g.system.KeyDown(kKeyEscape);
        ASSERT_TRUE(run.InState(Options));
        EXPECT_TRUE(f.m_blnSuspended);
        run.driver.Answer({kMsgYes, kMsgYes});
        run.Click(Options, 1);  // main menu: end the game, and save it
        ASSERT_TRUE(run.InState(MainMenu));
        EXPECT_EQ(run.driver.asked,
                  (std::vector<std::string>{"End current game?", "Would you like to save the game in progress?"}));
        run.Click(MainMenu, 6);  // Exit
        EXPECT_FALSE(f.m_blnRunning);
    }
    // What the settings file holds now.
    g_objDataFile.Open(dir.File("Quelbrin.Dat"));
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kPlayers, "Ada"), "Ada");
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kOptions, "PlayerIndex"), "2");
    EXPECT_EQ(g_objDataFile.GetSetting("Ada", "SavedGameLevel"), "1");
    EXPECT_EQ(g_objDataFile.GetSetting("Ada", "SavedGameScore"), "0");
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kOptions, "VolMusic"), "-1200");
    EXPECT_EQ(g_objDataFile.GetSetting(settings::kOptions, "VolEffects"), "-2300");

    // The next start: choose Ada, and her game is offered.
    g_strPlayerSection.clear();
    g_intLevel = 0;
    {
        GameRun run;
        run.Click(MainMenu, 1);
        ASSERT_TRUE(run.InState(Players));
        run.driver.Answer({kMsgYes});
        run.Click(Players, 12);
        ASSERT_TRUE(run.InState(GetReady));
        EXPECT_EQ(run.driver.asked, std::vector<std::string>{"Resume Saved Game?"});
        EXPECT_EQ(g_strPlayerSection, "Ada");
        EXPECT_EQ(g_intLevel, 1);
        EXPECT_EQ(g_intStartLevel, 1);
    }
}

}  // namespace
}  // namespace quelbrin
