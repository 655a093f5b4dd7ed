// A game played on the real frame loop with a scripted pointer and an uneven clock is recorded, and its
// recording, watched through the same frame path, ends every level as the game did.
#include <gtest/gtest.h>

#include <random>

#include "core/random.h"
#include "gameplay/game_recording.h"
#include "support/game_run.h"

namespace quelbrin {
namespace {

using testing::GameRun;
using GameReplay = testing::GameRunTest;

struct PlayedGame {
    std::string file;
    std::vector<frmMain::LevelEndFigures> levelEnds;
    int32_t score = 0;
    int16_t level = 0;
};

// Plays from the get-ready screen to the game's end: the pointer sways, some passes come late (the
// frame factor changes), and every level's end is clicked through.
void PlayToTheEnd(GameRun& run, PlayedGame& played, uint32_t seed) {
    frmMain& f = run.f;
    f.OnGameRecorded = [&](const GameRecorder& r) {
        played.file = r.FileBytes();
        played.levelEnds = f.m_aLevelEnds;
        played.score = f.m_session.Progress().Score;
        played.level = f.m_session.Level();
    };
    run.driver.Answer({kMsgNo});  // no second game
    std::mt19937 wobble(seed);
    int pass = 0;
    const bool over = run.RunUntil(
        [&] {
            ++pass;
            if (!played.file.empty()) return true;
            const int16_t state = f.m_intGameState;
            if ((state == GetReady || state == LevelComplete || state == BonusSummary) && pass % 40 == 0) {
                run.g.system.MouseDown(317, 300);
                run.g.system.MouseUp(317, 300);
            } else if (pass % 3 == 0) {
                run.g.system.MouseMove(static_cast<float>(100 + wobble() % 440), 300);
            }
            if (pass % 7 == 0) run.g.system.AdvanceMs(static_cast<double>(wobble() % 23));
            return false;
        },
        60000);
    ASSERT_TRUE(over) << "the game did not end";
    f.OnGameRecorded = nullptr;
}

void WatchAndCompare(GameRun& run, const PlayedGame& played) {
    frmMain& f = run.f;
    auto recording = std::make_unique<GameRecording>();
    std::string why;
    ASSERT_TRUE(recording->Parse(played.file, "game.replay", why)) << why;
    const int64_t frames = recording->Header().frames;
    // Play's stream is somewhere else altogether when watching starts.
    SeedRandom(987654);
    bool ended = false;
    f.OnWatchEnded = [&](frmMain::WatchEnd) { ended = true; };
    ASSERT_TRUE(f.StartWatching(std::move(recording), MainMenu)) << f.m_strWatchProblem;
    ASSERT_TRUE(run.RunUntil([&] { return ended; }, static_cast<int>(frames) + 100));
    f.OnWatchEnded = nullptr;
    EXPECT_EQ(f.m_watchEnd, frmMain::WatchEnd::Ended) << f.m_strWatchProblem;
    EXPECT_EQ(f.m_aLevelEnds, played.levelEnds);
    EXPECT_EQ(f.m_watchResult.score, played.score);
    EXPECT_EQ(f.m_watchResult.level, played.level);
    EXPECT_EQ(f.m_watchResult.frames, frames);
}

TEST_F(GameReplay, AModernGameIsWatchedAsItWasPlayed) {
    GameRun run;
    g_intMode = kModeModern;
    run.Click(MainMenu, 1);
    ASSERT_TRUE(run.InState(Players));
    run.Click(Players, 12);  // Guest
    ASSERT_TRUE(run.InState(LevelSelect));
    run.Click(LevelSelect, 11);  // the first group
    ASSERT_TRUE(run.InState(GetReady));
    PlayedGame played;
    PlayToTheEnd(run, played, 7);
    ASSERT_FALSE(played.file.empty());
    EXPECT_GE(played.levelEnds.size(), 2u);
    WatchAndCompare(run, played);
}

TEST_F(GameReplay, AClassicGameIsWatchedAsItWasPlayed) {
    GameRun run;
    g_intMode = kModeClassic;
    settings::Save(g_objDataFile, settings::kMode, kModeClassic);
    run.Click(MainMenu, 1);
    ASSERT_TRUE(run.InState(Players));
    run.Click(Players, 12);
    ASSERT_TRUE(run.InState(GetReady));
    PlayedGame played;
    PlayToTheEnd(run, played, 11);
    ASSERT_FALSE(played.file.empty());
    WatchAndCompare(run, played);
}

TEST_F(GameReplay, AChangedRecordingIsToldAtTheFrameItDeparts) {
    GameRun run;
    g_intMode = kModeClassic;
    run.Click(MainMenu, 1);
    ASSERT_TRUE(run.InState(Players));
    run.Click(Players, 12);
    ASSERT_TRUE(run.InState(GetReady));
    PlayedGame played;
    PlayToTheEnd(run, played, 3);
    // Another seed: the same moves meet other bombs.
    const size_t at = played.file.find("\nseed ") + 6;
    played.file[at] = played.file[at] == '1' ? '2' : '1';
    auto recording = std::make_unique<GameRecording>();
    std::string why;
    ASSERT_TRUE(recording->Parse(played.file, "game.replay", why)) << why;
    bool ended = false;
    run.f.OnWatchEnded = [&](frmMain::WatchEnd) { ended = true; };
    ASSERT_TRUE(run.f.StartWatching(std::move(recording), MainMenu));
    ASSERT_TRUE(run.RunUntil([&] { return ended; }, 60000));
    EXPECT_EQ(run.f.m_watchEnd, frmMain::WatchEnd::Departed);
    EXPECT_NE(run.f.m_strWatchProblem.find("departs from the recording at frame "), std::string::npos)
        << run.f.m_strWatchProblem;
    run.f.OnWatchEnded = nullptr;
}

}  // namespace
}  // namespace quelbrin
