// The per-frame update of Modern play: due drops, every bomb's steps in order, the level test and the
// level end.
#include <cmath>

#include "audio_input/sound_effects.h"
#include "core/game_globals.h"
#include "gameplay/contact.h"
#include "gameplay/modern_play.h"
#include "core/random.h"

namespace quelbrin {

namespace {
// Both are read from g_rcPlayfield on each call, as floats.
float Top() { return static_cast<float>(g_rcPlayfield.top); }
float Bottom() { return static_cast<float>(g_rcPlayfield.bottom); }
}  // namespace

// Orientation 2 puts the paddles at the top, so moving toward them means a negative vertical
// speed.
bool cPlay::MovesTowardPaddles(const cSprite& b) const {
    return Paddles.m_intOrientation == 2 ? b.VelocityY < 0 : b.VelocityY > 0;
}

bool cPlay::PastPaddles(const cSprite& b) const {
    return Paddles.m_intOrientation == 2 ? b.LocationY < Top() : b.LocationY > Bottom();
}

// Adds up the ActiveBombs counts of all droppers.
size_t cPlay::BombsInPlay() const {
    size_t n = 0;
    for (const auto& d : m_colDroppers) n += d->ActiveBombs.Count();
    return n;
}

// Once m_blnLevelEnding is set, each later frame skips the bomb update and goes straight to
// EndLevel, until no leftover bombs remain. An error is logged and the frame returns without
// ending the level.
void cPlay::UpdateModerBombs(bool demo) {
    if (!m_blnLevelEnding) {
        try {
            ReleaseDueDrops();
            for (const auto& dp : m_colDroppers) {
                cDropper& d = *dp;
                // Positions count from 1. The loop ends when pos passes the count, which shrinks
                // as bombs are removed.
                for (size_t pos = 1; pos <= d.ActiveBombs.Count();) {
                    const std::shared_ptr<cSprite> b = d.ActiveBombs.ItemAt(pos);
                    bool stop = false;
                    const bool goOn = UpdateBomb(d, b, demo, &stop);
                    // The last paddle is gone: the rest of the frame, including the level test, is
                    // skipped.
                    if (stop) return;
                    // A harmless bomb was let through, so this dropper's remaining bombs wait for
                    // the next frame. Later droppers still update.
                    if (!goOn) break;
                    if (d.ActiveBombs.ItemAt(pos) == b) ++pos;  // else it was removed: the next one moved up
                }
            }
            if (LevelGoesOn()) return;
        } catch (const GameError& e) {
            Host.LogError("form.UpdateModerBombs", e);
            return;
        } catch (const std::exception& e) {
            Host.LogError("form.UpdateModerBombs", GameError(0, "UpdateModerBombs", e.what()));
            return;
        }
    }
    EndLevel(demo);
}

// Example: two normal droppers with zero tallies and one target whose sprite is still Active keep
// the level going.
bool cPlay::LevelGoesOn() const {
    for (const auto& d : m_colDroppers) {
        if (d->IsTarget) {
            // A destroyed target bomber is finished whatever its counters say.
            if (d->Sprite->Active) return true;
            continue;
        }
        if (d->BombsToCatch != 0 || d->BombsToAvoid != 0) return true;
    }
    return false;
}

void cPlay::EndLevel(bool demo) {
    if (demo) return;
    // While leftover bombs are still shrinking, the flag holds, and every frame comes back here.
    if (ShrinkLeftoverBombs()) {
        m_blnLevelEnding = true;
        return;
    }
    if (Progress.Level == 50) {
        // When the host declines, nothing changes, and a later frame calls EndLevel again.
        if (!Host.BeginCongratulations()) return;
        // A single explosion at a random point within the given ranges, after which all three
        // paddles are hidden.
        Effects.SpawnExplosion(RandomInteger(15, 619, false), RandomInteger(17, 415, false),
                               RandomInteger(1, 2, false), Host);
        for (int p = 1; p <= 3; ++p)
            if (cSprite* s = Paddles.Paddle(p)) s->Active = false;
        m_blnLevelEnding = false;
        return;
    }
    m_blnLevelEnding = false;
    if (m_blnBonusLevel) {
        Host.EndPlay(PlayEnd::BonusSummary);
        // Example: a bonus level played as level 16, from file level 51, sets Level back to 15.
        // With the flag cleared, the number 16 maps to itself the next time through LevelToPlay.
        Progress.Level = static_cast<int16_t>(Progress.Level - 1);
        m_blnBonusDue = false;
    } else {
        Host.EndPlay(PlayEnd::LevelComplete);
    }
}

bool cPlay::LoseModernPaddle(bool demo) {
    bool last = false;
    Paddles.LosePaddle(kModeModern, &last);
    // Regain points restart once the player is down to two paddles.
    if (Paddles.m_intPaddlesLeft == 2) m_lngRegainPoints = 0;
    if (last && !demo) Host.EndPlay(PlayEnd::GameOver);
    return last;
}

bool cPlay::UpdateBomb(cDropper& d, const std::shared_ptr<cSprite>& bp, bool demo, bool* stop) {
    cSprite& b = *bp;
    const float f = Factor();
    const int16_t orientation = Paddles.m_intOrientation;

    // 1. Attraction.
    if (m_intEnvEffect != 0 && m_sprAttractor) {
        Attraction(b, *m_sprAttractor, 0);
        // A whistle plays for a fast bomb, one at 7 * f or more, below y 300.
        if (std::fabs(b.VelocityY) >= 7 * f && b.LocationY > 300) Host.PlayEffect(kEffectWhistle);
    }
    // 2. Move.
    b.LocationY += b.VelocityY * f;
    b.LocationX += b.VelocityX * f;
    // 3. Side walls.
    if (b.LocationX > static_cast<float>(g_rcPlayfield.right) - b.Width ||
        b.LocationX < static_cast<float>(g_rcPlayfield.left)) {
        // The bomb bounces and at once steps back by the new velocity. The start velocity is
        // flipped too, and the peg link is cleared.
        b.VelocityX = -b.VelocityX;
        b.StartVelocityX = -b.StartVelocityX;
        b.LocationX += b.VelocityX * f;
        b.Peg = 0;
    }
    // 4. The far wall.
    if ((orientation == 1 && b.LocationY <= Top()) || (orientation == 2 && b.LocationY + b.Height >= Bottom())) {
        // The far wall is the top for orientation 1 and the bottom for orientation 2.
        b.Peg = 0;
        b.VelocityY = -b.VelocityY;
        b.LocationY += b.VelocityY * f;
    }
    // 5. Animation.
    b.AnimDirection = static_cast<int16_t>(b.VelocityX >= 0 ? 1 : -1);
    // Example: AnimSpeed 0.4 at f = 1 gives 0.4, 0.8, then 1.2, so the frame steps every third
    // frame and theta restarts at 0.
    b.AnimTheta += b.AnimSpeed * f;
    if (b.AnimTheta > 1) {
        b.AnimTheta = 0;
        b.FrameCurrent += b.AnimDirection;
        if (b.AnimDirection > 0) {
            if (b.FrameCurrent >= b.EndFrame) b.FrameCurrent = b.StartFrame;
        } else if (b.FrameCurrent <= b.StartFrame) {
            b.FrameCurrent = b.EndFrame;
        }
    }
    b.SetVertexes();
    // 6. Gone behind the bombers (the remaining steps still run for it this frame).
    if ((orientation == 1 && b.VelocityY < 0 && b.LocationY < Top() - b.Height) ||
        (orientation == 2 && b.VelocityY > 0 && b.LocationY > Bottom()))
        d.ActiveBombs.RemoveSprite(&b);
    // 7, 8. Pegs, shields, splitters.
    PegStep(b);
    // A bomb removed in step 6 still takes these steps; the caller's shared_ptr keeps it alive.
    ShieldStep(b);
    if (MovesTowardPaddles(b)) SplitterStep(d, b);
    // 9. Hitting its own bomber.
    if (orientation == 1) HitOwnBomber(d, b);

    // 10. Paddles.
    if (MovesTowardPaddles(b)) {
        // Paddles are tried in order 1..3, and only the first active one touching the bomb
        // decides.
        for (int p = 1; p <= 3; ++p) {
            cSprite* paddle = Paddles.Paddle(p);
            if (!paddle || !paddle->Active || !Touches(b, *paddle)) continue;
            b.Peg = 0;
            // A harmless bomb hit by a paddle counts as a mistake and costs a paddle. The function
            // then returns true, so the next bombs still run.
            if (!b.Dangerous) {
                Host.PlayEffect(kEffectExplode);
                d.ActiveBombs.RemoveSprite(&b);
                d.BombsToAvoid -= 1;
                m_intBombsHandled += 1;
                m_tally.caught += 1;
                m_levelFigures.missed += 1;
                Effects.SpawnExplosion(NearestInt(paddle->CenterX()), NearestInt(paddle->CenterY()), 2, Host);
                if (LoseModernPaddle(demo)) *stop = true;
                return true;
            }
            // A reversing bomb bounces and stays in play. It is not taken off BombsToCatch, and
            // after the break it still gets the past-paddles test.
            if (b.Reverse) {
                m_intBombsHandled += 1;
                m_intBounceCount += 1;
                m_tally.bounced += 1;
                m_levelFigures.caught += 1;
                b.VelocityY = -b.VelocityY;
                if (b.StartVelocityX == 0) b.StartVelocityX = static_cast<float>(RandomInteger(-1, 1, true)) * f;
                const int32_t offset = NearestInt(paddle->CenterX() - b.CenterX());
                // Example: StartVelocityX 2 with the paddle centre 24 px to the right gives 2 *
                // 0.5 * 3 = 3. The positive offset then makes it -3, sending the bomb left.
                b.VelocityX = std::fabs(b.StartVelocityX) * std::fabs(static_cast<float>(offset) / 48.0f) * 3;
                if (offset > 0) b.VelocityX = -b.VelocityX;
                m_intCatchPaddle = static_cast<int16_t>(p);
                Effects.SpawnSplash(b, *paddle, orientation, f);
                Host.PlayEffect(kEffectSplash);
                break;
            }
            // On a bonus level the catch also counts toward the bonus summary figures.
            if (m_blnBonusLevel) {
                m_lngBombsCaught += 1;
                m_lngBonusPoints += b.Score;
            }
            m_intBombsHandled += 1;
            m_tally.caught += 1;
            m_levelFigures.caught += 1;
            d.BombsToCatch -= 1;
            Progress.Score += b.Score;
            m_lngLevelPoints += b.Score;
            m_lngRegainPoints += b.Score;
            m_intCatchPaddle = static_cast<int16_t>(p);
            Effects.SpawnSplash(b, *paddle, orientation, f);
            Host.PlayEffect(kEffectSplash);
            d.ActiveBombs.RemoveSprite(&b);
            return true;  // caught: it cannot also be past the paddles
        }
    }

    // 11. Past the paddles.
    if (PastPaddles(b)) {
        // A dangerous bomb that gets past on a bonus level is only counted, and no paddle is lost.
        if (b.Dangerous) {
            d.ActiveBombs.RemoveSprite(&b);
            d.BombsToCatch -= 1;
            m_tally.missed += 1;
            m_levelFigures.missed += 1;
            if (m_blnBonusLevel) {
                m_intBombsHandled += 1;
                m_lngBombsMissed += 1;
                m_lngPointsMissed += b.Score;
                return true;
            }
            Effects.SpawnExplosion(NearestInt(b.CenterX()), orientation == 2 ? g_rcPlayfield.top : g_rcPlayfield.bottom - 32,
                                   2, Host);
            if (LoseModernPaddle(demo)) *stop = true;
            return true;
        }
        // A harmless bomb let through scores. The false return makes the caller hold this
        // dropper's remaining bombs until the next frame.
        m_intBombsHandled += 1;
        m_levelFigures.letThrough += 1;
        d.BombsToAvoid -= 1;
        Progress.Score += b.Score;
        m_lngRegainPoints += b.Score;
        m_lngLevelPoints += b.Score;
        Host.PlayEffect(kEffectSplash);
        d.ActiveBombs.RemoveSprite(&b);
        return false;
    }
    return true;
}

void cPlay::HitOwnBomber(cDropper& d, cSprite& b) {
    cSprite& bomber = *d.Sprite;
    // A bomb is in reach while falling, or while rising but no more than 32 px below the bomber's
    // y.
    const bool inReach = b.VelocityY > 0 || (b.VelocityY < 0 && b.LocationY <= bomber.LocationY + 32);
    if (!inReach || !bomber.Active || !d.IsTarget) return;
    // Losing contact clears both marks, so the next touch can count as a new hit.
    if (!Touches(b, bomber)) {
        d.IsDropping = false;
        b.Bomber = 0;
        return;
    }
    // Bomber holds the index of the bomber last hit, so one contact scores at most once.
    if (d.IsDropping || b.Bomber == bomber.Index) return;
    b.Bomber = bomber.Index;
    b.Peg = 0;
    // A touch lower down only marks the contact and does not score.
    if (b.LocationY > bomber.LocationY + 32) return;
    const int32_t cx = NearestInt(bomber.CenterX()), cy = NearestInt(bomber.CenterY());
    Progress.Score += d.Score;
    m_lngLevelPoints += d.Score;
    // Example: with Hits 2, the touches at HitCount 0 and 1 each add one, and the third scoring
    // touch destroys the bomber. Every scoring touch, the last included, adds d.Score.
    if (d.HitCount >= d.Hits) {
        bomber.Active = false;
        d.BombsToCatch = 0;
        d.BombsToAvoid = 0;
        Effects.SpawnExplosion(cx - 15, cy + 15, 1, Host);
        Effects.SpawnExplosion(cx, cy, 1, Host);
        Effects.SpawnExplosion(cx + 15, cy + 15, 1, Host);
    } else {
        d.HitCount += 1;
        Effects.SpawnExplosion(cx, cy, 2, Host);
    }
}

}  // namespace quelbrin
