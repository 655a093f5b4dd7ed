// Modern play driven through the real frame loop on the headless platform: the demo from its button,
// drops on time while the loop idles, and pictures of levels in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "presentation/textures.h"
#include "support/headless_game.h"
#include "tests/gameplay/play_fixture.h"

namespace quelbrin::testing {
namespace {

using LB = LevelFileBuilder;

// A level with two counted bombers (two dangerous, one harmless bomb each), fast drops, and the
// given extras.
std::shared_ptr<cLevel> BusyLevel(LevelFileBuilder& f, int n, const FieldValues& extra = {}, double bomberY = 40) {
    // BackGround and PaddleStyle cycle through 1..3 and City through 0..3 with the level number,
    // so neighbouring levels look different in pictures.
    auto level = f.Level(n, {{"BackGround", N(1 + n % 3)}, {"City", N(n % 4)}, {"PaddleStyle", N(1 + n % 3)}});
    SetFields(*level, extra);
    // The two bombers stand 250 px apart at x 100 and 350. Each climbs between 10 above and 20
    // below bomberY at speed 1 and uses its own style.
    for (int b = 1; b <= 2; ++b) {
        auto bomber = LB::Bomber(*level, "B" + std::to_string(b),
                                 {{"LocationX", N(100 + 250 * (b - 1))}, {"LocationY", N(bomberY)},
                                  {"Moving", Variant::Boolean(true)}, {"YMin", N(bomberY - 10)},
                                  {"YMax", N(bomberY + 20)}, {"YSpeed", Variant::String("1")},
                                  {"DropInterval", N(90)}, {"Style", N(5 + b)}});
        // Eight active bombs per bomber use colour band b, so the two bombers drop different
        // colours. They fall at 3 to 4 px per frame with a slight sideways drift.
        LB::Colour(*bomber, "D", {{"Number", N(8)}, {"Color", N(b)}, {"Score", N(10)}, {"VelocityXMin", N(-1)},
                                  {"VelocityXMax", N(1)}, {"VelocityYMin", N(3)}, {"VelocityYMax", N(4)}});
        // One inactive bomb, band 3, falling at exactly 3, so each bomber drops a single harmless
        // kind.
        LB::Colour(*bomber, "H", {{"Number", N(1)}, {"Color", N(3)}, {"Active", Variant::Boolean(false)},
                                  {"Score", N(5)}, {"VelocityYMin", N(3)}, {"VelocityYMax", N(3)}});
    }
    return level;
}

struct FrameFixture : ::testing::Test {
    HeadlessGame g;
    frmMain& f = *g.form;
    LevelFileBuilder levels;
    void SetUp() override {
        // A fixed seed keeps the random bob speeds, shuffles and demo choices the same from run to
        // run.
        SeedRandom(11);
        g_blnWindowed = false;
        // Every test starts on its own level file rather than the game's.
        f.m_session.Play().LevelFile = &levels.file;
    }
    void TearDown() override {
        // g_intMode is a global, so it is put back to Classic here; otherwise a Modern test would
        // pass its mode to the next test.
        g_intMode = kModeClassic;
        f.m_session.Progress().Level = 0;
        f.m_session.Progress().Score = 0;
        g.form.reset();
        ReleaseTextures();
    }
    // Every picture and sprite of the generated game data.
    bool LoadGameData() {
        // Without the generated images the picture tests skip rather than fail.
        if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/OrbSheet.png")) return false;
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        // Steps 1 to 71 load every device object in order, as the game does at start-up.
        for (int32_t step = 1; step <= 71; ++step) f.LoadDeviceObjects(step);
        f.m_session.Play().LevelFile = &levels.file;  // loading read the game's own file; these tests bring theirs
        return true;
    }
    // Clicks the centre of region n on the given screen. Moving the pointer there first makes the
    // press and release land on that region.
    void Click(int screen, int n) {
        const Rect& r = f.RegionRect(screen, n);
        const float x = static_cast<float>(r.left + r.right) / 2, y = static_cast<float>(r.top + r.bottom) / 2;
        f.OnMouseMove(0, 0, x, y);
        f.OnMouseDown(kButtonLeft, 0, x, y);
        f.OnMouseUp(kButtonLeft, 0, x, y);
    }
};

TEST_F(FrameFixture, TheDemoButtonPlaysSevenLevelsWithTheAutopilotThenTheMainMenu) {
    if (!LoadGameData()) GTEST_SKIP() << "no generated game data";
    // Level 5 is mirrored, so the demo must never show it.
    for (int n = 1; n <= 12; ++n) BusyLevel(levels, n, {{"Mirrored", N(n == 5 ? 1 : 0)}});
    g_blnWindowed = true;  // the system's pointer: the click lands where the mouse is
    f.SetGameState(MainMenu);
    f.BeginMainLoop();
    // Forty frames let the menu finish opening before its regions are built and clicked.
    g.RunFrames(40);  // the menu opens
    f.screens_.BuildRegions();
    Click(MainMenu, 3);
    ASSERT_TRUE(f.m_blnDemo);
    ASSERT_EQ(f.m_intGameState, Playing);
    // The demo keeps eight entries even though seven distinct levels are expected on screen.
    ASSERT_EQ(f.demo_.m_colDemoLevels.size(), 8u);

    // Records the starting level, then each new level the demo moves to.
    std::vector<int16_t> shown{f.m_session.Progress().Level};
    size_t mostInPlay = 0;
    int16_t handledInFirst = 0;
    int frames = 0;
    // Capped at 4000 frames so a demo that never ends fails the test instead of hanging it.
    while (f.m_blnDemo && frames++ < 4000) {
        g.RunFrames(1);
        // Drop and catch counts are sampled only while the first demo level is on screen.
        if (shown.size() == 1) {
            mostInPlay = std::max(mostInPlay, f.m_session.Play().BombsInPlay());
            handledInFirst = std::max(handledInFirst, f.m_session.Play().m_intBombsHandled);
        }
        if (f.m_blnDemo && f.m_session.Progress().Level != shown.back()) shown.push_back(f.m_session.Progress().Level);
    }
    EXPECT_GT(mostInPlay, 0u);      // bombs were dropped
    EXPECT_GT(handledInFirst, 0);   // and dealt with by the autopilot
    EXPECT_EQ(shown.size(), 7u);    // each level ended for the next one
    EXPECT_EQ(std::set<int16_t>(shown.begin(), shown.end()).size(), 7u);
    for (int16_t n : shown) EXPECT_NE(n, 5);
    EXPECT_FALSE(f.m_blnDemo);
    EXPECT_EQ(f.m_intGameState, MainMenu);
    EXPECT_EQ(g_intMode, kModeClassic);
}

TEST_F(FrameFixture, TheLoopWakesForADropSoIdlingNeverDelaysIt) {
    // Bomber 2's first drop falls 250 ms after bomber 1's, between two frames (246 and 262 ms).
    auto level = levels.Level(1, {{"BomberOffset", N(250)}});
    // Each bomber gets twenty bombs, which is enough to keep dropping through the whole run.
    for (const char* id : {"B1", "B2"}) LB::Colour(*LB::Bomber(*level, id), "C", {{"Number", N(20)}});
    g_intMode = kModeModern;
    f.m_session.Progress().Level = 1;
    f.InitLevel();
    f.m_intGameState = Playing;
    f.m_blnRoundActive = true;
    f.BeginMainLoop();
    std::vector<int32_t> nextOfSecond;
    for (int pass = 0; pass < 1000; ++pass) {
        // Slot 2 is bomber 2, whose first drop the 250 ms offset delays.
        const int32_t before = f.m_session.Play().m_alngNextDropMs[2];
        f.MainLoopPass();
        if (f.m_session.Play().m_alngNextDropMs[2] != before) nextOfSecond.push_back(f.m_session.Play().m_alngNextDropMs[2]);
        // Stops once the clock passes 4600 ms, after the third scheduled drop at 4250.
        if (f.clock_.ElapsedMs() > 4600) break;
        // Idling between passes is what the test exercises: it must wake in time for the due drop
        // instead of sleeping to the next frame.
        f.IdleUntilNextFrame();
    }
    // Scheduled at 250, due at 250, then every 2000 ms without drifting to the frame after.
    ASSERT_GE(nextOfSecond.size(), 3u);
    // Drops must stay on the 2000 ms grid: 250, 2250, 4250, with no frame-length drift added.
    EXPECT_EQ(std::vector<int32_t>(nextOfSecond.begin(), nextOfSecond.begin() + 3), (std::vector<int32_t>{250, 2250, 4250}));
}

// Classic play leaves its chain explosion and a due drop behind it; a Modern level starts without them.
TEST_F(FrameFixture, AModernLevelStartsWithoutAClassicChainExplosionOrDueDrop) {
    LB::Colour(*LB::Bomber(*levels.Level(1), "B1"), "C", {{"Number", N(1)}});
    // Both Classic flags are set first, so the test can see InitLevel clear them for a Modern
    // level.
    f.m_session.Classic().m_blnChainExplode = true;
    f.m_session.Classic().m_blnClassicDropDue = true;
    g_intMode = kModeModern;
    f.m_session.Progress().Level = 1;
    f.InitLevel();
    EXPECT_FALSE(f.m_session.Classic().m_blnChainExplode);
    EXPECT_FALSE(f.m_session.Classic().m_blnClassicDropDue);
    EXPECT_EQ(f.m_session.Play().m_colDroppers.size(), 1u);
}

TEST_F(FrameFixture, AMissingLevelIsToldToThePlayerAndPlayReturnsToTheMenu) {
    levels.Level(3);
    g_intMode = kModeModern;
    f.m_session.Progress().Level = 3;
    // Level 3 is complete, so the next click moves play on to level 4.
    f.m_intGameState = LevelComplete;
    f.BeginMainLoop();
    f.DispatchMouseUp(kButtonLeft);  // on to level 4, which the file lacks
    std::string told;
    // Reads the message box the first time it is open and answers it OK, so the loop carries on
    // without a player.
    g.system.OnPump = [&](HeadlessSystem&) {
        if (!f.messageBox_.IsOpen()) return;
        told = f.messageBox_.Text();
        f.messageBox_.Give(kMsgOk);
    };
    g.RunFrames(2);
    // The hook captures locals by reference, so it is removed before they go out of scope.
    g.system.OnPump = nullptr;
    EXPECT_EQ(told, "Level 4 is missing from the level file.");
    EXPECT_EQ(f.m_intGameState, MainMenu);
    // The round must end as well as the state, so nothing keeps playing behind the menu.
    EXPECT_FALSE(f.m_blnRoundActive);
}

// A level the damaged file holds but play cannot set up is told as well: play never waits on a
// get-ready that cannot start.
TEST_F(FrameFixture, ALevelThatCannotBeSetUpIsToldAndPlayReturnsToTheMenu) {
    levels.Level(3);
    // A non-numeric EnvEffect is enough to make level 4's set-up fail although the level exists.
    levels.Level(4, {{"EnvEffect", Variant::String("not a number")}});
    g_intMode = kModeModern;
    f.m_session.Progress().Level = 3;
    f.m_intGameState = LevelComplete;
    f.BeginMainLoop();
    f.DispatchMouseUp(kButtonLeft);
    std::string told;
    g.system.OnPump = [&](HeadlessSystem&) {
        if (!f.messageBox_.IsOpen()) return;
        told = f.messageBox_.Text();
        f.messageBox_.Give(kMsgOk);
    };
    g.RunFrames(2);
    g.system.OnPump = nullptr;
    // This message differs from the missing-level one, so the two failures can be told apart.
    EXPECT_EQ(told, "Level 4 could not be set up from Levels.dat, which may be damaged.");
    EXPECT_EQ(f.m_intGameState, MainMenu);
}

TEST_F(FrameFixture, LevelsInPlayAreDrawnWithTheirObjects) {
    if (!LoadGameData()) GTEST_SKIP() << "no generated game data";
    struct Case {
        const char* picture;
        FieldValues level;
        bool obstacles;
        double bomberY;
    };
    // The orientation-2 case places its bombers at y 330 because the flipped paddles wait near the
    // top.
    const Case cases[] = {
        {"play-modern-level.png", {{"EnvEffect", N(0)}}, false, 40},
        {"play-orientation-2.png", {{"Orientation", N(2)}, {"BackGround", N(2)}}, false, 330},
        {"play-pegs-shields-splitters.png", {{"EnvEffect", N(1)}, {"BackGround", N(3)}}, true, 40},
    };
    // Level numbers run 21, 22, 23 for the three pictures, clear of the numbers used elsewhere.
    int number = 20;
    for (const Case& c : cases) {
        auto level = BusyLevel(levels, ++number, c.level, c.bomberY);
        if (c.obstacles) {
            // Three pegs at y 200, two shields at y 280 and one splitter at y 140 lie between the
            // bombers and the paddles.
            for (int k = 0; k < 3; ++k)
                SetFields(*level->Pegs().Add("P" + std::to_string(k)),
                          {{"LocationX", N(120 + 150 * k)}, {"LocationY", N(200)}, {"Style", Variant::String("0")}});
            for (int k = 0; k < 2; ++k)
                SetFields(*level->Shields().Add("S" + std::to_string(k)),
                          {{"LocationX", N(180 + 240 * k)}, {"LocationY", N(280)}, {"Hits", N(1)}, {"Score", N(50)}});
            SetFields(*level->Splitters().Add("X"), {{"LocationX", N(300)}, {"LocationY", N(140)}});
        }
        g_intMode = kModeModern;
        f.m_session.Progress().Level = static_cast<int16_t>(number);
        f.InitLevel();
        f.SetGameState(GetReady);
        f.SetGameState(Playing);
        f.BeginMainLoop();
        f.MovePaddles(250, 300);
        // Play on until a catch has splashed and a bomb has burst, or long enough.
        bool splashed = false, burst = false;
        // Plays for up to 900 frames. It stops early once a splash has been seen, more than one
        // bomb is falling, and either a bomb has burst or 300 frames have passed.
        for (int frame = 0; frame < 900 && !(splashed && f.m_session.Play().BombsInPlay() > 1 && (burst || frame > 300));
             ++frame) {
            const cSprite* paddle = f.m_session.Play().Paddles.Paddle(3);
            // Follow the nearest bomb with the mouse, as a player would.
            float target = 250;
            float nearest = -1e9f;
            for (const auto& d : f.m_session.Play().m_colDroppers)
                for (const cSprite& b : d->ActiveBombs) {
                    // Under orientation 2 bombs travel upwards, so the smallest y is the nearest.
                    // Negating y lets a single "largest wins" test pick it.
                    const float closeness = f.m_session.Play().Paddles.m_intOrientation == 2 ? -b.LocationY : b.LocationY;
                    if (b.Dangerous && closeness > nearest) {
                        nearest = closeness;
                        // The paddles are steered to 32 px left of the bomb's centre.
                        target = b.CenterX() - 32;
                    }
                }
            f.MovePaddles(static_cast<int32_t>(target), 300);
            g.RunFrames(1);
            splashed = splashed || !f.m_session.Play().Effects.m_colSplash.Empty();
            burst = burst || !f.m_session.Play().Effects.m_colExplosions.Empty();
            // Leaves early if play stops or paddle 3 is gone, because paddle 3 is read again on
            // the next frame.
            if (f.m_intGameState != Playing || !paddle) break;
        }
        EXPECT_TRUE(splashed) << c.picture;
        EXPECT_EQ(f.m_intGameState, Playing) << c.picture;
        EXPECT_GT(f.m_session.Play().BombsInPlay(), 0u) << c.picture;
        // Only one frame is recorded, so the set of drawn textures belongs to a level in play.
        g.device->SetRecording(true);
        g.RunFrames(1);
        g.device->SetRecording(false);
        std::set<std::string> drawn;
        for (const DrawRecord& r : g.device->Records()) drawn.insert(r.texture);
        g.device->ClearRecords();
        EXPECT_TRUE(drawn.count("OrbSheet.png")) << c.picture;
        EXPECT_TRUE(drawn.count("Paddlegrid.png")) << c.picture;
        if (c.obstacles) {
            EXPECT_TRUE(drawn.count("Peg.png")) << c.picture;
            EXPECT_TRUE(drawn.count("Splitter.png")) << c.picture;
        }
        EXPECT_TRUE(g.device->SaveScreenshot(std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/" + c.picture));
        // Returns to the menu so the next case starts its own level from a clean state.
        f.SetGameState(MainMenu);
    }
}

}  // namespace
}  // namespace quelbrin::testing
