// The simulator's human player: its runs repeat, and its limits decide how much of the campaign it wins.
#include "gameplay/player_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_globals.h"
#include "gameplay/paddle_stack.h"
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

// A stack of three paddles with its centre at `centre`, at the bottom (orientation 1) or the top (2).
cPaddleStack Stack(float centre, int16_t orientation) {
    cPaddleStack stack;
    stack.m_intOrientation = orientation;
    for (int p = 1; p <= 3; ++p) {
        auto s = std::make_unique<cSprite>();
        s->Width = 64;
        s->Height = 16;
        s->LocationX = centre - 32;
        s->LocationY = PaddleTop(orientation, p);
        s->Active = true;
        stack.Sprites[static_cast<size_t>(p)] = std::move(s);
    }
    return stack;
}

// The stack's centre after `frames` frames of the player watching one bomb fall (the pointer is
// followed at once; on a mirrored level the stack moves against it).
float CentreAfter(cPaddleStack& stack, SeenBomb bomb, int frames, int32_t reactionMs, bool mirrored) {
    HumanPlayer player({reactionMs, 1800, 0}, 1, 1.0f);
    for (int f = 0; f < frames; ++f) {
        Sight now;
        now.bombs.push_back(bomb);
        const float x = player.Step(stack, now, mirrored);
        const float left = mirrored ? g_rcPlayfield.right - (x - g_rcPlayfield.left) - 64 : x;
        for (int p = 1; p <= 3; ++p) stack.Paddle(p)->LocationX = left;
        bomb.x += bomb.vx;
        bomb.y += bomb.vy;
    }
    return stack.Paddle(1)->LocationX + 32;
}

TEST(HumanPlayerModel, SeesLateMovesNoFasterThanAHandAndGoesUnderDangerousBombsOnly) {
    static int id = 0;
    struct Case {
        const char* what;
        SeenBomb bomb;
        int frames;
        int32_t reactionMs;
        bool mirrored;
        int16_t orientation;
        float lo, hi;  // where the stack's centre ends
    };
    const Case cases[] = {
        {"still while the bomb has not been seen yet", {&id, 80, 100, 0, 3, true, false}, 12, 200, false, 1, 320, 320},
        {"the hand speeds up over a fifth of a second once seen", {&id, 80, 100, 0, 3, true, false}, 15, 200, false, 1, 300, 316},
        {"then no faster than 1800 px/s", {&id, 80, 100, 0, 3, true, false}, 24, 200, false, 1, 320 - 12 * 29.6f, 260},
        {"under a dangerous bomb in time", {&id, 80, 100, 0, 3, true, false}, 60, 200, false, 1, 80, 112},
        {"a slower reaction sees it later", {&id, 80, 100, 0, 3, true, false}, 15, 400, false, 1, 320, 320},
        {"where a drifting bomb will be", {&id, 80, 100, 2, 3, true, false}, 60, 200, false, 1, 266, 286},
        {"aside from a harmless bomb", {&id, 310, 200, 0, 3, false, false}, 40, 200, false, 1, 250, 272},
        {"the same on a mirrored level", {&id, 80, 100, 0, 3, true, false}, 60, 200, true, 1, 80, 112},
        {"watching the top upside down", {&id, 80, 330, 0, -3, true, false}, 60, 200, false, 2, 80, 112},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cPaddleStack stack = Stack(320, c.orientation);
        const float centre = CentreAfter(stack, c.bomb, c.frames, c.reactionMs, c.mirrored);
        EXPECT_GE(centre, c.lo);
        EXPECT_LE(centre, c.hi);
    }
}

// Where the stack's centre is after each frame while the player, with the stack's centre at 560, watches
// one dangerous bomb fall straight down with its centre at 80.
std::vector<float> Path(uint32_t seed, float bombY, float bombVy, int frames) {
    static int id = 0;
    cPaddleStack stack = Stack(560, 1);
    HumanPlayer player({200, 1800, 0}, seed, 1.0f);
    SeenBomb bomb{&id, 64, bombY, 0, bombVy, true, false};
    std::vector<float> path;
    for (int f = 0; f < frames; ++f) {
        Sight now;
        now.bombs.push_back(bomb);
        const float left = player.Step(stack, now, false);
        for (int p = 1; p <= 3; ++p) stack.Paddle(p)->LocationX = left;
        path.push_back(left + 32);
        bomb.y += bomb.vy;
    }
    return path;
}

// A long quick move ends off target, by a different amount from one player to the next, where a guess of
// the landing alone would put them all within a few pixels of each other; when the bomb leaves time for it, a second
// move still brings the paddles under it.
TEST(HumanPlayerModel, ALongQuickMoveEndsOffTargetAndIsCorrectedWhenThereIsTime) {
    float lo = 1e9f, hi = -1e9f;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A bomb a little over a second up: where the hand is once the first move is over.
        const float afterFirstMove = Path(seed, 166, 3, 40).back();
        lo = std::min(lo, afterFirstMove);
        hi = std::max(hi, afterFirstMove);
        // A bomb three seconds up: the paddles end close enough under it to catch it.
        EXPECT_NEAR(Path(seed, 166, 1, 200).back(), 80, 40);
    }
    EXPECT_GT(hi - lo, 15);
}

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
