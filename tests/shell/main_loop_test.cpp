#include <gtest/gtest.h>

#include <vector>

#include "core/game_globals.h"
#include "persistence/debug_log.h"
#include "support/failing_device.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "tests/gameplay/play_fixture.h"

namespace quelbrin {
namespace {

using testing::HeadlessGame;

// Runs one pass at the given time since the loop started; true when it drew a frame.
bool PassAt(HeadlessGame& g, double ms, uint64_t origin) {
    g.system.SetNowMs(static_cast<double>(origin) / 1e6 + ms);
    const uint64_t before = g.device->FramesPresented();
    g.form->MainLoopPass();
    return g.device->FramesPresented() > before;
}

struct LoopFixture : ::testing::Test {
    HeadlessGame g;
    uint64_t origin = 0;
    void SetUp() override {
        g.form->m_intGameState = MainMenu;
        g.form->BeginMainLoop();
        origin = g.system.PerformanceCounter();
    }
};

TEST_F(LoopFixture, FirstFrameIsDrawnAtOnceWithAFactorOfAboutOne) {
    EXPECT_TRUE(PassAt(g, 0.0, origin));
    EXPECT_NEAR(g.form->clock_.Factor(), 1.0f, 0.001f);
    EXPECT_EQ(g.form->clock_.NextFrameMs(), 16);
    EXPECT_EQ(g.form->m_lngFrameNumber, 1);
}

TEST_F(LoopFixture, NoFrameBeforeItIsDue) {
    ASSERT_TRUE(PassAt(g, 0.0, origin));
    EXPECT_FALSE(PassAt(g, 15.9, origin));
    EXPECT_TRUE(PassAt(g, 16.0, origin));
}

TEST_F(LoopFixture, ALateFrameIsMeasuredFromItsOwnStartWithoutCatchUp) {
    ASSERT_TRUE(PassAt(g, 0.0, origin));
    ASSERT_TRUE(PassAt(g, 21.0, origin));  // 5 ms late
    EXPECT_NEAR(g.form->clock_.Factor(), 0.061f * (21.0f - (16.0f - 16.393f)), 0.001f);
    EXPECT_EQ(g.form->clock_.NextFrameMs(), 37);  // 21 + 16.39, rounded
    EXPECT_FALSE(PassAt(g, 36.9, origin));    // no second frame to catch up
    EXPECT_TRUE(PassAt(g, 37.0, origin));
}

TEST_F(LoopFixture, AStallOfTenFactorsOrMoreKeepsThePreviousFactor) {
    ASSERT_TRUE(PassAt(g, 0.0, origin));
    ASSERT_TRUE(PassAt(g, 40.0, origin));
    const float before = g.form->clock_.Factor();
    ASSERT_GT(before, 1.5f);
    ASSERT_TRUE(PassAt(g, 40.0 + 200.0, origin));  // a 200 ms stall
    EXPECT_FLOAT_EQ(g.form->clock_.Factor(), before);
    ASSERT_TRUE(PassAt(g, 240.0 + 17.0, origin));
    EXPECT_NEAR(g.form->clock_.Factor(), 0.061f * (17.0f + 0.393f), 0.01f);
}

TEST_F(LoopFixture, FrameRateChangesOncePerFullSecondWithoutTheClosingFrame) {
    EXPECT_EQ(g.form->frameRate_.Rate(), 61);
    double t = 0;
    int drawn = 0;
    // 30 frames per second: one every 33 ms.
    while (t < 999.0) {
        if (PassAt(g, t, origin)) ++drawn;
        t += 33.0;
    }
    EXPECT_EQ(g.form->frameRate_.Rate(), 61);  // the first second is not over yet
    ASSERT_TRUE(PassAt(g, 1000.0 + 10.0, origin));
    EXPECT_EQ(g.form->frameRate_.Rate(), drawn);  // every frame of the second but the closing one
    EXPECT_EQ(g.form->frameRate_.Count(), 0);
}

TEST_F(LoopFixture, FrameRateWindowWorksAcrossTheTickWrap) {
    // Tick counts near the wrap to negative: the window closes by magnitude.
    g.form->frameRate_.SetSecond(-2000, 5);
    g.system.SetTickBase(-1500 - static_cast<int64_t>(g.system.NowMs()));
    g.form->UpdateFrameRateCount();  // |-2000| - 1000 >= |-1500|: not yet
    EXPECT_EQ(g.form->frameRate_.Count(), 6);
    g.system.SetTickBase(-900 - static_cast<int64_t>(g.system.NowMs()));
    g.form->UpdateFrameRateCount();
    EXPECT_EQ(g.form->frameRate_.Rate(), 6);
    EXPECT_EQ(g.form->frameRate_.Count(), 0);
}

TEST_F(LoopFixture, LoopEndsWhenRunningIsCleared) {
    ASSERT_TRUE(PassAt(g, 0.0, origin));
    g.form->m_blnRunning = false;
    EXPECT_FALSE(g.form->MainLoopPass());
}

// Input enters a pass at one point, before the frame: what the platform queues in the meantime (a log
// line lets the window's messages through) waits for it, and a click pressed and released between two
// passes is a click.
TEST_F(LoopFixture, InputWaitsForThePassAndAnInstantClickIsNotLost) {
    const bool windowed = g_blnWindowed;
    g_blnWindowed = true;
    g.form->m_blnStarting = false;
    g.form->ConnectDebugLog();
    g.form->m_intGameState = HighScoreList;
    ASSERT_TRUE(PassAt(g, 0.0, origin));
    g.system.MouseDown(300, 200);
    g.system.MouseUp(300, 200);
    ASSERT_TRUE(DebugLog().AfterAppend);
    DebugLog().AfterAppend();  // as after a line written to the log in the middle of a pass
    EXPECT_FALSE(g.system.Pending());  // taken from the system...
    EXPECT_EQ(g.form->m_intGameState, HighScoreList);  // ...but not handled there
    int stateWhenDrawn = -1;
    g.form->AfterYield = [&] { stateWhenDrawn = g.form->m_intGameState; };
    ASSERT_TRUE(PassAt(g, 16.0, origin));
    g.form->AfterYield = nullptr;
    EXPECT_EQ(stateWhenDrawn, MainMenu);  // the release acted before the frame of this pass
    g_blnWindowed = windowed;
}

TEST_F(LoopFixture, AFailureWhileDrawingCostsOnlyThatFrame) {
    test::LogCapture log;
    testing::FailingDevice failing;
    g.form->m_platform.device = &failing;  // the background quad fails
    const bool drawn = PassAt(g, 0.0, origin);
    g.form->m_platform.device = g.device.get();
    EXPECT_FALSE(drawn);
    EXPECT_EQ(g.system.beeps, 1);
    EXPECT_TRUE(g.form->m_blnRunning);
    EXPECT_TRUE(PassAt(g, 17.0, origin));  // the loop goes on with the next frame
    EXPECT_NE(log.Contents().find("RenderScene"), std::string::npos);
    EXPECT_EQ(log.Contents().find("MainLoop"), std::string::npos);
}

TEST_F(LoopFixture, PlayAgainQuestionRestartsOrLeavesForTheMenu) {
    struct Case {
        const char* name;
        int16_t mode, startLevel, group, answer;
        int16_t state, level;  // afterwards
    };
    const Case cases[] = {
        {"Modern, a level before the group's first", kModeModern, 7, 3, kMsgYes, GetReady, 11},
        {"Modern, a level after the group's first", kModeModern, 14, 3, kMsgYes, GetReady, 14},
        {"Classic", kModeClassic, 14, 3, kMsgYes, GetReady, -1},
        {"No", kModeModern, 14, 3, kMsgNo, MainMenu, -1},
    };
    // The levels the restart builds.
    static testing::LevelFileBuilder levels;
    if (levels.file.Levels().Count() == 0)
        for (int n : {11, 14}) levels.Level(n);
    g.form->m_session.Play().LevelFile = &levels.file;
    double t = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_intMode = c.mode;
        g.form->m_session.Progress().StartLevel = c.startLevel;
        g.form->m_session.Progress().LevelGroup = c.group;
        g.form->m_session.Progress().StartScore = 1234;
        g.form->m_session.Progress().Score = 5678;
        g.form->m_intGameState = GameOver;
        bool asked = false;
        g.system.OnPump = [&](HeadlessSystem&) {
            if (!g.form->messageBox_.IsOpen()) return;
            asked = g.form->messageBox_.Buttons() == kButtonsYesNo && g.form->messageBox_.Text().empty();
            g.form->messageBox_.Give(c.answer);
        };
        g.form->m_session.Progress().Level = -1;
        t += 1000;
        PassAt(g, t, origin);  // the question opens
        g.SettleBoxes();       // and the next pass's input answers it
        g.system.OnPump = nullptr;
        EXPECT_TRUE(asked);
        EXPECT_EQ(g.form->m_intGameState, c.state);
        if (c.mode == kModeModern && c.answer == kMsgYes) {
            EXPECT_EQ(g.form->m_session.Progress().Level, c.level);
            EXPECT_EQ(g.form->m_session.Progress().Score, 1234);
        }
    }
    g_intMode = kModeClassic;
    g.form->m_session.Progress().StartLevel = 0;
    g.form->m_session.Progress().LevelGroup = 1;
    g.form->m_session.Progress().StartScore = g.form->m_session.Progress().Score = 0;
}

TEST_F(LoopFixture, DemoShowsEachLevelForFiveSecondsOfFramesThenEnds) {
    g_intMode = kModeModern;
    g.form->demo_.m_intSavedMode = kModeClassic;
    g.form->m_intGameState = Playing;
    g.form->m_blnDemo = true;
    g.form->demo_.m_colDemoLevels = {0, 21, 22, 23, 24, 25, 26, 27};
    g.form->demo_.m_intDemoIndex = 1;
    g.form->frameRate_.SetRate(10);  // a measured rate of 10: a new level every 50 frames
    g.form->m_session.Progress().Level = 21;
    std::vector<int> changes;  // frame numbers at which the level changed
    double t = 0;
    for (int frame = 0; frame < 400 && g.form->m_blnDemo; ++frame, t += 17) {
        const int16_t before = g.form->m_session.Progress().Level;
        g.form->frameRate_.SetSecond(static_cast<int32_t>(g.system.TickCount() + t), 0);  // the window never closes
        ASSERT_TRUE(PassAt(g, t, origin));
        if (g.form->m_session.Progress().Level != before) changes.push_back(g.form->m_lngFrameNumber);
    }
    // The last change is the end of the demo, whose game reset sets the level to 0.
    EXPECT_EQ(changes, (std::vector<int>{50, 100, 150, 200, 250, 300, 350}));
    EXPECT_EQ(g.form->m_session.Progress().Level, 0);
    EXPECT_FALSE(g.form->m_blnDemo);
    EXPECT_EQ(g.form->m_lngFrameNumber, 350);
    EXPECT_EQ(g_intMode, kModeClassic);  // the player's own mode again
    EXPECT_EQ(g.form->m_intGameState, MainMenu);
    EXPECT_EQ(g.form->m_session.Progress().Score, 0);
}

TEST(MessageBox, KeepsDrawingAndHandlingInputUntilAnswered) {
    HeadlessGame g;
    g.form->m_intGameState = MainMenu;
    g.form->BeginMainLoop();
    int pumpsUntilAnswer = 5;
    bool sawOpen = false;
    g.system.OnPump = [&](HeadlessSystem&) {
        sawOpen = sawOpen || g.form->messageBox_.IsOpen();
        if (--pumpsUntilAnswer == 0) g.form->messageBox_.Give(kMsgNo);
    };
    const uint64_t framesBefore = g.device->FramesPresented();
    const int32_t frameNumberBefore = g.form->m_lngFrameNumber;
    int16_t answer = 0;
    int32_t frameNumberAtAnswer = -1;
    uint64_t framesAtAnswer = 0;
    g.form->ShowMessageBox("Save your game?", kButtonsYesNo, [&](int16_t a) {
        answer = a;
        frameNumberAtAnswer = g.form->m_lngFrameNumber;
        framesAtAnswer = g.device->FramesPresented();
    });
    for (int pass = 0; pass < 50 && answer == 0; ++pass) {
        g.form->MainLoopPass();
        g.form->IdleUntilNextFrame();
    }
    EXPECT_EQ(answer, kMsgNo);
    EXPECT_TRUE(sawOpen);
    EXPECT_FALSE(g.form->messageBox_.IsOpen());
    EXPECT_EQ(g.form->messageBox_.Text(), "Save your game?");
    EXPECT_GE(framesAtAnswer - framesBefore, 4u);             // frames kept coming
    EXPECT_EQ(frameNumberAtAnswer, frameNumberBefore);      // but the frame number stands still
}

}  // namespace
}  // namespace quelbrin
