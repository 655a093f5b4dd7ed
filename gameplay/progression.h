#pragma once
// Progress through the game: level groups, bonus levels, what follows a won level, and where a game
// starts again after game over.
#include <cstdint>

namespace quelbrin {

// Groups of five levels: 1..5 -> 1, ..., 46..50 -> 10; any other number -> 11.
int16_t GroupOfLevel(int32_t level);
// The first level of a group (1 -> 1, 2 -> 6, ..., 10 -> 46); 0 for any other group.
int16_t FirstLevelOfGroup(int32_t group);

// What setting up a Modern level records of the player's progress.
struct LevelProgress {
    bool saveLevelGroup = false;  // the player's stored group is raised to `group`
    int16_t group = 1;            // the level's group
    int16_t gameGroup = 1;        // the game's highest group after the set-up
};
// The stored group (the player's best, 1 when none) is only ever raised, never lowered.
LevelProgress ProgressOfLevel(int32_t level, int32_t storedGroup, int16_t gameGroup);

// The level of the file that plays for a level number: after level 15, 30 or 45 has been set up (which
// marks a bonus as due), 16, 31 and 46 play the bonus levels 51, 52 and 53 first.
struct FileLevel {
    int16_t number;
    bool bonusDue;  // the mark after this set-up
};
FileLevel FileLevelFor(int32_t level, bool bonusDue);

// What winning a Modern level leads to: the level-complete box, the bonus summary (the level number then
// goes back one and the bonus mark is cleared), or after level 50 the congratulations.
enum class LevelWon { LevelComplete, BonusSummary, Congratulations };
LevelWon AfterModernWin(int32_t level, bool bonusLevel);

// Where a game starts again when the player plays on after game over: Classic from the start with no
// points; Modern at the restart level (or the first level of the game's group when that is higher) with
// the score the restart level started with.
struct RestartPoint {
    int16_t level;  // Classic: 0, the first click then starts level 1
    int32_t score;
};
RestartPoint PlayAgainFrom(int16_t mode, int16_t startLevel, int32_t startScore, int16_t levelGroup);

}  // namespace quelbrin
