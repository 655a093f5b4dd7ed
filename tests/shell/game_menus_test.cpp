// The options screen's buttons, the level choice, and the saved-game questions.
#include <gtest/gtest.h>

#include "support/menu_fixture.h"
#include "shell/screens/level_select_screen.h"

namespace quelbrin {
namespace {

using GameMenus = testing::MenuFixture;
using StringList = std::vector<std::string>;

// Each text is compared word for word with what the driver records, and a case's list gives the
// order in which the boxes open.
const std::string kEnd = "End current game?";
const std::string kSave = "Would you like to save the game in progress?";
const std::string kOverwrite = "Overwrite your current saved game?";
const std::string kResume = "Resume Saved Game?";
const std::string kDeleteSaved = "Are you sure you want to delete your saved game?";

// In the cases, button 2 picks Classic, 3 picks Modern, 1 goes to the main menu and 7 is play.
// Changing mode or leaving while a game runs first needs Yes to the end question. The save
// question follows only where the game was Modern and suspended.
TEST_F(GameMenus, OptionsButtonsActByModeAndGameInProgress) {
    struct Case {
        const char* what;
        int16_t mode;
        bool inProgress, suspended;
        std::string player;
        int button;
        testing::Replies replies;
        StringList asked;
        int16_t state;
        int16_t modeAfter;
    };
    // Play's target follows the flags. A suspended game goes back to Playing, and a running one
    // that was not suspended goes to m_intLastLevelState. With no player it goes to Players,
    // Classic goes to GetReady, and Modern with no saved game goes to LevelSelect.
    const Case cases[] = {
        {"Classic, no game", kModeModern, false, false, "", 2, {}, {}, Options, kModeClassic},
        {"Classic again", kModeClassic, false, false, "", 2, {}, {}, Options, kModeClassic},
        {"Classic ends a Modern game after the save question", kModeModern, true, true, "Ann", 2, {kMsgYes, kMsgNo},
         {kEnd, kSave}, Options, kModeClassic},
        {"Classic refused", kModeModern, true, true, "Ann", 2, {kMsgNo}, {kEnd}, Options, kModeModern},
        {"Modern ends a Classic game without a save question", kModeClassic, true, false, "Ann", 3, {kMsgYes},
         {kEnd}, Options, kModeModern},
        {"Modern, no game", kModeClassic, false, false, "", 3, {}, {}, Options, kModeModern},
        {"main menu, no game", kModeModern, false, false, "", 1, {}, {}, MainMenu, kModeModern},
        {"main menu ends the game", kModeModern, true, true, "Ann", 1, {kMsgYes, kMsgYes}, {kEnd, kSave}, MainMenu,
         kModeModern},
        {"main menu refused", kModeModern, true, true, "Ann", 1, {kMsgNo}, {kEnd}, Options, kModeModern},
        {"play goes back into the left level", kModeModern, true, true, "Ann", 7, {}, {}, Playing, kModeModern},
        {"play after a level box", kModeModern, true, false, "Ann", 7, {}, {}, GetReady, kModeModern},
        {"play without a player", kModeModern, false, false, "", 7, {}, {}, Players, kModeModern},
        {"play Classic", kModeClassic, false, false, "Ann", 7, {}, {}, GetReady, kModeClassic},
        {"play Modern without a saved game", kModeModern, false, false, "Ann", 7, {}, {}, LevelSelect, kModeModern},
    };
    for (const Case& c : cases) {
        f.KillMouse();  // play takes the mouse; the next case clicks with the window's pointer
        // The mode is set both in the global and in the stored settings. That way the stored Mode
        // check also holds in the refused cases, where nothing rewrites it.
        g_intMode = c.mode;
        settings::Save(g_objDataFile, settings::kMode, c.mode);
        g_strPlayerSection = c.player;
        f.SetGameState(Options);
        f.m_blnGameInProgress = c.inProgress;
        f.m_blnSuspended = c.suspended;
        // GetReady is where play returns in the case with a game running but not suspended.
        f.m_intLastLevelState = GetReady;
        // Level 3 is the figure a Yes to the save question stores, checked below as "3".
        f.m_session.Progress().Level = 3;
        // Every question the click raises is collected in asked. It is emptied first so one case's
        // questions don't carry into the next, and the queued replies are given in order.
        driver.asked.clear();
        driver.Answer(c.replies);
        driver.Click(Options, c.button);
        EXPECT_EQ(driver.asked, c.asked) << c.what;
        EXPECT_EQ(f.m_intGameState, c.state) << c.what;
        EXPECT_EQ(g_intMode, c.modeAfter) << c.what;
        // The stored Mode must match the mode after the click. In the refused case it is still the
        // Modern value written above.
        EXPECT_EQ(Stored(settings::kOptions, "Mode"), std::to_string(c.modeAfter)) << c.what;
        // Leaving the options screen clears the suspended flag; the cases that stay on Options
        // don't check it.
        if (c.state != Options) {
            EXPECT_FALSE(f.m_blnSuspended) << c.what;
        }
        // When the save question came second, its reply decides the stored level. Yes writes the 3
        // set above, and No leaves the key empty, as in the Classic case answered No.
        if (c.asked.size() > 1 && c.asked[1] == kSave) {
            EXPECT_EQ(Stored(c.player, "SavedGameLevel"), c.replies[1] == kMsgYes ? "3" : "") << c.what;
        }
        // The game flag and Ann's section are reset so the next case begins with no game and no
        // saved level.
        f.m_blnGameInProgress = false;
        g_objDataFile.DeleteSection("Ann");
    }
}

// Region 6 of the options screen clears the windowed flag and stores "False" under Windowed. The
// mouse and the global flag are put back afterwards so the global is windowed again.
TEST_F(GameMenus, WindowedBoxSwitchesToFullScreen) {
    f.SetGameState(Options);
    driver.Click(Options, 6);
    EXPECT_FALSE(g_blnWindowed);
    EXPECT_EQ(Stored(settings::kOptions, "Windowed"), "False");
    f.KillMouse();
    g_blnWindowed = true;
}

// The expected levels fit first level = 5 × (group − 1) + 1, so group 3 starts at 11 and group 10
// at 46. A group above the player's stored one, or group 2 with none stored, gets the too-far
// message and stays on LevelSelect.
TEST_F(GameMenus, LevelChoiceStartsAtTheMarkedGroupWithinThePlayersProgress) {
    struct Case {
        int levelGroup;  // stored for the player (0: none)
        int group;       // the group clicked (0: none, -1: the marker taken away)
        StringList asked;
        int16_t state, level, levelGroup_;
    };
    const std::string kTooFar = "You have not progressed far enough in the game to start at this level.";
    const Case cases[] = {
        {3, 3, {}, GetReady, 11, 3},
        {3, 1, {}, GetReady, 1, 1},
        {0, 0, {}, GetReady, 1, 1},        // the marker starts on the player's group
        {10, 10, {}, GetReady, 46, 10},
        {3, 4, {kTooFar}, LevelSelect, 0, 0},
        {0, 2, {kTooFar}, LevelSelect, 0, 0},
        {3, -1, {"Please Select a starting level."}, LevelSelect, 0, 0},
    };
    for (const Case& c : cases) {
        // Ann's section is cleared each round so a LevelGroup from an earlier case can't widen her
        // progress.
        g_objDataFile.DeleteSection("Ann");
        g_strPlayerSection = "Ann";
        if (c.levelGroup) g_objDataFile.SaveSetting("Ann", "LevelGroup", Variant::Integer(static_cast<int16_t>(c.levelGroup)));
        // Level and group start at zero and StartScore at 77. A successful start must then set
        // StartLevel and LevelGroup and bring StartScore to 0.
        f.m_session.Progress().Level = 0;
        f.m_session.Progress().LevelGroup = 0;
        f.m_session.Progress().StartScore = 77;
        f.SetGameState(LevelSelect);
        // A positive group is clicked to move the marker; zero leaves the marker where the screen
        // put it on entry.
        if (c.group > 0) driver.Click(LevelSelect, c.group);
        // With the panel sprite inactive no group is marked, and Start answers with the select
        // message.
        if (c.group < 0) f.m_objSprites.m_sprPanel->Active = false;
        driver.asked.clear();
        // One Ok is queued for the message the refused cases raise; the accepted cases raise none.
        driver.Answer({kMsgOk});
        // Region 11 is Start; region 12, clicked after the loop, returns to Players.
        driver.Click(LevelSelect, 11);
        EXPECT_EQ(driver.asked, c.asked) << c.group;
        EXPECT_EQ(f.m_intGameState, c.state) << c.group;
        EXPECT_EQ(f.m_session.Progress().Level, c.level) << c.group;
        if (c.state == GetReady) {
            EXPECT_EQ(f.m_session.Progress().StartLevel, c.level);
            EXPECT_EQ(f.m_session.Progress().LevelGroup, c.levelGroup_);
            EXPECT_EQ(f.m_session.Progress().StartScore, 0);
        }
    }
    f.SetGameState(LevelSelect);
    driver.Click(LevelSelect, 12);
    EXPECT_EQ(f.m_intGameState, Players);
}

// A draw record counts as a mark for a group when its left edge is one pixel right of the group's
// button and its vertical middle equals the button's. With reached at 4, the marks must fall on
// groups 5 to 10 in that order; at 10 there are none.
TEST_F(GameMenus, LockMarksStandBesideTheGroupsAboveThePlayersProgress) {
    // With recording on, the device keeps each draw call for reading back. Clearing before each
    // pass leaves only that pass's marks.
    g.device->SetRecording(true);
    for (int reached : {1, 4, 9, 10}) {
        f.screens_.As<LevelSelectScreen>(LevelSelect).MaxLevelGroup() = static_cast<int16_t>(reached);
        g.device->ClearRecords();
        f.screens_.As<LevelSelectScreen>(LevelSelect).DrawLockMarks();
        std::vector<int> locked;
        for (const DrawRecord& r : g.device->Records()) {
            // Just right of the group's button, on its middle line, so that the label stays clear.
            const float left = r.vertices[1].x, cy = (r.vertices[1].y + r.vertices[2].y) / 2;
            for (int group = 1; group <= 10; ++group) {
                const Rect& rect = f.RegionRect(LevelSelect, group);
                // The floats are compared exactly, so a mark must sit on those positions, not
                // merely near them.
                if (left == static_cast<float>(rect.right + 1) && cy == (rect.top + rect.bottom) / 2.0f)
                    locked.push_back(group);
            }
        }
        std::vector<int> expected;
        for (int group = reached + 1; group <= 10; ++group) expected.push_back(group);
        EXPECT_EQ(locked, expected) << reached;
    }
}

// No save is offered with no game, in Classic, in a demo or without a player. A suspended game
// saves its level with the level-start score. After a completed level the next level is saved with
// the current score, except at level 50, which saves 50. GetReady saves the current level and
// score.
TEST_F(GameMenus, SaveGamePromptStoresTheLevelToComeBackTo) {
    struct Case {
        const char* what;
        int16_t mode;
        bool inProgress, demo, suspended;
        std::string player;
        int16_t lastState, level;
        std::string savedBefore;
        testing::Replies replies;
        StringList asked;
        std::string savedLevel, savedScore;
    };
    const Case cases[] = {
        {"no game", kModeModern, false, false, false, "Ann", GetReady, 7, "", {}, {}, "", ""},
        {"Classic", kModeClassic, true, false, false, "Ann", GetReady, 7, "", {}, {}, "", ""},
        {"demo", kModeModern, true, true, false, "Ann", GetReady, 7, "", {}, {}, "", ""},
        {"no player", kModeModern, true, false, false, "", GetReady, 7, "", {}, {}, "", ""},
        {"left with Escape", kModeModern, true, false, true, "Ann", GetReady, 7, "", {kMsgYes}, {kSave}, "7", "1000"},
        {"after a completed level", kModeModern, true, false, false, "Ann", LevelComplete, 12, "", {kMsgYes}, {kSave},
         "13", "1500"},
        {"after the last level", kModeModern, true, false, false, "Ann", LevelComplete, 50, "", {kMsgYes}, {kSave},
         "50", "1500"},
        {"at get ready", kModeModern, true, false, false, "Ann", GetReady, 12, "", {kMsgYes}, {kSave}, "12", "1500"},
        {"declined", kModeModern, true, false, false, "Ann", GetReady, 12, "", {kMsgNo}, {kSave}, "", ""},
        {"overwrite", kModeModern, true, false, false, "Ann", GetReady, 12, "4", {kMsgYes, kMsgYes},
         {kSave, kOverwrite}, "12", "1500"},
        {"keep the old save", kModeModern, true, false, false, "Ann", GetReady, 12, "4", {kMsgYes, kMsgNo},
         {kSave, kOverwrite}, "4", ""},
    };
    for (const Case& c : cases) {
        g_objDataFile.DeleteSection("Ann");
        // An earlier save for Ann brings the overwrite question after Yes. No to it keeps the old
        // level and writes no score.
        if (!c.savedBefore.empty()) g_objDataFile.SaveSetting("Ann", "SavedGameLevel", Variant::Long(std::stoi(c.savedBefore)));
        g_intMode = c.mode;
        g_strPlayerSection = c.player;
        f.m_blnGameInProgress = c.inProgress;
        f.m_blnDemo = c.demo;
        f.m_blnSuspended = c.suspended;
        f.m_intLastLevelState = c.lastState;
        f.m_session.Progress().Level = c.level;
        // Score 1500 and level-start score 1000 differ so the stored score shows which was taken:
        // 1000 appears only in the suspended case.
        f.m_session.Progress().Score = 1500;
        f.m_session.Play().m_lngLevelStartScore = 1000;
        driver.asked.clear();
        driver.Answer(c.replies);
        f.SaveGamePrompt();
        driver.AnswerBoxes();
        EXPECT_EQ(driver.asked, c.asked) << c.what;
        EXPECT_EQ(Stored("Ann", "SavedGameLevel"), c.savedLevel) << c.what;
        EXPECT_EQ(Stored("Ann", "SavedGameScore"), c.savedScore) << c.what;
        // A stored score ends the game in progress; every other case leaves the in-progress flag
        // as it was.
        EXPECT_EQ(f.m_blnGameInProgress, c.inProgress && c.savedScore.empty()) << c.what;
    }
    f.m_blnDemo = false;
}

// Cancel to the resume question opens the delete question. Yes there deletes the save and stays on
// LevelSelect, while No asks to resume again. The questions go round until the resume question
// gets Yes or No.
TEST_F(GameMenus, ResumeAsksUntilTheSavedGameIsResumedKeptOrDeleted) {
    struct Case {
        const char* what;
        std::string saved;  // empty: no saved game
        testing::Replies replies;
        StringList asked;
        int16_t state, level;
        int32_t score;
        bool savedAfter;
    };
    const Case cases[] = {
        {"no saved game", "", {}, {}, LevelSelect, 0, 0, false},
        {"resumed", "13", {kMsgYes}, {kResume}, GetReady, 13, 4000, true},
        {"not now", "13", {kMsgNo}, {kResume}, LevelSelect, 0, 0, true},
        {"deleted", "13", {kMsgCancel, kMsgYes}, {kResume, kDeleteSaved}, LevelSelect, 0, 0, false},
        {"asked again", "13", {kMsgCancel, kMsgNo, kMsgYes}, {kResume, kDeleteSaved, kResume}, GetReady, 13, 4000,
         true},
    };
    for (const Case& c : cases) {
        g_objDataFile.DeleteSection("Ann");
        g_strPlayerSection = "Ann";
        if (!c.saved.empty()) {
            g_objDataFile.SaveSetting("Ann", "SavedGameLevel", Variant::Long(std::stoi(c.saved)));
            // Score 4000 is stored beside the level; a resume must load it as both Score and
            // StartScore.
            g_objDataFile.SaveSetting("Ann", "SavedGameScore", Variant::Long(4000));
        }
        f.m_session.Progress().Level = 0;
        f.m_session.Progress().Score = 0;
        f.SetGameState(Players);
        driver.asked.clear();
        driver.Answer(c.replies);
        f.ResumeSavedGame();
        driver.AnswerBoxes();
        EXPECT_EQ(driver.asked, c.asked) << c.what;
        EXPECT_EQ(f.m_intGameState, c.state) << c.what;
        EXPECT_EQ(f.m_session.Progress().Level, c.level) << c.what;
        EXPECT_EQ(f.m_session.Progress().Score, c.score) << c.what;
        if (c.state == GetReady) {
            EXPECT_EQ(f.m_session.Progress().StartLevel, c.level);
            EXPECT_EQ(f.m_session.Progress().StartScore, c.score);
            // Level 13 falls in group 3, matching the five-levels-per-group split of the level
            // choice cases (11 to 15).
            EXPECT_EQ(f.m_session.Progress().LevelGroup, 3);
        }
        // The save survives a resume and a No; only Yes to the delete question removes it.
        EXPECT_EQ(Stored("Ann", "SavedGameLevel") == c.saved && !c.saved.empty(), c.savedAfter) << c.what;
    }
}

}  // namespace
}  // namespace quelbrin
