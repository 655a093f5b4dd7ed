// What a click on the main menu's buttons and on the message box's buttons does.
#include <gtest/gtest.h>

#include "core/game_globals.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

// Every test starts windowed in Classic mode, with the menu and message-box sprites placed at
// fixed points, so the clickable regions come out the same in every test.
struct MenuReleaseFixture : ::testing::Test {
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    void SetUp() override {
        g_blnWindowed = true;
        g_intMode = kModeClassic;
        auto make = [](float x, float y) { return testing::MakeSheetSprite(x, y, 256, 256); };
        f.m_objSprites.m_sprPointer = make(0, 0);
        f.m_objSprites.m_sprHighlight = make(0, 0);
        f.m_objSprites.m_sprPanel = make(0, 0);
        f.m_objSprites.m_sprMenuStartup = make(189, 88);
        f.m_objSprites.m_sprMessageBox = make(189, 152);
        f.screens_.BuildRegions();
    }
    void ClickRegion(int screen, int n) {
        const Rect& r = f.RegionRect(screen, n);
        // Clicks the centre of the region's rectangle; a rectangle from 100 to 140 across gives x
        // = 120.
        const float x = static_cast<float>(r.left + r.right) / 2, y = static_cast<float>(r.top + r.bottom) / 2;
        // The move comes first so the pointer is over the region when the press and the release
        // arrive.
        f.OnMouseMove(0, 0, x, y);
        f.OnMouseDown(kButtonLeft, 0, x, y);
        f.OnMouseUp(kButtonLeft, 0, x, y);
    }
};

TEST_F(MenuReleaseFixture, MainMenuButtonsLeadToTheirScreens) {
    struct Case { int button; int16_t state; };
    for (Case c : {Case{1, Players}, Case{2, Options}, Case{4, Instructions}, Case{5, HighScoreList}}) {
        f.SetGameState(MainMenu);
        ClickRegion(MainMenu, c.button);
        EXPECT_EQ(f.m_intGameState, c.state) << "button " << c.button;
    }
}

TEST_F(MenuReleaseFixture, ExitActsOnTheReleaseAlone) {
    f.SetGameState(MainMenu);
    f.m_blnRunning = true;
    // Region 6 is the main menu's exit and region 1 its play button.
    const Rect& exit = f.RegionRect(MainMenu, 6);
    const Rect& play = f.RegionRect(MainMenu, 1);
    // The press lands inside the play button, 2 pixels in from its corner, and the release inside
    // exit, so only the release is on exit.
    f.OnMouseMove(0, 0, static_cast<float>(play.left + 2), static_cast<float>(play.top + 2));
    f.OnMouseDown(kButtonLeft, 0, static_cast<float>(play.left + 2), static_cast<float>(play.top + 2));
    f.OnMouseMove(0, 0, static_cast<float>(exit.left + 2), static_cast<float>(exit.top + 2));
    f.OnMouseUp(kButtonLeft, 0, static_cast<float>(exit.left + 2), static_cast<float>(exit.top + 2));
    EXPECT_FALSE(f.m_blnRunning);
}

TEST_F(MenuReleaseFixture, MessageBoxButtonsAnswerForTheirSet) {
    struct Case { int16_t set; int rect; int16_t answer; };
    for (Case c : {Case{kButtonsOk, 1, kMsgOk}, Case{kButtonsYesNo, 2, kMsgYes}, Case{kButtonsYesNo, 3, kMsgNo},
                   Case{kButtonsYesNoCancel, 5, kMsgYes}, Case{kButtonsYesNoCancel, 6, kMsgNo},
                   Case{kButtonsYesNoCancel, 7, kMsgCancel}}) {
        f.SetGameState(MainMenu);
        int pumps = 0;
        g.system.OnPump = [&](HeadlessSystem&) {
            // The click comes on the second pump, when the box opened by Ask is waiting.
            if (++pumps == 2) ClickRegion(ScreenRegistry::kMessageBoxSlot, c.rect);
            // After 50 pumps the box is given -1, so Ask returns and the expectation below fails
            // instead of the test hanging.
            if (pumps > 50) f.messageBox_.Give(-1);  // never hang the test
        };
        // Each case starts its own loop before asking.
        f.BeginMainLoop();
        EXPECT_EQ(g.Ask("Question", c.set), c.answer) << "set " << c.set << " rect " << c.rect;
        EXPECT_EQ(f.m_intGameState, MainMenu);  // the screen below did not take the click
    }
}

}  // namespace
}  // namespace quelbrin
