/*
 * Works out what setting up a level records of the group reached, and where play resumes after
 * game over.
 */
#include "gameplay/progression.h"

#include <algorithm>

#include "gameplay/modern_play.h"

namespace quelbrin {

LevelProgress ProgressOfLevel(int16_t level, double storedGroup, int16_t gameGroup) {
    LevelProgress p;
    p.group = GroupOfLevel(level);
    // Only a strictly higher group is saved, so the stored group is never lowered.
    p.saveLevelGroup = p.group > storedGroup;
    p.gameGroup = std::max(gameGroup, p.group);
    return p;
}

RestartPoint PlayAgainFrom(int16_t mode, int16_t startLevel, int32_t startScore, int16_t levelGroup) {
    if (mode == 0) return {0, 0};
    // A restart level below the group's first level is raised to it, keeping the start score.
    return {std::max<int16_t>(startLevel, FirstLevelOfGroup(levelGroup)), startScore};
}

}  // namespace quelbrin
