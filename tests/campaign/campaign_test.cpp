// The Modern campaign as shipped: the level sources compile, pass every check, use the whole range of
// scenery, music, paddles and bombers, and every level is played to its end by the simulator.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "gameplay/simulation.h"
#include "level_data/level_file.h"
#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

using test::RunTool;

double Number(const cLevelItem& item, const char* field) { return item.Fields().Item(field)->Value().ToDouble(); }

class Campaign : public ::testing::Test {
protected:
    void SetUp() override {
        const auto compile = RunTool("quelbrin-levels", {"compile", QUELBRIN_LEVELS_DIR, "-o", file_});
        ASSERT_EQ(compile.status, 0) << compile.err;
        ASSERT_TRUE(LoadLevelFile(file_, levels_));
    }
    test::TempDir dir_;
    std::string file_ = dir_.File("Levels.dat");
    cLevelFile levels_;
};

TEST_F(Campaign, CompilesAndPassesTheCheck) {
    const auto check = RunTool("quelbrin-levels", {"check", file_});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(levels_.Levels().Count(), 53);
}

TEST_F(Campaign, UsesEveryBackgroundCityTuneAndPaddle) {
    struct Use {
        const char* field;
        std::set<double> values;
    };
    const Use uses[] = {
        {"BackGround", {1, 2, 3}}, {"City", {1, 2, 3}}, {"Music", {4, 10, 11, 13, 14}}, {"PaddleStyle", {1, 2, 3}},
        {"Orientation", {1, 2}},   {"Mirrored", {0, 1}}, {"Paddles", {1, 2, 3}},
    };
    std::map<std::string, std::set<double>> seen;
    std::set<double> bomberStyles;
    for (const auto& l : levels_.Levels()) {
        for (const Use& use : uses) seen[use.field].insert(Number(*l.item, use.field));
        for (const auto& b : l.item->Bombers()) bomberStyles.insert(Number(*b.item, "Style"));
    }
    for (const Use& use : uses) EXPECT_EQ(seen[use.field], use.values) << use.field;
    EXPECT_EQ(bomberStyles, (std::set<double>{6, 7, 17}));
}

// The level's result ("won", "lost" or "timeout") when the simulator plays it once.
std::string Play(const std::string& file, int level, int seed, const char* player) {
    const auto run = RunTool("quelbrin-sim", {"--levels", file, "--mode", "modern", "--level", std::to_string(level),
                                              "--seed", std::to_string(seed), "--player", player, "--no-timing"});
    std::smatch m;
    static const std::regex line("level=\\d+ result=(\\w+)");
    if (!std::regex_search(run.out, m, line)) return "no result: " + run.err;
    return m[1];
}

// The autopilot wins every level on one of five seeds, and never plays one without end; doing nothing
// loses every level but the one whose caption says that waiting is the answer, and the bonus levels,
// where a miss costs nothing (their captions say so).
TEST_F(Campaign, EveryLevelIsWonByPlayAndLostByWaiting) {
    const std::set<int> waitingWins = {24, 51, 52, 53};
    for (int level = 1; level <= 53; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(Play(file_, level, 1, "idle"), waitingWins.count(level) ? "won" : "lost");
        std::string result;
        for (int seed = 1; seed <= 5 && result != "won"; ++seed) {
            result = Play(file_, level, seed, "autopilot");
            EXPECT_NE(result, "timeout") << "seed " << seed;
        }
        EXPECT_EQ(result, "won");
    }
}

// The curve a person climbs, from a fresh run of the simulator's human player on seeds 1 to 50 (the same
// games as the difficulty report): chapter 1 is won nearly always; each chapter is harder on average than
// the one before; a breather is no harder than the levels beside it; the final battle is won by a third to
// a half of the players; no regular level is won by fewer than a fifth; and no level is won by more than 25
// points fewer than the one before it, unless that one was a breather or it opens a chapter with a new idea.
TEST_F(Campaign, TheHumanPlayersCurveHasNoCliffs) {
    constexpr int kSeeds = 50;
    const std::set<int> breathers = {9, 29, 34, 38, 43, 48};
    std::map<int, double> rate;
    for (int level = 1; level <= 50; ++level) {
        int won = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            SimulationOptions o;
            o.mode = 1;
            o.level = level;
            o.seed = static_cast<uint32_t>(seed);
            o.paddles = 0;
            o.player = SimPlayer::Human;
            o.levels = &levels_;
            std::vector<LevelReport> reports;
            ASSERT_TRUE(Simulation(o).Run(reports));
            won += !reports.empty() && reports.front().result == LevelResult::Won;
        }
        rate[level] = 100.0 * won / kSeeds;
    }
    for (int level = 1; level <= 50; ++level) {
        SCOPED_TRACE("level " + std::to_string(level) + " won " + std::to_string(rate[level]) + "%");
        if (level <= 5) {
            EXPECT_GE(rate[level], 90);
        }
        if (breathers.count(level)) {
            EXPECT_GE(rate[level], rate[level - 1]);
            EXPECT_GE(rate[level], rate[level + 1]);
        } else {
            EXPECT_GE(rate[level], 20);
        }
        const bool opensChapter = level % 5 == 1;
        if (level > 1 && !opensChapter && !breathers.count(level - 1)) {
            EXPECT_LE(rate[level - 1] - rate[level], 25);
        }
    }
    std::map<int, double> chapter;  // the average over its five levels
    for (int level = 1; level <= 50; ++level) chapter[(level - 1) / 5 + 1] += rate[level] / 5;
    for (int c = 2; c <= 10; ++c) {
        EXPECT_LT(chapter[c], chapter[c - 1]) << "chapter " << c << " against chapter " << c - 1;
    }
    EXPECT_GE(rate[50], 30);
    EXPECT_LE(rate[50], 50);
}

// No level is lost before the player has had a fair chance to read it. The opening is the first 400
// frames (6.5 s): long enough for the first bombs of every bomber to come down and for a person to see
// what the level asks, which is what a get-ready caption promises. On seeds 1 to 50 of the human player
// (as the difficulty report plays them):
// - at most 2 games (4%) of a level end within its opening: a hard level is lost later, once the player
//   has been able to play it (before the openings were redesigned, the final battle lost 7, the one-paddle
//   level 8);
// - at most 2 games of a level lose two paddles less than 1.5 s apart within the opening. A person needs
//   about that long to cross the field for a second bomb after the first: 0.2 s to see it, 0.3 s to
//   cross the whole field at full speed, about half a second more to speed up, settle and aim. Two paddles
//   gone closer together than that at the start means bombs arriving together where nobody could have
//   caught both.
// Only the openings are played, so the rule costs a few seconds.
TEST_F(Campaign, NoOpeningIsLostBeforeThePlayerCanAct) {
    constexpr int kSeeds = 50;
    constexpr int64_t kOpeningFrames = 400;
    constexpr int64_t kPileUpFrames = 91;  // 1.5 s at 61 frames a second
    constexpr int kMaxUnfairGames = 2;
    for (int level = 1; level <= 53; ++level) {
        int lost = 0, pileUps = 0;
        std::string seeds;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            SimulationOptions o;
            o.mode = 1;
            o.level = level;
            o.seed = static_cast<uint32_t>(seed);
            o.paddles = 0;
            o.player = SimPlayer::Human;
            o.maxFrames = kOpeningFrames;
            o.levels = &levels_;
            std::vector<LevelReport> reports;
            ASSERT_TRUE(Simulation(o).Run(reports));
            ASSERT_FALSE(reports.empty());
            const LevelReport& r = reports.front();
            const bool lostEarly = r.result == LevelResult::Lost && r.frames <= kOpeningFrames;
            bool pileUp = false;
            for (size_t k = 1; k < r.paddlesLostAt.size(); ++k)
                pileUp = pileUp || (r.paddlesLostAt[k] <= kOpeningFrames &&
                                    r.paddlesLostAt[k] - r.paddlesLostAt[k - 1] <= kPileUpFrames);
            lost += lostEarly;
            pileUps += pileUp;
            if (lostEarly || pileUp) seeds += " " + std::to_string(seed);
        }
        SCOPED_TRACE("level " + std::to_string(level) + ", seeds" + seeds);
        EXPECT_LE(lost, kMaxUnfairGames) << "games lost within the opening";
        EXPECT_LE(pileUps, kMaxUnfairGames) << "games losing two paddles within 1.5 s in the opening";
    }
}

}  // namespace
}  // namespace quelbrin
