// The message box as the one thing that has the player's attention while it waits: it is never opened
// inside another, the keys are its own, and a close or an end request ends it.
#include <gtest/gtest.h>

#include <functional>

#include "support/menu_fixture.h"

namespace quelbrin {
namespace {

struct MessageBoxFixture : testing::MenuFixture {
    void SetUp() override {
        MenuFixture::SetUp();
        g.system.OnPump = nullptr;  // the tests answer the boxes themselves
        f.SetGameState(MainMenu);
    }
    // Runs `step` after every pump while a box is open (with the number of pumps it has been open);
    // a box still open after 100 pumps is answered Yes, so no test waits for ever.
    void WhileOpen(std::function<void(int)> step) {
        pumpsOpen = 0;
        f.AfterYield = [this, step = std::move(step)] {
            if (!f.m_blnMsgBoxOpen) {
                pumpsOpen = 0;
                return;
            }
            ++pumpsOpen;
            step(pumpsOpen);
            if (pumpsOpen > 100 && f.m_intMsgBoxResult == 0) f.m_intMsgBoxResult = kMsgYes;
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
            inner = f.ShowMessageBox("Inner?", c.buttons);
            EXPECT_TRUE(f.m_blnMsgBoxOpen);
            EXPECT_EQ(f.m_strMsgBoxText, "Outer?");
            EXPECT_EQ(f.m_intMsgBoxButtons, kButtonsYesNo);
            EXPECT_EQ(f.m_intMsgBoxResult, 0);
            f.m_intMsgBoxResult = kMsgYes;  // the player answers the first box
        });
        EXPECT_EQ(f.ShowMessageBox("Outer?", kButtonsYesNo), kMsgYes) << c.buttons;
        EXPECT_EQ(inner, c.closedAnswer) << c.buttons;
        EXPECT_FALSE(f.m_blnMsgBoxOpen);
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
        if (pumps == 2) f.m_intMsgBoxResult = kMsgOk;
    });
    driver.Click(NewPlayer, 2);  // OK with an empty name: the box takes the keys on its first pump
    EXPECT_EQ(pumpsOpen, 2);
    EXPECT_EQ(f.m_strNewPlayerName, "");
    EXPECT_EQ(f.m_intGameState, NewPlayer);
    f.OnKeyPress('z');
    EXPECT_EQ(f.m_strNewPlayerName, "z");

    // Escape under a question does not leave the screen below (between levels it would open the
    // options), and the keys that switch the window mode wait too.
    f.SetGameState(LevelComplete);
    const bool windowed = g_blnWindowed;
    g.system.KeyDown(kKeyEscape);
    g.system.KeyDown(kKeyReturn, 4);  // Alt+Enter
    g.system.KeyDown(122);            // F11
    WhileOpen([&](int pumps) {
        if (pumps == 2) f.m_intMsgBoxResult = kMsgNo;
    });
    EXPECT_EQ(f.ShowMessageBox("Would you like to save the game in progress?", kButtonsYesNo), kMsgNo);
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
        EXPECT_EQ(f.ShowMessageBox("Question?", c.buttons), c.answer) << c.buttons;
        EXPECT_EQ(pumpsAfterClose, 1) << "the box ended on the pump that brought the close";
        // The close itself runs once the box has gone, at the main loop's yield.
        EXPECT_TRUE(f.m_blnRunning);
        f.RunPendingClose();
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
        if (pumps == 6) f.m_intMsgBoxResult = kMsgYes;
    });
    EXPECT_EQ(f.ShowMessageBox("End current game?", kButtonsYesNo), kMsgYes);
    f.RunPendingClose();
    EXPECT_TRUE(f.m_blnRunning);
    EXPECT_FALSE(f.m_blnCloseRequested);
}

TEST_F(MessageBoxFixture, AnEndRequestEndsTheBoxAndNoOtherOpens) {
    f.m_blnRunning = true;
    WhileOpen([&](int pumps) {
        if (pumps == 2) g.system.End();
    });
    EXPECT_EQ(f.ShowMessageBox("Resume Saved Game?", kButtonsYesNoCancel), kMsgCancel);
    EXPECT_EQ(pumpsOpen, 3);  // ended on the pump that brought the request
    EXPECT_FALSE(f.m_blnRunning);
    // What the answer leads to asks nothing more: no box opens, not a frame is drawn.
    const uint64_t frames = g.device->FramesPresented(), pumps = static_cast<uint64_t>(g.system.pumps);
    EXPECT_EQ(f.ShowMessageBox("Are you sure you want to delete your saved game?", kButtonsYesNo), kMsgNo);
    EXPECT_EQ(g.device->FramesPresented(), frames);
    EXPECT_EQ(static_cast<uint64_t>(g.system.pumps), pumps);
}

}  // namespace
}  // namespace quelbrin
