#include "gameplay/progression.h"

#include <gtest/gtest.h>

#include "gameplay/headless_play_host.h"
#include "gameplay/modern_play.h"

namespace quelbrin {
namespace {

TEST(Progression, LevelGroups) {
    struct Case { int16_t level; int16_t group; };
    const Case cases[] = {{1, 1}, {5, 1}, {6, 2}, {23, 5}, {46, 10}, {50, 10}, {0, 11}, {-3, 11}, {51, 11}};
    for (const Case& c : cases) EXPECT_EQ(GroupOfLevel(c.level), c.group) << "level " << c.level;
    struct First { int16_t group; int16_t level; };
    const First firsts[] = {{1, 1}, {2, 6}, {5, 21}, {10, 46}, {11, 0}, {0, 0}};
    for (const First& c : firsts) EXPECT_EQ(FirstLevelOfGroup(c.group), c.level) << "group " << c.group;
}

TEST(Progression, TheStoredGroupIsRaisedNeverLowered) {
    struct Case { int16_t level; double stored; int16_t game; bool save; int16_t group, gameAfter; };
    const Case cases[] = {
        {5, 1, 1, false, 1, 1},   // still in the first group
        {6, 1, 1, true, 2, 2},    // reaching level 6 for the first time
        {3, 2, 2, false, 1, 2},   // replaying level 3 later lowers nothing
        {11, 4, 1, false, 3, 3},  // a player who went further before: only the game's group rises
    };
    for (const Case& c : cases) {
        const LevelProgress p = ProgressOfLevel(c.level, c.stored, c.game);
        EXPECT_EQ(p.saveLevelGroup, c.save) << "level " << c.level;
        EXPECT_EQ(p.group, c.group) << "level " << c.level;
        EXPECT_EQ(p.gameGroup, c.gameAfter) << "level " << c.level;
    }
}

TEST(Progression, TheBonusLevelDetour) {
    // Levels set up one after the other: after 15 (which marks a bonus as due) the number 16 plays bonus
    // level 51; once it is won the mark is cleared and 16 plays the regular level.
    HeadlessPlayHost host;
    cPlay play(host);
    struct Step { int16_t level; bool bonusWon; int16_t file; bool dueAfter; };
    const Step steps[] = {
        {14, false, 14, false}, {15, false, 15, true}, {16, true, 51, true},  {16, false, 16, false},
        {17, false, 17, false}, {30, false, 30, true}, {31, true, 52, true},  {31, false, 31, false},
        {45, false, 45, true},  {46, true, 53, true},  {46, false, 46, false},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(play.LevelToPlay(s.level), s.file) << "level " << s.level;
        EXPECT_EQ(play.m_blnBonusDue, s.dueAfter) << "level " << s.level;
        if (s.bonusWon) play.m_blnBonusDue = false;  // winning the bonus level clears the mark
    }
}

TEST(Progression, PlayingAgainAfterGameOver) {
    struct Case { int16_t mode, startLevel; int32_t startScore; int16_t group; int16_t level; int32_t score; };
    const Case cases[] = {
        {1, 23, 40000, 5, 23, 40000},  // Modern restarts the level it lost with the score it started with
        {1, 3, 1200, 2, 6, 1200},      // ... or the first level of the group chosen, when that is higher
        {1, 16, 9000, 11, 16, 9000},   // a group beyond the last gives no start of its own
        {0, 12, 90000, 3, 0, 0},       // Classic starts from the beginning
    };
    for (const Case& c : cases) {
        const RestartPoint r = PlayAgainFrom(c.mode, c.startLevel, c.startScore, c.group);
        EXPECT_EQ(r.level, c.level) << "mode " << c.mode << " level " << c.startLevel;
        EXPECT_EQ(r.score, c.score) << "mode " << c.mode << " level " << c.startLevel;
    }
}

}  // namespace
}  // namespace quelbrin
