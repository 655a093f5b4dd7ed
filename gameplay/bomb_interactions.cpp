// How a Modern bomb is bent by the attractor, deflected by pegs, bounced by shields and split by
// splitters, and how leftover bombs shrink away at the end of a level.
#include <algorithm>
#include <cmath>

#include "audio_input/sound_effects.h"
#include "core/game_globals.h"
#include "gameplay/contact.h"
#include "gameplay/modern_play.h"
#include "core/random.h"

namespace quelbrin {

void cPlay::Attraction(cSprite& b, const cSprite& a, int mode) {
    try {
        const float f = Factor();
        const float dx = b.LocationX - a.LocationX, dy = b.LocationY - a.LocationY;
        // q is the inverse squared distance, so each acceleration component is -Mass*dx/d²; a bomb
        // exactly on the attractor gets q = 0 and no pull.
        const float q = (dx == 0 && dy == 0) ? 0.0f : 1.0f / (dx * dx + dy * dy);
        const float cap = 0.05f * f;
        // The cap bounds each component from above only: dx = -10 with Mass 100 gives +10, cut to
        // 0.05*f, while a negative value passes unchanged.
        b.AccelerationX = std::min(-a.Mass * dx * q, cap);
        b.AccelerationY = std::min(-a.Mass * dy * q, cap);
        // Mode 1 subtracts the acceleration instead of adding it, reversing the attractor's
        // direction.
        if (mode == 1) {
            b.VelocityX -= b.AccelerationX;
            b.VelocityY -= b.AccelerationY;
        } else {
            b.VelocityX += b.AccelerationX;
            b.VelocityY += b.AccelerationY;
        }
        // Both velocity components stay within ten times the frame factor.
        b.VelocityX = std::clamp(b.VelocityX, -10 * f, 10 * f);
        b.VelocityY = std::clamp(b.VelocityY, -10 * f, 10 * f);
    } catch (const GameError& e) {
        Host.LogError("form.Attraction", e);
    }
}

void cPlay::PegStep(cSprite& b) {
    int16_t n = 0;
    // n counts pegs from 1, matching the number stored in b.Peg.
    for (cSprite& peg : m_colPegSprites) {
        n += 1;
        if (!Touches(b, peg)) continue;
        // A bomb still touching the peg it last bounced off is not deflected again on every frame
        // of the overlap.
        if (b.Peg == n) return;
        // A Reverse bomb passes through pegs while the bounce count is 0.
        if (b.Reverse && m_intBounceCount == 0) return;
        // A zero starting speed is replaced by a nonzero value from -2..2, so the deflection below
        // cannot be 0.
        if (b.StartVelocityX == 0) b.StartVelocityX = static_cast<float>(RandomInteger(-2, 2, true));
        int32_t offset = NearestInt(peg.CenterX() - b.CenterX());
        // A dead-centre hit gets a random nonzero offset, so the bomb always goes to one side.
        if (offset == 0) offset = RandomInteger(-5, 5, true);
        const int k = RandomInteger(3, 5, false);
        // Horizontal speed grows with how far off centre the hit is: start speed 2, offset 16 and
        // k 4 give 2*0.5*4 = 4, negated when the peg lies to the right so the bomb goes left.
        b.VelocityX = std::fabs(b.StartVelocityX) * std::fabs(static_cast<float>(offset) / 32.0f) * static_cast<float>(k);
        if (offset > 0) b.VelocityX = -b.VelocityX;
        // A style-1 peg also reverses the vertical direction.
        if (peg.Style == 1) b.VelocityY = -b.VelocityY;
        b.Peg = n;
        Effects.SpawnSparks(NearestInt(peg.CenterX()), NearestInt(peg.CenterY()), Factor(), Host);
        Host.PlayEffect(kEffectPeg);
        return;
    }
}

void cPlay::ShieldStep(cSprite& b) {
    // Positions run from 1 to Count, as ItemAt takes them.
    for (size_t pos = 1; pos <= m_colShieldSprites.Count(); ++pos) {
        // The shared_ptr copy keeps s valid through RemoveSprite below.
        const std::shared_ptr<cSprite> sp = m_colShieldSprites.ItemAt(pos);
        cSprite& s = *sp;
        if (!Touches(b, s)) {
            // Leaving a shield clears the remembered contact, so the next touch bounces again.
            if (b.Sheild == s.Index) b.Sheild = 0;
            continue;
        }
        if (b.Sheild == s.Index) continue;
        b.Sheild = s.Index;
        // While the bounce count is 0, contact is recorded but the bomb neither bounces nor
        // scores.
        if (m_intBounceCount == 0) continue;
        b.Peg = 0;
        const int32_t cx = NearestInt(s.CenterX()), cy = NearestInt(s.CenterY());
        Effects.SpawnSparks(cx, cy, Factor(), Host);
        Progress.Score += s.Score;
        m_lngLevelPoints += s.Score;
        b.VelocityY = -b.VelocityY;
        // When a shield already holds its full number of hits, this touch destroys it: it explodes
        // and is removed.
        if (s.HitCount == s.Hits) {
            Effects.SpawnExplosion(cx, cy, 2, Host);
            m_colShieldSprites.RemoveSprite(&s);
            return;
        }
        Effects.SpawnSparks(cx, cy, Factor(), Host);
        s.HitCount += 1;
        // The first hit switches to frames 32..47 and the second to 16..31; later hits beep with
        // no frame change.
        if (s.HitCount == 1) {
            s.StartFrame = 32;
            s.EndFrame = 47;
        } else if (s.HitCount == 2) {
            s.StartFrame = 16;
            s.EndFrame = 31;
        } else {
            Host.Beep();
        }
        // The shield is nudged the same way the bomb now travels vertically.
        s.VelocityY = b.VelocityY < 0 ? std::fabs(s.VelocityY) : -std::fabs(s.VelocityY);
        s.FrameCurrent = static_cast<float>(RandomInteger(s.StartFrame, s.EndFrame, false));
        Host.PlayEffect(kEffectPluk);
        return;
    }
}

void cPlay::SplitterStep(cDropper& d, cSprite& b) {
    for (cSprite& s : m_colSplitterSprites) {
        if (!Touches(b, s)) continue;
        // Touching a splitter clears the peg memory, even for a bomb that has already split.
        b.Peg = 0;
        if (b.Split) return;
        Host.PlayEffect(kEffectBonusBucket);
        Effects.SpawnSparks(NearestInt(s.CenterX()), NearestInt(s.CenterY()), Factor(), Host);
        int direction;
        // The original bomb is pushed 2 faster away from the splitter's centre, and the copy is
        // given the opposite direction.
        if (b.CenterX() >= s.CenterX()) {
            b.VelocityX = std::fabs(b.VelocityX) + 2;
            direction = -1;
        } else {
            b.VelocityX = -(std::fabs(b.VelocityX) + 2);
            direction = 1;
        }
        const int32_t n = d.GetNextIndex();
        d.AddActiveBomb(n, b, direction, Host);
        if (cSprite* copy = d.ActiveBombs.Get(SpriteKey(n))) {
            copy->Split = true;
            // Below level 15 the copy also gets an upward nudge of 1.
            if (Progress.Level < 15) copy->VelocityY -= 1;
        }
        // The copy counts toward the dropper's bombs to catch or to avoid, matching the original's
        // kind.
        if (b.Dangerous) d.BombsToCatch += 1;
        else d.BombsToAvoid += 1;
        // Marking both the original and the copy as split stops either from splitting again.
        b.Split = true;
        return;
    }
}

bool cPlay::ShrinkLeftoverBombs() {
    bool any = false;
    const float f = Factor();
    for (const auto& dp : m_colDroppers) {
        SpriteCollection& bombs = dp->ActiveBombs;
        bombs.RemoveIf([&](cSprite& b) {
            // A bomb is removed only on the pass after its width reached 0, so `any` stays true
            // for one extra call.
            if (b.Width <= 0) return true;
            any = true;
            // The centre is taken, rounded, before shrinking, so the bomb shrinks 1 per frame
            // about a fixed point.
            const float cx = static_cast<float>(NearestInt(b.CenterX())), cy = static_cast<float>(NearestInt(b.CenterY()));
            b.Width -= 1;
            b.Height -= 1;
            if (b.Width > 0) {
                b.LocationX = cx - b.Width / 2;
                b.LocationY = cy - b.Height / 2;
            }
            b.AnimTheta += b.AnimSpeed * f;
            // Animation advances one frame whenever theta passes 1 and wraps at the end of the
            // frame range in either direction.
            if (b.AnimTheta > 1) {
                b.AnimTheta = 0;
                b.FrameCurrent += b.AnimDirection;
                if (b.AnimDirection >= 0) {
                    if (b.FrameCurrent >= b.EndFrame) b.FrameCurrent = b.StartFrame;
                } else if (b.FrameCurrent <= b.StartFrame) {
                    b.FrameCurrent = b.EndFrame;
                }
            }
            b.SetVertexes();
            return false;
        });
    }
    return any;
}

}  // namespace quelbrin
