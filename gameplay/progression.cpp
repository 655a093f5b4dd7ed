#include "gameplay/progression.h"

#include <algorithm>

namespace quelbrin {

int16_t GroupOfLevel(int32_t level) {
    if (level < 1 || level > 50) return 11;
    return static_cast<int16_t>((level - 1) / 5 + 1);
}

int16_t FirstLevelOfGroup(int32_t group) {
    if (group < 1 || group > 10) return 0;
    return static_cast<int16_t>(5 * group - 4);
}

LevelProgress ProgressOfLevel(int32_t level, int32_t storedGroup, int16_t gameGroup) {
    LevelProgress p;
    p.group = GroupOfLevel(level);
    p.saveLevelGroup = p.group > storedGroup;
    p.gameGroup = std::max(gameGroup, p.group);
    return p;
}

FileLevel FileLevelFor(int32_t level, bool bonusDue) {
    switch (level) {
        case 15: case 30: case 45:
            return {static_cast<int16_t>(level), true};
        case 16: case 31: case 46:
            if (bonusDue) return {static_cast<int16_t>(51 + (level - 16) / 15), bonusDue};
            return {static_cast<int16_t>(level), bonusDue};
        default:
            return {static_cast<int16_t>(level), bonusDue};
    }
}

LevelWon AfterModernWin(int32_t level, bool bonusLevel) {
    if (level == 50) return LevelWon::Congratulations;
    return bonusLevel ? LevelWon::BonusSummary : LevelWon::LevelComplete;
}

RestartPoint PlayAgainFrom(int16_t mode, int16_t startLevel, int32_t startScore, int16_t levelGroup) {
    if (mode == 0) return {0, 0};
    return {std::max<int16_t>(startLevel, FirstLevelOfGroup(levelGroup)), startScore};
}

}  // namespace quelbrin
