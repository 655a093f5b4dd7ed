#pragma once
// Progress through the game: what setting up a level records of the player's progress, and where a
// game starts again after game over. (Level groups and the bonus-level numbers are in modern_play.h.)
#include <cstdint>

namespace quelbrin {

// How far the game in progress has come. The level is the one being played, or after a level the
// one just played (a click on the get-ready screen goes on to the next). A Modern game that is played
// again after game over starts from the start level and score (the last level set up outside the demo
// and the score it started with); the level group is the game's highest.
struct GameProgress {
    int16_t Level = 0;
    int32_t Score = 0;
    int16_t StartLevel = 0;
    int32_t StartScore = 0;
    int16_t LevelGroup = 1;
};

// What setting up a Modern level records of the player's progress.
struct LevelProgress {
    bool saveLevelGroup = false;  // the player's stored group is raised to `group`
    int16_t group = 1;            // the level's group
    int16_t gameGroup = 1;        // the game's highest group after the set-up
};
// The stored group (the player's best, 1 when none) is only ever raised, never lowered.
LevelProgress ProgressOfLevel(int16_t level, double storedGroup, int16_t gameGroup);

// Where a game starts again when the player plays on after game over: Classic from the start with no
// points; Modern at the restart level (or the first level of the game's group when that is higher) with
// the score the restart level started with.
struct RestartPoint {
    int16_t level;  // Classic: 0, the first click then starts level 1
    int32_t score;
};
RestartPoint PlayAgainFrom(int16_t mode, int16_t startLevel, int32_t startScore, int16_t levelGroup);

}  // namespace quelbrin
