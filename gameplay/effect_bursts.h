#pragma once
// The short bursts play spawns: the splash of a caught bomb, explosions and sparks. The splash droplets
// and the explosion pieces move here, with play's frame; sparks move and age as they are drawn.
#include <cstdint>

#include "gameplay/play_host.h"
#include "presentation/sprite_collection.h"

namespace quelbrin {

class cEffectBursts {
public:
    SpriteCollection m_colSplash;
    SpriteCollection m_colExplosions;
    SpriteCollection m_colSparks;
    bool m_blnSplashActive = false;
    int32_t m_lngSplashIndex = 0;
    int32_t m_lngExplosionIndex = 0;
    int64_t m_lngSparkSerial = 0;  // sparks have no key of their own

    static constexpr size_t kSplashCap = 30;
    static constexpr size_t kExplosionCap = 99;
    static constexpr size_t kSparkCap = 10;

    // Ten droplets of the bomb's colour spring from the paddle that caught it.
    void SpawnSplash(const cSprite& bomb, const cSprite& paddle, int16_t orientation, float factor);
    // The droplets rise, fall back and vanish at the paddles' edge of the playfield.
    void UpdateSplash(int16_t orientation, float factor);
    // The explosion pieces fly, cycle their frames and age (a life counts frame steps); a piece that
    // has lived out or fallen below the playfield goes.
    void UpdateExplosions(float factor, PlayHost& host);
    // Five pieces about (x, y): style 2 small and standing, styles 1 and 3 large and flying.
    void SpawnExplosion(int32_t x, int32_t y, int style, PlayHost& host);
    // One to three sparks centred on (x, y).
    void SpawnSparks(int32_t x, int32_t y, float factor, PlayHost& host);
    // A frame of the sparks: they move (falling twice as fast as they move sideways), leave the
    // playfield inactive and step their frames; then, once drawn, they age and the spent ones go.
    void UpdateSparks(float factor);
    void AgeSparks();
    void Clear();
};

}  // namespace quelbrin
