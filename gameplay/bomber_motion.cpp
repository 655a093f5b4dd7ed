// Bombers: the drop schedule, the release of due drops, and how bombers roam and bob.
#include <algorithm>
#include <cmath>
#include <limits>

#include "audio_input/sound_effects.h"
#include "gameplay/modern_play.h"
#include "core/random.h"

namespace quelbrin {

namespace {
int32_t RoundedMs(double ms) {
    // Rounds half to even, then clamps to the int32 range, so huge or negative times cannot
    // overflow the conversion.
    return static_cast<int32_t>(std::clamp(NearestEven(ms), -2147483647.0, 2147483647.0));
}
}  // namespace

void cPlay::RunDropSchedule(double now) {
    const size_t n = m_colDroppers.size();
    // The schedule arrays start at index 1 (slot 0 is unused), so each needs n+1 entries; shorter
    // arrays make the call do nothing.
    if (m_alngNextDropMs.size() < n + 1 || m_ablnDropDue.size() < n + 1) return;
    for (size_t i = 1; i <= n; ++i)
        if (m_alngNextDropMs[i] == 0)
            m_alngNextDropMs[i] = RoundedMs(now + static_cast<double>(i - 1) * m_lngBomberOffset);
    for (size_t i = 1; i <= n; ++i) {
        if (now >= m_alngNextDropMs[i]) {
            // A due bomber's next time is counted from now, not from its old time, so a late frame
            // delays later drops instead of bunching them.
            m_alngNextDropMs[i] = RoundedMs(now + m_colDroppers[i - 1]->DropPeriodMs());
            m_ablnDropDue[i] = true;
        }
    }
}

bool cPlay::DropDue(double now) const {
    const size_t n = m_colDroppers.size();
    if (m_alngNextDropMs.size() < n + 1 || m_ablnDropDue.size() < n + 1) return false;
    for (size_t i = 1; i <= n; ++i)
        if (m_alngNextDropMs[i] == 0 || now >= m_alngNextDropMs[i]) return true;
    return false;
}

double cPlay::NextDropTimeMs(double now) const {
    double next = std::numeric_limits<double>::infinity();
    for (size_t i = 1; i < m_alngNextDropMs.size(); ++i) {
        const double t = m_alngNextDropMs[i];
        // Only times strictly after now count; the result is infinity when none lie ahead.
        if (t > now) next = std::min(next, t);
    }
    return next;
}

void cPlay::ReleaseDueDrops() {
    const float factor = Factor();
    for (size_t i = 1; i <= m_colDroppers.size() && i < m_ablnDropDue.size(); ++i) {
        cDropper& d = *m_colDroppers[i - 1];
        bool due = m_ablnDropDue[i];
        // The due flag is used up every call, even when the drop is then held back.
        m_ablnDropDue[i] = false;
        // A target dropper with no bomb in play always drops and resets the bounce count.
        if (d.IsTarget && d.ActiveBombs.Empty()) {
            m_intBounceCount = 0;
            due = true;
            d.IsDropping = true;
        }
        // A MaxActive of 0 or less means no cap.
        if (d.MaxActive > 0) due = due && d.ActiveBombs.Count() < static_cast<size_t>(d.MaxActive);
        due = due && d.Sprite->Active;
        if (!due) continue;
        if (d.IsTarget) {
            d.AddActiveBomb(d.GetNextIndex(), Host);
            continue;
        }
        const int32_t n = d.GetNextIndex();
        // Non-target droppers release their template bombs in order, with the position starting at
        // 1; past the last one they drop nothing more.
        if (m_aintNextBomb[i] > static_cast<int32_t>(d.Bombs.Count())) continue;
        std::shared_ptr<cSprite> t = d.Bombs.ItemAt(static_cast<size_t>(m_aintNextBomb[i]));
        t->LocationX = d.Sprite->LocationX;
        t->LocationY = d.Sprite->LocationY;
        t->Active = true;
        t->Index = static_cast<int16_t>(n);
        // A bomb number already in play (a template released twice is impossible) would be refused.
        d.ActiveBombs.Add(t, SpriteKey(n));
        // A bomb falling at 7 or more per frame (scaled by factor) whistles as it is released.
        if (std::fabs(t->VelocityY) >= 7 * factor) Host.PlayEffect(kEffectWhistle);
        m_aintNextBomb[i] += 1;
    }
}

void cPlay::MoveBombers(bool roundActive) {
    const float factor = Factor();
    if (roundActive) {
        for (size_t i = 1; i <= m_colDroppers.size() && i < m_asngMoveTimer.size(); ++i) {
            cDropper& d = *m_colDroppers[i - 1];
            cSprite& s = *d.Sprite;
            float& timer = m_asngMoveTimer[i];
            // The timer counts frames until the next choice of horizontal speed.
            timer -= 1;
            s.LocationX += s.VelocityX;
            // Reaching either end of the roaming range clamps the bomber and ends the timer, so a
            // new speed is chosen this frame.
            if (s.LocationX < static_cast<float>(d.XMin)) {
                s.LocationX = static_cast<float>(d.XMin);
                timer = 0;
            }
            // Equal XMin and XMax pin the bomber at that x.
            if (d.XMin == d.XMax) {
                s.LocationX = static_cast<float>(d.XMax);
            } else if (s.LocationX > static_cast<float>(d.XMax) - s.Width) {
                s.LocationX = static_cast<float>(d.XMax) - s.Width;
                timer = 0;
            }
            if (d.Moving && d.YMin != d.YMax) {
                s.LocationY += s.VelocityY * factor;
                if (s.LocationY > static_cast<float>(d.YMax) || s.LocationY < static_cast<float>(d.YMin)) {
                    // Past either vertical limit the bomber reverses and steps back inside.
                    s.VelocityY = -s.VelocityY;
                    s.LocationY += s.VelocityY;
                }
            }
            if (timer <= 0) {
                // A DropSpeed of 0 can only give a speed of 0: it is taken rather than drawn forever.
                const float scale = d.DropSpeed * 2 * factor;
                do {
                    s.VelocityX = static_cast<float>(RandomInteger(-5, 5, false)) * scale;
                } while (s.VelocityX == 0 && scale != 0 && std::isfinite(scale));
                if (!d.Moving) s.VelocityX = 0;
                const double upper = std::clamp(NearestEven(d.DropSpeed * 10.0 + 5), -1.0e6, 1.0e6);
                // Frames until the next change: DropSpeed 1.5 gives round(20) = 20, so 1..20; the
                // ±1e6 clamp keeps the int conversion in range.
                timer = static_cast<float>(RandomInteger(1, static_cast<int>(upper), false));
            }
        }
    }
    // Runs even between rounds, so bombers keep bobbing and animating while play is paused.
    for (const auto& dp : m_colDroppers) {
        cDropper& d = *dp;
        cSprite& s = *d.Sprite;
        if (!d.Moving) {
            s.VelocityX = 0;
            s.LocationY += s.VelocityY;
            // Bombers that do not roam bob vertically within 5 of their starting Y.
            if (s.LocationY <= s.StartY - 5 || s.LocationY >= s.StartY + 5) s.VelocityY = -s.VelocityY;
        }
        s.AnimTheta += s.AnimSpeed * factor;
        if (s.AnimTheta > 1) {
            s.AnimTheta = 0;
            s.FrameCurrent += 1;
            // Frames wrap to 0 at FramesTotal.
            if (s.FrameCurrent >= s.FramesTotal) s.FrameCurrent = 0;
        }
        s.SetVertexes();
    }
}

}  // namespace quelbrin
