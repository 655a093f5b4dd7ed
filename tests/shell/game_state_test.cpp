/*
 * Drives SetGameState on a headless form and checks what each change does. A change resets the
 * text-screen flags, the pictures and the highlight. Leaving a menu starts its closing zoom and
 * records it as the previous menu. Classic Playing starts a level only when no round is active,
 * the level-end states and GetReady keep m_intLastLevelState and the counters, and GameOver ends
 * the game. A form with no sprites takes changes without a beep.
 */
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

// The fixture builds just the sprites SetGameState switches on and off, plus paddle slots 1 to 3.
// It starts in Classic mode at level 3, windowed.
struct GameStateFixture : ::testing::Test {
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    void SetUp() override {
        auto make = [] { auto s = std::make_unique<cSprite>(); s->Init(nullptr); return s; };
        f.m_objSprites.m_sprPointer = make();
        f.m_objSprites.m_sprHighlight = make();
        f.m_objSprites.m_sprPanel = make();
        f.m_objSprites.m_sprGetReady = make();
        f.m_objSprites.m_sprGameOver = make();
        f.m_objSprites.m_sprClassicBomber = make();
        for (int i = 1; i <= 3; ++i) f.m_session.Paddles().Sprites[static_cast<size_t>(i)] = make();
        g_intMode = kModeClassic;
        f.m_session.Progress().Level = 3;
        g_blnWindowed = true;
    }
};

TEST_F(GameStateFixture, EveryChangeResetsPicturesHighlightAndPanel) {
    f.m_blnShowHighScores = f.m_blnShowInstructions = f.m_blnShowCongrats = true;
    f.m_objSprites.m_sprGetReady->Active = f.m_objSprites.m_sprGameOver->Active = true;
    f.m_objSprites.m_sprHighlight->Active = true;
    f.m_objSprites.m_sprHighlight->FrameCurrent = 5;
    f.m_objSprites.m_sprHighlight->Region_MouseDown = 3;
    f.m_objSprites.m_sprPanel->FrameCurrent = 4;
    // NewPlayer is the target here. The checks cover what any change resets: panel frame back to
    // 2, highlight frame and pressed region to 0, pointer shown.
    f.SetGameState(NewPlayer);
    EXPECT_FALSE(f.m_blnShowHighScores || f.m_blnShowInstructions || f.m_blnShowCongrats);
    EXPECT_FALSE(f.m_objSprites.m_sprGetReady->Active || f.m_objSprites.m_sprGameOver->Active);
    EXPECT_TRUE(f.m_objSprites.m_sprPointer->Active);
    EXPECT_FALSE(f.m_objSprites.m_sprHighlight->Active);
    EXPECT_EQ(f.m_objSprites.m_sprHighlight->FrameCurrent, 0);
    EXPECT_EQ(f.m_objSprites.m_sprHighlight->Region_MouseDown, 0);
    EXPECT_EQ(f.m_objSprites.m_sprPanel->FrameCurrent, 2);
    EXPECT_EQ(f.m_intGameState, NewPlayer);
}

TEST_F(GameStateFixture, LeavingAMenuStartsItsClosingButOtherStatesDoNot) {
    f.SetGameState(MainMenu);
    EXPECT_EQ(f.ScreenOf(MainMenu).ZoomPhase(), 1);
    f.SetGameState(Options);
    // Leaving MainMenu for Options moves MainMenu's zoom phase to 2 while Options enters at 1, and
    // MainMenu becomes the previous menu.
    EXPECT_EQ(f.ScreenOf(MainMenu).ZoomPhase(), 2);
    EXPECT_EQ(f.ScreenOf(Options).ZoomPhase(), 1);
    EXPECT_EQ(f.m_intPrevMenuState, MainMenu);
    f.SetGameState(GetReady);
    // GetReady is not a menu, but leaving Options for it still records Options; only leaving a
    // menu changes the record.
    EXPECT_EQ(f.m_intPrevMenuState, Options);
    f.SetGameState(Playing);
    f.SetGameState(GameOver);
    EXPECT_EQ(f.m_intPrevMenuState, Options);  // leaving non-menu states leaves it alone
}

TEST_F(GameStateFixture, ClassicPlayingStartsALevelOnlyWhenNoneIsActive) {
    f.SetGameState(Playing);
    // Level 3 from the fixture becomes 4, because entering Playing in Classic with no round active
    // starts the next level.
    EXPECT_EQ(f.m_session.Progress().Level, 4);
    EXPECT_TRUE(f.m_blnRoundActive);
    EXPECT_TRUE(f.m_blnGameInProgress);
    EXPECT_TRUE(f.m_blnShowPaddles);
    EXPECT_TRUE(f.m_objSprites.m_sprClassicBomber->Active);
    EXPECT_FALSE(f.m_objSprites.m_sprPointer->Active);

    // Back from the options screen: the level and the paddles are untouched.
    f.SetGameState(Options);
    f.m_blnShowPaddles = false;
    // The round is still active after the visit to Options, so the level stays 4 and the paddle
    // flag cleared by hand is not set again.
    f.SetGameState(Playing);
    EXPECT_EQ(f.m_session.Progress().Level, 4);
    EXPECT_FALSE(f.m_blnShowPaddles);
}

TEST_F(GameStateFixture, LevelEndStatesAndGetReady) {
    g_intMode = kModeModern;
    // All five counters are set to 9 so that a zero sum after GetReady shows each one was cleared.
    f.m_session.Play().m_lngBombsCaught = f.m_session.Play().m_lngBombsMissed = f.m_session.Play().m_lngPointsMissed = f.m_session.Play().m_lngBonusPoints = f.m_session.Play().m_lngLevelPoints = 9;
    f.SetGameState(GetReady);
    EXPECT_EQ(f.m_intLastLevelState, GetReady);
    EXPECT_EQ(f.m_session.Play().m_lngBombsCaught + f.m_session.Play().m_lngBombsMissed + f.m_session.Play().m_lngPointsMissed + f.m_session.Play().m_lngBonusPoints + f.m_session.Play().m_lngLevelPoints, 0);
    EXPECT_TRUE(f.m_objSprites.m_sprGetReady->Active);
    EXPECT_TRUE(f.m_blnShowPaddles);

    // BonusSummary hides the obstacles until the next GetReady shows them again.
    f.SetGameState(BonusSummary);
    EXPECT_TRUE(f.m_blnHideObstacles);
    EXPECT_EQ(f.m_intLastLevelState, GetReady);  // the bonus result leaves it
    f.SetGameState(LevelComplete);
    EXPECT_EQ(f.m_intLastLevelState, LevelComplete);
    f.SetGameState(GetReady);
    EXPECT_FALSE(f.m_blnHideObstacles);
}

TEST_F(GameStateFixture, GameOverEndsTheGame) {
    f.SetGameState(Playing);
    // A pending Classic bomb count of 7 must be cleared to 0 by GameOver.
    f.m_session.Classic().m_intClassicNextBomb = 7;
    f.SetGameState(GameOver);
    EXPECT_FALSE(f.m_blnRoundActive);
    EXPECT_FALSE(f.m_blnGameInProgress);
    EXPECT_FALSE(f.m_blnShowPaddles);
    EXPECT_FALSE(f.m_objSprites.m_sprClassicBomber->Active);
    EXPECT_TRUE(f.m_objSprites.m_sprGameOver->Active);
    EXPECT_EQ(f.m_session.Classic().m_intClassicNextBomb, 0);
}

TEST_F(GameStateFixture, TextScreensStartTheirSlides) {
    f.m_blnShowPaddles = true;
    f.SetGameState(Instructions);
    EXPECT_TRUE(f.m_blnShowInstructions);
    // Instructions start their slide at 420 and high scores at -403. Each text screen turns off
    // the other's flag, and Instructions also hides the paddles.
    EXPECT_EQ(f.scroll_.m_lngInstructionsTop, 420);
    EXPECT_FALSE(f.m_blnShowPaddles);
    EXPECT_FALSE(f.m_session.Paddles().Sprites[2]->Active);
    f.SetGameState(HighScoreList);
    EXPECT_FALSE(f.m_blnShowInstructions);
    EXPECT_TRUE(f.m_blnShowHighScores);
    EXPECT_EQ(f.scroll_.m_lngHighScoresTop, -403);
}

TEST_F(GameStateFixture, WorksBeforeLoadingHasMadeAnySprite) {
    // A second form with no sprites at all goes through Loading, MainMenu and GameOver. The state
    // must still change, and no beep may sound.
    testing::HeadlessGame bare;
    bare.form->SetGameState(Loading);
    bare.form->SetGameState(MainMenu);
    bare.form->SetGameState(GameOver);
    EXPECT_EQ(bare.form->m_intGameState, GameOver);
    EXPECT_EQ(bare.system.beeps, 0);
}

}  // namespace
}  // namespace quelbrin
