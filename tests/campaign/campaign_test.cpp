// The Modern campaign as shipped: the level sources compile, pass every check, and use the whole
// range of scenery, music, paddles and bombers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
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

}  // namespace
}  // namespace quelbrin
