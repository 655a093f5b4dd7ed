/*
 * Keeps three pools of short-lived sprites for play: splash droplets from a catch, explosion
 * pieces and sparks. Each Spawn call adds pieces within its pool's cap and key counter, and the
 * matching Update call moves and animates them each frame. Droplets and explosion pieces are
 * removed as they leave the playfield or, for explosions, age out. Sparks are only marked inactive
 * in UpdateSparks and are removed in AgeSparks. The splash and explosion keys restart at 0
 * whenever their pool is empty, and Clear empties all three pools.
 */
#include "gameplay/effect_bursts.h"

#include <memory>

#include "audio_input/sound_effects.h"
#include "core/game_globals.h"
#include "core/random.h"

namespace quelbrin {

namespace {
constexpr int kParticlesSlot = 16;
constexpr int kSparkSlot = 53;

// Setup common to every piece: unscaled, unrotated and active.
std::shared_ptr<cSprite> NewPiece(TextureRef texture) {
    auto s = std::make_shared<cSprite>();
    s->Init(std::move(texture));
    s->RHW = 1;
    s->ScaleSize = 1;
    s->RotationAngle = 0;
    s->Active = true;
    return s;
}
}  // namespace

// Adds ten droplets at random points across the catching paddle's width, each 3 to 10 pixels. A
// full pool gets none, but splashing is still marked active.
void cEffectBursts::SpawnSplash(const cSprite& b, const cSprite& paddle, int16_t orientation, float factor) {
    m_blnSplashActive = true;
    if (m_colSplash.Empty()) m_lngSplashIndex = 0;
    // The cap is checked once per batch, so one batch of ten can take the pool past kSplashCap by
    // up to nine.
    if (m_colSplash.Count() >= kSplashCap) return;
    for (int k = 0; k < 10; ++k) {
        auto s = NewPiece(b.Texture());
        s->FramesPerRow = b.FramesPerRow;
        s->FramesTotal = b.FramesTotal;
        s->AnimDimensions = b.AnimDimensions;
        s->StartFrame = b.StartFrame;
        s->EndFrame = b.EndFrame;
        s->AnimSpeed = b.AnimSpeed;
        s->RowOffset = 0;
        s->Index = static_cast<int16_t>(m_lngSplashIndex);
        const int32_t key = m_lngSplashIndex++;
        s->Width = s->Height = static_cast<float>(RandomInteger(3, 10, false));
        const int left = NearestInt(paddle.LocationX);
        s->LocationX = static_cast<float>(RandomInteger(left, NearestInt(paddle.LocationX + paddle.Width), false));
        s->VelocityX = static_cast<float>(RandomInteger(-4, 4, false)) * factor;
        // With orientation 2, droplets start 16 further in and are thrown toward the bottom, then
        // pulled back to the top edge. Otherwise they are thrown toward the top and pulled down to
        // the bottom.
        if (orientation == 2) {
            s->LocationY = paddle.LocationY + 16;
            s->VelocityY = static_cast<float>(RandomInteger(-8, -4, false)) * factor;
        } else {
            s->LocationY = paddle.LocationY;
            s->VelocityY = static_cast<float>(RandomInteger(4, 8, false)) * factor;
        }
        s->FrameCurrent = static_cast<float>(RandomInteger(s->StartFrame, s->EndFrame, false));
        s->Color = 0xFFFFFF;
        m_colSplash.Add(std::move(s), SpriteKey(key));
    }
}

void cEffectBursts::UpdateSplash(int16_t orientation, float factor) {
    if (!m_blnSplashActive) return;
    const float bottom = static_cast<float>(g_rcPlayfield.bottom), top = static_cast<float>(g_rcPlayfield.top);
    m_colSplash.RemoveIf([&](cSprite& s) {
        // Gravity of 0.5 is scaled by the factor squared, so factor 2 adds 2 per update. Positions
        // subtract VelocityY, so a positive speed moves toward the top.
        s.VelocityY += (orientation == 2 ? 0.5f : -0.5f) * factor * factor;
        s.LocationY -= s.VelocityY;
        s.LocationX += s.VelocityX;
        s.AnimTheta += s.AnimSpeed * factor;
        if (s.AnimTheta > 1) {
            // Droplets are made with AnimDirection 0: like every direction but 1, it runs the frames
            // backward.
            s.AnimTheta = 0;
            if (s.AnimDirection == 1) {
                s.FrameCurrent += 1;
                if (s.FrameCurrent >= s.EndFrame) s.FrameCurrent = s.StartFrame;
            } else {
                s.FrameCurrent -= 1;
                if (s.FrameCurrent <= s.StartFrame) s.FrameCurrent = s.EndFrame;
            }
        }
        s.SetVertexes();
        // Returning true removes a droplet once it passes the edge it is being pulled toward.
        return orientation == 2 ? s.LocationY <= top : s.LocationY >= bottom;
    });
    // Splashing stays active until the last droplet is gone.
    if (m_colSplash.Empty()) m_blnSplashActive = false;
}

// Each piece moves by its speeds and ages once for every new frame. It is removed when it ages out
// or falls 64 past the bottom, and a GameError beeps and ends the pass.
void cEffectBursts::UpdateExplosions(float factor, PlayHost& host) {
    try {
        const float bottom = static_cast<float>(g_rcPlayfield.bottom);
        for (const auto& piece : m_colExplosions.Items()) {
            cSprite& s = *piece;
            s.LocationY -= s.VelocityY;  // a positive velocity moves it up
            s.LocationX += s.VelocityX;
            s.AnimTheta += s.AnimSpeed * factor;
            if (s.AnimTheta > 1) {
                s.AnimTheta = 0;
                s.FrameCurrent += 1;
                if (s.FrameCurrent >= s.FramesTotal) s.FrameCurrent = 0;
                s.Age();
                if (!s.Active) m_colExplosions.Remove(SpriteKey(s.Index));
            }
            s.SetVertexes();
            if (s.LocationY >= bottom + 64) m_colExplosions.Remove(SpriteKey(s.Index));
        }
    } catch (const GameError&) {
        host.Beep();
    }
}

// Spawns five pieces in a cross around (x, y): one at the centre and one at distance r (4 to 12)
// each way along both axes. Style 2 pieces are tinted, 32 pixels and still; other styles are
// white, 48 to 64 pixels and drift. Style 1 plays the big explosion sound.
void cEffectBursts::SpawnExplosion(int32_t x, int32_t y, int style, PlayHost& host) {
    try {
        // The key counter restarts only when the pool is empty, so live keys never repeat.
        if (m_colExplosions.Empty()) m_lngExplosionIndex = 0;
        struct Piece {
            int dx, dy;
            uint32_t color;
            float speed;
        };
        static const Piece kPieces[5] = {{0, 0, 0xFFFF, 1.0f},
                                         {1, 0, 0xFF00, 0.75f},
                                         {0, 1, 0xFFFFFF, 0.4f},
                                         {-1, 0, 0xFF0000, 0.75f},
                                         {0, -1, 0xFFFFFF, 0.4f}};
        const TextureRef texture = host.Texture(kParticlesSlot);
        for (const Piece& p : kPieces) {
            // Full after an earlier burst: no more pieces (and no sound) until some have gone.
            if (m_colExplosions.Count() > kExplosionCap) return;
            const int r = RandomInteger(4, 12, false);
            auto s = NewPiece(texture);
            s->FramesPerRow = 4;
            s->FramesTotal = 16;
            s->RowOffset = 0;
            s->AnimDimensions = 0.25f;
            s->FrameCurrent = 0;
            s->MaxLife = 15;
            s->Clip = true;
            s->AnimSpeed = p.speed;
            s->LocationX = static_cast<float>(x + p.dx * r);
            s->LocationY = static_cast<float>(y + p.dy * r);
            if (style == 2) {
                s->Width = s->Height = 32;
                s->Color = p.color;
            } else {
                s->Width = s->Height = static_cast<float>(RandomInteger(48, 64, false));
                s->Color = 0xFFFFFF;
                s->VelocityX = static_cast<float>(RandomInteger(-5, 5, true));
                s->VelocityY = static_cast<float>(RandomInteger(-5, 5, true));
            }
            s->Index = static_cast<int16_t>(m_lngExplosionIndex);
            m_colExplosions.Add(std::move(s), SpriteKey(m_lngExplosionIndex++));
            // Checking after each add stops a burst as soon as the pool passes kExplosionCap, and
            // a burst stopped this way plays no sound.
            if (m_colExplosions.Count() > kExplosionCap) return;
        }
        host.PlayEffect(style == 1 ? kEffectBigExplode : kEffectExplode);
    } catch (const GameError&) {
        host.Beep();
    }
}

// Adds 1 to 3 eight-pixel sparks centred on (x, y), stopping once the pool passes kSparkCap.
void cEffectBursts::SpawnSparks(int32_t x, int32_t y, float factor, PlayHost& host) {
    const int n = RandomInteger(1, 3, false);
    const TextureRef texture = host.Texture(kSparkSlot);
    for (int k = 0; k < n; ++k) {
        if (m_colSparks.Count() > kSparkCap) return;
        auto s = NewPiece(texture);
        s->Width = s->Height = 8;
        s->LocationX = static_cast<float>(x) - 4;
        s->LocationY = static_cast<float>(y) - 4;
        s->FramesPerRow = 4;
        s->FramesTotal = 16;
        s->EndFrame = 8;
        s->RowOffset = 0;
        s->AnimDimensions = 0.25f;
        s->VelocityX = static_cast<float>(RandomInteger(1, 3, false)) * factor *
                       static_cast<float>(RandomInteger(-1, 4, true));
        s->VelocityY = static_cast<float>(RandomInteger(1, 4, false)) * factor *
                       static_cast<float>(RandomInteger(-1, 1, true));
        s->FrameCurrent = static_cast<float>(RandomInteger(0, 8, false));
        s->Color = 0xFFFFFF;
        s->AnimSpeed = 0.25f;
        // Each spark gets a lifetime of 15 to 20 ages, which AgeSparks counts down.
        s->MaxLife = RandomInteger(15, 20, false);
        s->Clip = true;
        // Sparks have no key: a running number keeps the collection's keys apart.
        m_colSparks.Add(std::move(s), "s" + std::to_string(m_lngSparkSerial++));
        if (m_colSparks.Count() > kSparkCap) return;
    }
}

// The key counters are not reset here. Splash and explosion keys restart on the next spawn into an
// empty pool, and the spark serial keeps counting.
void cEffectBursts::Clear() {
    m_colSplash.Clear();
    m_colExplosions.Clear();
    m_colSparks.Clear();
    m_blnSplashActive = false;
}

// Moves each spark and marks it inactive once it leaves the playfield; removing it is left to
// AgeSparks.
void cEffectBursts::UpdateSparks(float factor) {
    const auto left = static_cast<float>(g_rcPlayfield.left), top = static_cast<float>(g_rcPlayfield.top);
    const auto right = static_cast<float>(g_rcPlayfield.right), bottom = static_cast<float>(g_rcPlayfield.bottom);
    for (cSprite& s : m_colSparks) {
        s.LocationX += s.VelocityX;
        s.LocationY += s.VelocityY;
        // The bounds test uses the position after the first step, before the extra vertical step
        // below.
        if (s.LocationX < left || s.LocationX > right || s.LocationY < top || s.LocationY > bottom) s.Active = false;
        // Sparks fall twice as fast as they move sideways.
        s.LocationY += s.VelocityY;
        s.AnimTheta += s.AnimSpeed * factor;
        if (s.AnimTheta > 1) {
            s.AnimTheta = 0;
            s.FrameCurrent += 1;
            if (s.FrameCurrent >= s.EndFrame) s.FrameCurrent = s.StartFrame;
        }
        s.SetVertexes();
    }
}

void cEffectBursts::AgeSparks() {
    // Walks from the last position down to 1, so RemoveAt never shifts a spark still to be
    // visited. An empty pool starts at 0 and skips the loop.
    for (size_t pos = m_colSparks.Count(); pos >= 1; --pos) {
        cSprite* s = m_colSparks.Item1(pos);
        s->Age();
        if (!s->Active) m_colSparks.RemoveAt(pos);
    }
}

}  // namespace quelbrin
