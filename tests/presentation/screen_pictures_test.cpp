// Headless pictures of every menu and information screen with the game's own art, written to the
// test output folder to be looked at (the documentation keeps copies). The screens that tell a player
// where they stand, the level zoom and the font are also compared with reference pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "core/random.h"
#include "persistence/high_scores.h"
#include "presentation/textures.h"
#include "shell/game_summary.h"
#include "support/menu_fixture.h"
#include "support/contrast.h"
#include "support/reference_picture.h"
#include "presentation/info_text.h"
#include "shell/screens/story_screen.h"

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
        g_blnWindowed = true;
        g_intMode = kModeModern;
        for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
        f.screens_.BuildRegions();
        f.m_intBackground = 1;
        f.InitBackGround(1);
        f.CreateBackgroundScenery();
        f.BeginMainLoop();
    }
    void TearDown() override {
        g_intMode = kModeModern;
        f.m_session.Progress().Level = 0;
        f.m_session.Progress().Score = 0;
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
    // The shot just taken against its reference picture.
    void Compare(const std::string& name) {
        const std::string shot = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/screens/" + name + ".png";
        EXPECT_TRUE(test::MatchesReference(shot, "screen_" + name));
    }
    // A message box over the current screen, as ShowMessageBox draws it while it waits.
    void Question(const std::string& name, const std::string& text, int16_t buttons,
                  std::vector<SummaryLine> summary = {}) {
        f.messageBox_.Open(text, buttons, {}, std::move(summary));
        const int yes = buttons == kButtonsOk ? 1 : buttons == kButtonsYesNo ? 2 : 5;
        const Rect& r = f.RegionRect(ScreenRegistry::kMessageBoxSlot, yes);
        f.OnMouseMove(0, 0, static_cast<float>(r.left + 10), static_cast<float>(r.top + 10));
        Frames(2);
        Shot(name);
        f.messageBox_.Finish();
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
    Compare("players");
    Question("question-delete-player", "Are you sure you want to delete Grace?", kButtonsYesNo);
    Question("question-select-player", "Please Select a Player.", kButtonsOk);
    // With three players the two empty rows show no delete box.
    g_objDataFile.DeleteSetting(settings::kPlayers, "Edsger");
    g_objDataFile.DeleteSetting(settings::kPlayers, "Barbara");
    Frames(2);
    Shot("players-three");
    Compare("players-three");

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
    Compare("level-choice");
    Question("question-too-far", "You have not progressed far enough in the game to start at this level.", kButtonsOk);
    Question("question-resume", "Resume Saved Game?", kButtonsYesNoCancel);
    Question("question-delete-saved", "Are you sure you want to delete your saved game?", kButtonsYesNo);
}

TEST_F(ScreenPictures, InformationScreens) {
    f.m_intGameState = LevelComplete;
    f.m_session.Progress().Level = 12;
    f.m_session.Play().m_lngLevelPoints = 340;
    f.m_session.Play().m_levelFigures = {24, 6, 1};
    Frames(2);
    Shot("level-complete");
    Compare("level-complete");
    {
        // The call to action and the figures read on the box as it is drawn over the scene: the box's
        // colour is measured in its empty left margin.
        auto shot = test::reference_detail::LoadArgb(std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/screens/level-complete.png");
        ASSERT_TRUE(shot);
        const uint32_t box = test::MeanColor(shot.get(), 176, 150, 200, 296);
        const double action = test::ContrastRatio(info::kAction, box), figure = test::ContrastRatio(info::kFigure, box);
        const double oldBlue = test::ContrastRatio(info::kBlue, box);
        std::printf("box %06X: call to action %.1f:1, figures %.1f:1 (the old blue %.1f:1)\n", box, action, figure,
                    oldBlue);
        EXPECT_GE(action, 4.5);
        EXPECT_GE(figure, 4.5);
    }

    f.m_intGameState = BonusSummary;
    f.m_session.Play().m_lngBombsCaught = 31;
    f.m_session.Play().m_lngBombsMissed = 4;
    f.m_session.Play().m_lngPointsMissed = 80;
    f.m_session.Play().m_lngBonusPoints = 620;
    Frames(2);
    Shot("bonus-result");
    Compare("bonus-result");

    f.m_intGameState = Playing;
    f.m_blnPaused = true;
    Frames(2);
    Shot("pause");
    f.m_blnPaused = false;

    f.m_intGameState = GetReady;
    f.m_objSprites.m_sprGetReady->Active = true;
    f.m_session.Play().m_strLevelCaption = "Catch the red bombs, let the blue ones fall";
    Frames(2);
    Shot("level-caption");
    f.m_objSprites.m_sprGetReady->Active = false;

    HighScoreGame game{kModeModern, 12400, 23, "Ada", false};
    HighScore_Check(g_objDataFile, game);
    f.SetGameState(HighScoreList);
    Frames(80);
    Shot("high-scores");

    f.SetGameState(Instructions);
    Frames(70);
    Shot("story");
    Compare("story");
    f.screens_.As<StoryScreen>(Instructions).ShowCredits() = true;
    Frames(2);
    Shot("credits");
    f.screens_.As<StoryScreen>(Instructions).ShowCredits() = false;

    // As the last level leaves it: still playing, the round over, the fireworks a second away.
    f.m_intGameState = Playing;
    f.m_blnShowInstructions = false;
    f.m_blnRoundActive = false;
    f.m_blnShowCongrats = true;
    f.scroll_.m_lngCongratsTop = 420;
    f.scroll_.m_lngLastFireworkFrame = f.m_lngFrameNumber;
    f.scroll_.m_sngFireworkWait = 1;
    Frames(200);
    Shot("congratulations");
}

// The play-again question over the game-over picture, with the summary of the game: once for a score
// that enters the all-time table, once for one that does not.
TEST_F(ScreenPictures, GameOverSummaries) {
    struct Case { const char* name; int32_t score; int16_t level; };
    const Case cases[] = {{"game-over-high-score", 142300, 8}, {"game-over", 4200, 3}};
    g_strPlayerSection = "Ada";
    g_intMode = kModeClassic;
    for (const Case& c : cases) {
        g_blnScoreRecorded = false;
        f.m_session.Progress().Score = c.score;
        f.m_session.Progress().Level = c.level;
        f.SetGameState(GameOver);
        Question(c.name, "", kButtonsYesNo, GameOverSummary(f.CurrentGameOverFigures()));
        Compare(c.name);
    }
    g_blnScoreRecorded = false;
}

// The level number zooming in at its largest: smooth, and clipped to the playfield above the score panel.
TEST_F(ScreenPictures, LevelZoomAtItsLargest) {
    g_intMode = kModeClassic;
    f.m_session.Progress().Level = 6;
    f.m_intGameState = Playing;
    f.m_objScorePanel.m_blnZoomIn = true;
    f.m_objScorePanel.m_intZoomSize = 776;  // the next step draws it 800 pixels high
    Frames(1);
    Shot("level-zoom");
    Compare("level-zoom");
    f.m_objScorePanel.m_blnZoomIn = false;
}

// Every glyph of the font at twice its size in its 16 x 16 cell, and lines with the narrow glyphs
// (quotes, colon, apostrophe) at their own size.
TEST_F(ScreenPictures, FontContactSheet) {
    f.m_intGameState = Playing;
    Frames(1);
    f.m_objSprites.m_sprPanel->Clip = false;  // a plain dark ground over the whole scene, score panel included
    f.DrawTextPanel(0, 0, 640, 480);
    f.DrawTextPanel(0, 0, 640, 480);
    f.m_objSprites.m_sprPanel->Clip = true;
    cSprite& font = *f.m_objText.m_sprFont;
    font.Clip = false;  // the sheet uses the whole scene, not only the playfield
    for (int glyph = 0; glyph < 224; ++glyph) {
        font.Width = font.Height = 32;
        font.LocationX = static_cast<float>(64 + (glyph % 16) * 32);
        font.LocationY = static_cast<float>(1 + (glyph / 16) * 32);
        font.FrameCurrent = static_cast<float>(glyph);
        font.Color = 0xFFFFFF;
        font.SetVertexes();
        font.Render();
    }
    font.Width = font.Height = 16;
    f.DrawString("You'll  Hit \"P\"  Hit 'P'  Time: 12:30;  \"Quoted\"  I J `", 320, 458, 2, 0xFFFF00);
    font.Clip = true;
    Shot("font");
    Compare("font");
}

}  // namespace
}  // namespace quelbrin
