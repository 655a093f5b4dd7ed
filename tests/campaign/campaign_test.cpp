// The Modern campaign as shipped: the level sources compile, pass every check, use the whole range of
// scenery, music, paddles and bombers, and every level is played to its end by the simulator.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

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

}  // namespace
}  // namespace quelbrin
