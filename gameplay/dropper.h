#pragma once
// One Modern bomber: its sprite, the bombs it will drop (its templates), the bombs it has in play and
// the counters that decide when the level is won.
#include <cstdint>
#include <memory>
#include <string>

#include "gameplay/play_host.h"
#include "presentation/sprite.h"
#include "presentation/sprite_collection.h"

namespace quelbrin {

class cDropper {
public:
    cDropper();

    std::shared_ptr<cSprite> Sprite;  // the bomber, 64 x 64
    SpriteCollection Bombs;           // templates, keyed by Index and "K"
    SpriteCollection ActiveBombs;     // bombs in play, keyed by their number and "K"

    std::string UniqueID;
    int32_t LocationX = 0, LocationY = 0;
    bool Moving = false;
    int32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0;
    float DropSpeed = 0;
    float DropInterval = 0;
    int16_t MaxActive = 0;
    int16_t YSpeed = 0;
    int16_t Hits = 0;
    int32_t Score = 0;
    int16_t HitCount = 0;
    bool IsTarget = false;
    int32_t BombsToCatch = 0;
    int32_t BombsToAvoid = 0;
    int32_t m_lngActiveIndex = 1;
    bool IsDropping = false;

    // The number for the next bomb put into play (then counts on).
    int32_t GetNextIndex() { return m_lngActiveIndex++; }

    // A target bomber's drop: a copy of a random template leaves the middle of the bomber's top edge.
    // Nothing is dropped when the bomber has no templates.
    void AddActiveBomb(int32_t p_lngIndex, PlayHost& host);
    // A split: a copy of the given bomb, moving sideways at its speed in the given direction (1 or -1).
    void AddActiveBomb(int32_t p_lngIndex, const cSprite& p_varBomb, int p_varDirection, PlayHost& host);

    // Milliseconds between two drops: 2000 - 16 x DropInterval, kept within the range of a Long.
    double DropPeriodMs() const;
    // Finished: a counted bomber with nothing left to deal with, or a destroyed target bomber.
    bool Finished() const;
};

}  // namespace quelbrin
