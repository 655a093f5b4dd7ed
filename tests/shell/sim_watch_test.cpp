// A run of the simulator recorded as the game records a game is watched through the game's own frame
// path to the same end: every level ends with the score the simulator reported, and the game ends at
// the simulator's last level and score.
#include <gtest/gtest.h>

#include "core/random.h"
#include "gameplay/game_recording.h"
#include "gameplay/simulation.h"
#include "level_data/level_file.h"
#include "support/game_run.h"

namespace quelbrin {
namespace {

using testing::GameRun;
using SimWatch = testing::GameRunTest;

struct SimRun {
    const char* name;
    int16_t mode;
    int32_t level;
    uint32_t seed;
    SimPlayer player;
    float frameFactor;
};

// Short games that end the game: lost levels, won ones (Modern: the level-complete screen and the
// bonus summary between), drops, splashes and sparks on the way.
const SimRun kRuns[] = {
    {"modern-autopilot", kModeModern, 1, 1, SimPlayer::Autopilot, 1.0f},
    {"modern-human", kModeModern, 1, 3, SimPlayer::Human, 1.0f},
    {"modern-idle-later-level", kModeModern, 11, 2, SimPlayer::Idle, 1.0f},
    {"classic-autopilot", kModeClassic, 1, 1, SimPlayer::Autopilot, 1.0f},
    {"classic-human-slow-frames", kModeClassic, 1, 4, SimPlayer::Human, 1.5f},
};

TEST_F(SimWatch, ASimulatorRunRecordedForTheGameIsWatchedToTheSameEnd) {
    cLevelFile levels;
    ASSERT_TRUE(LoadLevelFile(std::string(QUELBRIN_GAME_DIR) + "/" + kLevelFileName, levels));
    for (const SimRun& c : kRuns) {
        SCOPED_TRACE(c.name);
        SimulationOptions o;
        o.mode = c.mode;
        o.level = c.level;
        o.count = 100;
        o.seed = c.seed;
        o.player = c.player;
        o.paddles = c.mode == kModeModern ? 0 : 3;
        o.frameFactor = c.frameFactor;
        o.levels = &levels;
        Simulation simulation(o);
        GameRecorder recorder;
        simulation.RecordGame(&recorder);
        std::vector<LevelReport> reports;
        std::string why;
        ASSERT_TRUE(simulation.Run(reports, nullptr, nullptr, nullptr, &why)) << why;
        ASSERT_TRUE(recorder.Finished()) << "the run did not end the game";
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(recorder.Header().frames, simulation.Frames());

        GameRun run;
        auto recording = std::make_unique<GameRecording>();
        ASSERT_TRUE(recording->Parse(recorder.FileBytes(), "sim.replay", why)) << why;
        // Play's stream is somewhere else altogether when watching starts.
        SeedRandom(c.seed + 4242);
        bool ended = false;
        run.f.OnWatchEnded = [&](frmMain::WatchEnd) { ended = true; };
        ASSERT_TRUE(run.f.StartWatching(std::move(recording), MainMenu)) << run.f.m_strWatchProblem;
        ASSERT_TRUE(run.RunUntil([&] { return ended; }, static_cast<int>(simulation.Frames()) + 100));
        run.f.OnWatchEnded = nullptr;
        EXPECT_EQ(run.f.m_watchEnd, frmMain::WatchEnd::Ended) << run.f.m_strWatchProblem;
        EXPECT_EQ(run.f.m_watchResult.score, reports.back().score);
        EXPECT_EQ(run.f.m_watchResult.level, recorder.Header().levelEnd);
        EXPECT_EQ(run.f.m_watchResult.frames, simulation.Frames());
        // Each level's end with the score the simulator reported, in order (the game notes one at each
        // click on a level's screen as well).
        size_t next = 0;
        for (const frmMain::LevelEndFigures& end : run.f.m_aLevelEnds)
            if (next < reports.size() && end.score == reports[next].score) ++next;
        EXPECT_EQ(next, reports.size()) << "level end " << next + 1 << " of " << reports.size() << " not seen";
    }
}

}  // namespace
}  // namespace quelbrin
