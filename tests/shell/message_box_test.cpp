// The message box as the one thing that has the player's attention while it waits: it is never opened
// inside another, the keys are its own, and a close or an end request ends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/menu_fixture.h"
#include "shell/screens/new_player_screen.h"
#include "shell/screens/level_select_screen.h"

namespace quelbrin {
namespace {

struct MessageBoxFixture : testing::MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        g.system.OnPump = nullptr;  // the tests answer the boxes themselves
        f.SetGameState(MainMenu);
    }
    // Runs `step` at the end of every pass while a box is open (with the number of passes it has been
    // open); a box still open after 100 passes is answered Yes, so no test waits for ever.
    void WhileOpen(std::function<void(int)> step) {
        pumpsOpen = 0;
        f.AfterYield = [this, step = std::move(step)] {
            if (!f.messageBox_.IsOpen()) return;
            ++pumpsOpen;
            step(pumpsOpen);
            if (pumpsOpen > 100 && f.messageBox_.Answer() == 0) f.messageBox_.Give(kMsgYes);
        };
    }
    int pumpsOpen = 0;
};

TEST_F(MessageBoxFixture, ABoxNeverOpensInsideAnother) {
    struct Case { int16_t buttons; int16_t closedAnswer; };
    for (Case c : {Case{kButtonsOk, kMsgOk}, Case{kButtonsYesNo, kMsgNo}, Case{kButtonsYesNoCancel, kMsgCancel}}) {
        int16_t inner = -1;
        WhileOpen([&](int pumps) {
            if (pumps != 2) return;
            // Something asks a question while the first one waits: it does not open, and counts as closed.
            f.ShowMessageBox("Inner?", c.buttons, [&](int16_t answer) { inner = answer; });
            EXPECT_EQ(inner, c.closedAnswer) << "answered at once";
            EXPECT_TRUE(f.messageBox_.IsOpen());
            EXPECT_EQ(f.messageBox_.Text(), "Outer?");
            EXPECT_EQ(f.messageBox_.Buttons(), kButtonsYesNo);
            EXPECT_EQ(f.messageBox_.Answer(), 0);
            f.messageBox_.Give(kMsgYes);  // the player answers the first box
        });
        EXPECT_EQ(g.Ask("Outer?", kButtonsYesNo), kMsgYes) << c.buttons;
        EXPECT_EQ(inner, c.closedAnswer) << c.buttons;
        EXPECT_FALSE(f.messageBox_.IsOpen());
    }
}

TEST_F(MessageBoxFixture, KeysReachOnlyTheOpenBox) {
    // Letters typed while "Please enter a name." waits are not added to the name; afterwards they are.
    f.SetGameState(NewPlayer);
    g.system.KeyPress('x');
    g.system.KeyPress('y');
    g.system.KeyDown('Y');
    g.system.KeyDown(kKeyEscape);
    WhileOpen([&](int pumps) {
        if (pumps == 2) f.messageBox_.Give(kMsgOk);
    });
    driver.Click(NewPlayer, 2);  // OK with an empty name: the box takes the keys in its first pass
    EXPECT_EQ(pumpsOpen, 2);
    EXPECT_FALSE(f.messageBox_.IsOpen());
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "");
    EXPECT_EQ(f.m_intGameState, NewPlayer);
    f.OnKeyPress('z');
    EXPECT_EQ(f.screens_.As<NewPlayerScreen>(NewPlayer).Name(), "z");

    // Escape under a question does not leave the screen below (between levels it would open the
    // options), and the keys that switch the window mode wait too.
    f.SetGameState(LevelComplete);
    const bool windowed = g_blnWindowed;
    g.system.KeyDown(kKeyEscape);
    g.system.KeyDown(kKeyReturn, 4);  // Alt+Enter
    g.system.KeyDown(122);            // F11
    WhileOpen([&](int pumps) {
        if (pumps == 2) f.messageBox_.Give(kMsgNo);
    });
    EXPECT_EQ(g.Ask("Would you like to save the game in progress?", kButtonsYesNo), kMsgNo);
    EXPECT_EQ(f.m_intGameState, LevelComplete);
    EXPECT_EQ(g_blnWindowed, windowed);
    // Without a box the same Escape opens the options.
    f.OnKeyDown(kKeyEscape, 0);
    EXPECT_EQ(f.m_intGameState, Options);
}

TEST_F(MessageBoxFixture, AnAcceptedCloseEndsTheBoxAsClosedAndThenCloses) {
    struct Case { int16_t buttons; int16_t answer; };
    for (Case c : {Case{kButtonsOk, kMsgOk}, Case{kButtonsYesNo, kMsgNo}, Case{kButtonsYesNoCancel, kMsgCancel}}) {
        f.m_blnRunning = true;
        f.m_blnClosing = false;
        f.m_blnRoundActive = false;
        int pumpsAfterClose = -1;
        WhileOpen([&](int pumps) {
            if (pumps == 2) g.system.Close();
            if (pumps > 2) pumpsAfterClose = pumps - 2;
        });
        int16_t answer = 0;
        bool runningWhenAnswered = false, openWhenAnswered = true;
        f.ShowMessageBox("Question?", c.buttons, [&](int16_t a) {
            answer = a;
            runningWhenAnswered = f.m_blnRunning;
            openWhenAnswered = f.messageBox_.IsOpen();
        });
        for (int pass = 0; pass < 200 && answer == 0; ++pass) f.MainLoopPass();
        EXPECT_EQ(answer, c.answer) << c.buttons;
        EXPECT_EQ(pumpsAfterClose, 1) << "the box ended in the pass that brought the close";
        // The close itself runs once the box has gone, at the end of that pass.
        EXPECT_FALSE(openWhenAnswered);
        EXPECT_TRUE(runningWhenAnswered);
        EXPECT_FALSE(f.m_blnRunning);
        EXPECT_TRUE(f.m_blnClosing);
    }
}

TEST_F(MessageBoxFixture, ARefusedCloseLeavesTheBoxWaiting) {
    // During a level the close box is refused, also while a question waits (here the level waits
    // under the options screen).
    f.SetGameState(Options);
    f.m_blnRunning = true;
    f.m_blnRoundActive = true;
    f.m_blnSuspended = true;
    WhileOpen([&](int pumps) {
        if (pumps == 2) g.system.Close();
        if (pumps == 6) f.messageBox_.Give(kMsgYes);
    });
    EXPECT_EQ(g.Ask("End current game?", kButtonsYesNo), kMsgYes);
    EXPECT_EQ(pumpsOpen, 6);
    f.RunPendingClose();
    EXPECT_TRUE(f.m_blnRunning);
    EXPECT_FALSE(f.m_blnCloseRequested);
}

TEST_F(MessageBoxFixture, AnEndRequestEndsTheBoxAndNoOtherOpens) {
    f.m_blnRunning = true;
    WhileOpen([&](int pumps) {
        if (pumps == 2) g.system.End();
    });
    EXPECT_EQ(g.Ask("Resume Saved Game?", kButtonsYesNoCancel), kMsgCancel);
    EXPECT_EQ(pumpsOpen, 3);  // ended in the pass that brought the request
    EXPECT_FALSE(f.m_blnRunning);
    // What the answer leads to asks nothing more: no box opens, not a frame is drawn.
    const uint64_t frames = g.device->FramesPresented(), pumps = static_cast<uint64_t>(g.system.pumps);
    EXPECT_EQ(g.Ask("Are you sure you want to delete your saved game?", kButtonsYesNo), kMsgNo);
    EXPECT_FALSE(f.messageBox_.IsOpen());
    EXPECT_EQ(g.device->FramesPresented(), frames);
    EXPECT_EQ(static_cast<uint64_t>(g.system.pumps), pumps);
}


// While a box waits a pass still draws when a frame is due (frames shown, frame rate, music), but the
// demo's clock stands still and no bomb drops; once it is answered the passes are whole again.
TEST_F(MessageBoxFixture, UnderABoxAPassDrawsButRunsNoDropTimersAndNoFrameNumber) {
    const int16_t mode = g_intMode;
    g_intMode = kModeClassic;  // the Classic drop timer runs in every state
    f.m_session.Classic().m_dblClassicDropMs = 0;
    f.m_session.Classic().m_blnClassicDropDue = false;
    int16_t answer = 0;
    f.ShowMessageBox("Question?", kButtonsOk, [&](int16_t a) { answer = a; });
    const uint64_t presented = g.device->FramesPresented();
    const int32_t frameNumber = f.m_lngFrameNumber, shown = f.m_lngFramesShown;
    g.RunFrames(3);
    EXPECT_EQ(g.device->FramesPresented(), presented + 3);
    EXPECT_EQ(f.m_lngFramesShown, shown + 3);
    EXPECT_EQ(f.m_lngFrameNumber, frameNumber);
    EXPECT_FALSE(f.m_session.Classic().m_blnClassicDropDue);
    f.messageBox_.Give(kMsgOk);
    g.RunFrames(1);
    EXPECT_EQ(answer, kMsgOk);
    EXPECT_EQ(f.m_lngFrameNumber, frameNumber + 1);
    EXPECT_TRUE(f.m_session.Classic().m_blnClassicDropDue);
    g_intMode = mode;
}

// A question asked by the pass itself (here the damaged level file, told at the main menu) is drawn
// by that same pass, over the menu.
TEST_F(MessageBoxFixture, ABoxOpenedInsideAPassIsDrawnInThatPass) {
    g.device->SetRecording(true);
    g.RunFrames(1);
    const size_t plain = g.device->Records().size();
    f.m_strLevelFileProblem = "Levels.dat holds no levels.";
    g.device->ClearRecords();
    const uint64_t presented = g.device->FramesPresented();
    g.RunFrames(1);
    g.device->SetRecording(false);
    EXPECT_EQ(g.device->FramesPresented(), presented + 1);
    ASSERT_TRUE(f.messageBox_.IsOpen());
    EXPECT_EQ(f.messageBox_.Text(), "Levels.dat holds no levels.");
    EXPECT_GT(g.device->Records().size(), plain) << "the box is drawn over the menu";
}

// Every question of the menus, answered: what the answer leads to runs once the box has gone.
TEST_F(MessageBoxFixture, EveryMenuQuestionLeadsToItsAnswersEffect) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int16_t screen;
        int region;
        testing::Replies replies;
        std::vector<std::string> asked;
        std::function<bool()> effect;
    };
    g.system.OnPump = nullptr;
    testing::ScreenDriver answering(g);  // answers from the script in the passes after the click
    const Case cases[] = {
        {"no player marked", [&] { f.SetGameState(Players); f.m_objSprites.m_sprPanel->Region_MouseDown = 0; }, Players, 12,
         {kMsgOk}, {"Please Select a Player."}, [&] { return f.m_intGameState == Players; }},
        {"delete a player, Yes", [&] { StorePlayers({"Ann", "Bob"}); f.SetGameState(Players); }, Players, 7,
         {kMsgYes}, {"Are you sure you want to delete Bob?"}, [&] { return ListedPlayers() == std::vector<std::string>{"Ann"}; }},
        {"delete a player, No", [&] { StorePlayers({"Ann", "Bob"}); f.SetGameState(Players); }, Players, 7,
         {kMsgNo}, {"Are you sure you want to delete Bob?"}, [&] { return ListedPlayers().size() == 2; }},
        {"no name", [&] { f.SetGameState(NewPlayer); f.screens_.As<NewPlayerScreen>(NewPlayer).Name().clear(); }, NewPlayer, 2,
         {kMsgOk}, {"Please enter a name."}, [&] { return f.m_intGameState == NewPlayer; }},
        {"a name taken", [&] { StorePlayers({"Ann"}); f.SetGameState(NewPlayer); f.screens_.As<NewPlayerScreen>(NewPlayer).Name() = "Ann"; },
         NewPlayer, 2, {kMsgOk}, {"There is already a player with this name."},
         [&] { return f.m_intGameState == NewPlayer && f.screens_.As<NewPlayerScreen>(NewPlayer).Name().empty(); }},
        {"no level group", [&] { f.SetGameState(LevelSelect); f.m_objSprites.m_sprPanel->Active = false; },
         LevelSelect, 11, {kMsgOk}, {"Please Select a starting level."}, [&] { return f.m_intGameState == LevelSelect; }},
        {"a group not reached", [&] { f.SetGameState(LevelSelect); f.screens_.As<LevelSelectScreen>(LevelSelect).MarkLevelGroup(9); }, LevelSelect, 11, {kMsgOk},
         {"You have not progressed far enough in the game to start at this level."},
         [&] { return f.m_intGameState == LevelSelect; }},
        {"end the game, Yes", [&] { f.SetGameState(Options); f.m_blnGameInProgress = true; }, Options, 1, {kMsgYes},
         {"End current game?"}, [&] { return f.m_intGameState == MainMenu && !f.m_blnGameInProgress; }},
        {"end the game, No", [&] { f.SetGameState(Options); f.m_blnGameInProgress = true; }, Options, 1, {kMsgNo},
         {"End current game?"}, [&] { return f.m_intGameState == Options && f.m_blnGameInProgress; }},
        {"end the game for Classic", [&] { g_intMode = kModeModern; f.SetGameState(Options); f.m_blnGameInProgress = true; },
         Options, 2, {kMsgYes}, {"End current game?"}, [&] { return g_intMode == kModeClassic && !f.m_blnGameInProgress; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : ListedPlayers()) g_objDataFile.DeleteSetting(settings::kPlayers, name);
        g_strPlayerSection.clear();
        g_intMode = kModeModern;
        f.m_blnGameInProgress = false;
        c.setUp();
        answering.asked.clear();
        answering.Answer(c.replies);
        answering.Click(c.screen, c.region);
        EXPECT_FALSE(f.messageBox_.IsOpen());
        EXPECT_EQ(answering.asked, c.asked);
        EXPECT_TRUE(c.effect());
    }
    f.m_blnGameInProgress = false;
    g_intMode = kModeModern;
}

}  // namespace
}  // namespace quelbrin
