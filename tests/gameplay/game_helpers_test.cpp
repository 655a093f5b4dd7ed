/*
 * Checks the general game helpers: seeded random integers and fractions, shuffling, sorting that
 * skips element zero, swapping, and splitting strings. Seeding before a draw makes each run repeat
 * exactly, which both the range and shuffle checks depend on.
 */
#include "gameplay/game_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/conventions.h"

namespace quelbrin {
namespace {

TEST(Random, RangesAndTheNonZeroDraw) {
    SeedRandom(1234);
    std::set<int> seen, nonZero;
    for (int i = 0; i < 2000; ++i) {
        // Both bounds are inclusive, and with the last argument true a zero is never returned.
        seen.insert(RandomInteger(0, 15, false));
        nonZero.insert(RandomInteger(-1, 1, true));
    }
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 15);
    EXPECT_EQ(nonZero, (std::set<int>{-1, 1}));
    EXPECT_EQ(RandomInteger(0, 0, true), 0);  // returns instead of drawing for ever
    EXPECT_EQ(RandomInteger(5, 5, false), 5);

    std::set<float> tenths;
    // RandomSingle(1, 3, 10) draws a whole number from 1 to 3 and divides it by 10; a divisor of 0
    // throws GameError.
    for (int i = 0; i < 300; ++i) tenths.insert(RandomSingle(1, 3, 10));
    EXPECT_EQ(tenths, (std::set<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_THROW(RandomSingle(1, 3, 0), GameError);
}

TEST(Random, ASeedRepeatsTheRun) {
    SeedRandom(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(RandomInteger(1, 1000, false));
    SeedRandom(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomInteger(1, 1000, false), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 1000; ++i) {
        const float u = Rnd();
        ASSERT_TRUE(u >= 0.0f && u < 1.0f);
    }
}

TEST(Helpers, Shuffle) {
    // Empty and one-item inputs come back unchanged; a longer list comes back as a permutation
    // that the seed fixes.
    EXPECT_TRUE(ShuffleCollection(std::vector<int>{}).empty());
    EXPECT_EQ(ShuffleCollection(std::vector<int>{7}), std::vector<int>{7});
    SeedRandom(5);
    const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = ShuffleCollection(items);
    SeedRandom(5);
    EXPECT_EQ(ShuffleCollection(items), shuffled);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
}

TEST(Helpers, SortArrayLeavesElementZero) {
    std::vector<int16_t> a{42, 5, 3, 9};
    SortArray(a);
    // Element 0 (42) stays in place while the rest are sorted ascending.
    EXPECT_EQ(a, (std::vector<int16_t>{42, 3, 5, 9}));
    int32_t x = 1, y = 2;
    SwapValues(x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}

TEST(Helpers, Splitting) {
    std::vector<std::string> arr{"old"};
    // An empty string returns 0 and leaves the old contents alone. Any other input replaces them,
    // and empty fields between separators are kept, as "a||b" shows.
    EXPECT_EQ(SplitToArray("", "|", arr), 0);
    EXPECT_EQ(arr, std::vector<std::string>{"old"});
    EXPECT_EQ(SplitToArray("4|4|6", "|", arr), 3);
    EXPECT_EQ(arr, (std::vector<std::string>{"4", "4", "6"}));
    EXPECT_EQ(SplitToArray("whole", "|", arr), 1);
    EXPECT_EQ(arr, std::vector<std::string>{"whole"});
    EXPECT_EQ(SplitToArray("a||b", "|", arr), 3);
    EXPECT_EQ(arr, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitToArray("a|b", "", arr), 1);  // no separator to split at

    std::vector<std::string> words;
    EXPECT_EQ(SplitToCollection("", " ", words), 0);
    EXPECT_EQ(SplitToCollection("End current game?", " ", words), 3);
    EXPECT_EQ(words.back(), "game?");
}

}  // namespace
}  // namespace quelbrin
