// The simulator's human player: its runs repeat, and its limits decide how much of the campaign it wins.
#include "gameplay/player_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_globals.h"
#include "gameplay/simulation.h"
#include "level_data/level_file.h"

namespace quelbrin {
namespace {

class HumanModel : public ::testing::Test {
protected:
    void SetUp() override {
        if (!LoadLevelFile(std::string(QUELBRIN_GAME_DIR) + "/" + kLevelFileName, levels_))
            GTEST_SKIP() << "no level file";
    }
    SimulationOptions Human(int level, uint32_t seed, int32_t reactionMs = 200, float maxSpeed = 1800) const {
        SimulationOptions o;
        o.mode = 1;
        o.level = level;
        o.seed = seed;
        o.paddles = 0;
        o.player = SimPlayer::Human;
        o.reactionMs = reactionMs;
        o.maxSpeed = maxSpeed;
        o.levels = &levels_;
        return o;
    }
    LevelReport Play(const SimulationOptions& o) const {
        std::vector<LevelReport> reports;
        EXPECT_TRUE(Simulation(o).Run(reports));
        return reports.empty() ? LevelReport{} : reports.front();
    }
    // Levels won over the fifty campaign levels, each played on its own on seeds 1 and 2.
    int CampaignWins(int32_t reactionMs, float maxSpeed) const {
        int wins = 0;
        for (int level = 1; level <= 50; ++level)
            for (uint32_t seed = 1; seed <= 2; ++seed)
                wins += Play(Human(level, seed, reactionMs, maxSpeed)).result == LevelResult::Won;
        return wins;
    }
    cLevelFile levels_;
};

TEST_F(HumanModel, TheSameSeedPlaysTheSameGameAndAnotherSeedAnother) {
    // Levels with harmless bombs, reversing bombs, upside-down and mirrored paddles.
    bool anyDiffers = false;
    for (int level : {3, 8, 27, 33, 47}) {
        const std::string first = FormatLevelReport(Play(Human(level, 11)));
        EXPECT_EQ(first, FormatLevelReport(Play(Human(level, 11)))) << "level " << level;
        anyDiffers = anyDiffers || first != FormatLevelReport(Play(Human(level, 12)));
    }
    EXPECT_TRUE(anyDiffers);
}

TEST_F(HumanModel, SlowerPlayersWinLessAndFasterOnesMore) {
    const int normal = CampaignWins(200, 1800);
    const int slower = CampaignWins(400, 900);
    const int faster = CampaignWins(100, 3600);
    EXPECT_LT(slower, normal);
    EXPECT_GT(faster, normal);
}

}  // namespace
}  // namespace quelbrin
