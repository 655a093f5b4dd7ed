// Headless pictures of every menu and information screen with the game's own art, written to the
// test output folder to be looked at (the documentation keeps copies).
#include <gtest/gtest.h>

#include <filesystem>

#include "gameplay/random.h"
#include "persistence/high_scores.h"
#include "presentation/textures.h"
#include "support/menu_fixture.h"

namespace quelbrin {
namespace {

class ScreenPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/Fonts.PNG"))
            GTEST_SKIP() << "no generated game pictures in this build";
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        g_objDataFile.Open(dir.File("Quelbrin.Dat"));
        SeedRandom(7);
        g_sngFrameFactor = 1;
        g_blnWindowed = true;
        g_intMode = kModeModern;
        for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
        f.CreateHitRegions();
        f.m_intBackground = 1;
        f.InitBackGround(1);
        f.CreateBackgroundScenery();
        f.BeginMainLoop();
    }
    void TearDown() override {
        g_intMode = kModeModern;
        g_intLevel = 0;
        g_lngScore = 0;
        g_strPlayerSection.clear();
        g.form.reset();
        ReleaseTextures();
        g_objDataFile.Open(dir.File("unused.Dat"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++f.m_lngFrameNumber;
            f.RenderScene();
        }
    }
    void Shot(const std::string& name) {
        const std::string folder = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/screens";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(g.device->SaveScreenshot(folder + "/" + name + ".png")) << name;
    }
    // A message box over the current screen, as ShowMessageBox draws it while it waits.
    void Question(const std::string& name, const std::string& text, int16_t buttons) {
        f.m_blnMsgBoxOpen = true;
        f.m_intMsgBoxButtons = buttons;
        f.m_strMsgBoxText = text;
        const int yes = buttons == kButtonsOk ? 1 : buttons == kButtonsYesNo ? 2 : 5;
        const Rect& r = f.RegionRect(frmMain::kRegionsMessageBox, yes);
        f.OnMouseMove(0, 0, static_cast<float>(r.left + 10), static_cast<float>(r.top + 10));
        Frames(2);
        Shot(name);
        f.m_blnMsgBoxOpen = false;
    }
    testing::TempDir dir;
    testing::HeadlessGame g;
    frmMain& f = *g.form;
};

TEST_F(ScreenPictures, MenuScreensAndQuestions) {
    settings::Save(g_objDataFile, settings::kVolMusic, -600);
    settings::Save(g_objDataFile, settings::kVolEffects, -3900);
    f.SetGameState(Options);
    Frames(40);
    Shot("options");
    Question("question-end-game", "End current game?", kButtonsYesNo);
    Question("question-save", "Would you like to save the game in progress?", kButtonsYesNo);
    Question("question-overwrite", "Overwrite your current saved game?", kButtonsYesNo);

    for (const char* name : {"Ada", "Grace", "Alan", "Edsger", "Barbara"})
        g_objDataFile.SaveSetting(settings::kPlayers, name, Variant::String(name));
    settings::Save(g_objDataFile, settings::kPlayerIndex, 2);
    f.SetGameState(Players);
    Frames(40);
    Shot("players");
    Question("question-delete-player", "Are you sure you want to delete Grace?", kButtonsYesNo);
    Question("question-select-player", "Please Select a Player.", kButtonsOk);

    f.SetGameState(NewPlayer);
    for (char ch : std::string("Katherine")) f.OnKeyPress(ch);
    Frames(10);
    Shot("new-player");
    Question("question-name-taken", "There is already a player with this name.", kButtonsOk);

    g_strPlayerSection = "Ada";
    g_objDataFile.SaveSetting("Ada", "LevelGroup", Variant::Integer(4));
    f.SetGameState(LevelSelect);
    Frames(40);
    Shot("level-choice");
    Question("question-too-far", "You have not progressed far enough in the game to start at this level.", kButtonsOk);
    Question("question-resume", "Resume Saved Game?", kButtonsYesNoCancel);
    Question("question-delete-saved", "Are you sure you want to delete your saved game?", kButtonsYesNo);
}

TEST_F(ScreenPictures, InformationScreens) {
    f.m_intGameState = LevelComplete;
    g_intLevel = 12;
    f.m_lngLevelPoints = 340;
    Frames(2);
    Shot("level-complete");

    f.m_intGameState = BonusSummary;
    f.m_lngBombsCaught = 31;
    f.m_lngBombsMissed = 4;
    f.m_lngPointsMissed = 80;
    f.m_lngBonusPoints = 620;
    Frames(2);
    Shot("bonus-result");

    f.m_intGameState = Playing;
    f.m_blnPaused = true;
    Frames(2);
    Shot("pause");
    f.m_blnPaused = false;

    f.m_intGameState = GetReady;
    f.m_sprGetReady->Active = true;
    f.m_strLevelCaption = "Catch the red bombs, let the blue ones fall";
    Frames(2);
    Shot("level-caption");
    f.m_sprGetReady->Active = false;

    HighScoreGame game{kModeModern, 12400, 23, "Ada", false};
    HighScore_Check(g_objDataFile, game);
    f.SetGameState(HighScoreList);
    Frames(80);
    Shot("high-scores");

    f.SetGameState(Instructions);
    Frames(70);
    Shot("story");
    f.m_blnShowCredits = true;
    Frames(2);
    Shot("credits");
    f.m_blnShowCredits = false;

    // As the last level leaves it: still playing, the round over, the fireworks a second away.
    f.m_intGameState = Playing;
    f.m_blnShowInstructions = false;
    f.m_blnRoundActive = false;
    f.m_blnShowCongrats = true;
    f.m_lngCongratsTop = 420;
    f.m_lngLastFireworkFrame = f.m_lngFrameNumber;
    f.m_sngFireworkWait = 1;
    Frames(200);
    Shot("congratulations");
}

}  // namespace
}  // namespace quelbrin
