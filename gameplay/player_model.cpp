#include "gameplay/player_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_globals.h"

namespace quelbrin {
namespace {

constexpr double kBomb = 32;           // a bomb's width and height
constexpr double kPaddle = 64;         // a paddle's width
constexpr double kTouch = 48;          // centres closer than this touch (half a bomb and half a paddle)
constexpr double kCatchSlack = 40;     // how far off-centre the player dares to catch
constexpr double kClear = 54;          // how far it keeps from a harmless bomb
constexpr double kLookAhead = 3.0 * 61;  // frames ahead it pays attention to (three seconds)
constexpr double kSpeedUpMs = 200;     // how long the hand takes to reach full speed
constexpr double kOvershoot = 1.15;    // how much later than it should the hand starts to slow down
constexpr double kBounceSight = 72;    // how close to a side wall a bomb is before its bounce is foreseen
constexpr double kGuessSpread = 0.2;   // pixels of error in a landing guess per frame the bomb still falls
constexpr double kSwitchMs = 120;      // the least time the hand waits after the eye changes bombs
constexpr double kMotorSpread = 0.1;   // a quick move ends off by this share of its length (standard deviation)
constexpr double kSettled = 3;         // pixels from where it was heading at which the hand counts as stopped

// Where a bomb moving sideways by `dx` from `x` (its left edge) ends, bouncing off the side walls.
double Bounced(double x, double dx, double left, double right) {
    const double span = right - left - kBomb;
    if (span <= 0) return x;
    double p = std::fmod(x - left + dx, 2 * span);
    if (p < 0) p += 2 * span;
    if (p > span) p = 2 * span - p;
    return left + p;
}

}  // namespace

HumanPlayer::HumanPlayer(HumanLimits limits, uint32_t seed, float frameFactor)
    : m_limits(limits), m_sngFactor(frameFactor), m_random(seed ^ 0x9E3779B9u) {
    const double frameMs = 1000.0 / 61.0 * frameFactor;
    m_lngDelayFrames = std::max<int32_t>(0, static_cast<int32_t>(std::lround(limits.reactionMs / frameMs)));
    m_dblStep = limits.maxSpeed * frameMs / 1000.0;
    m_dblAccel = m_dblStep / std::max(1.0, kSpeedUpMs / frameMs);
}

void HumanPlayer::Reset() {
    m_seen.clear();
    m_target = nullptr;
    m_dblAimError = 0;
    m_lngSwitching = 0;
    m_dblVelocity = 0;
    m_dblGoal = -1;
    m_dblMotorError = 0;
    m_lngCorrecting = -1;
}

double HumanPlayer::Estimate(double x, double dx, double frames) const {
    // Where a bomb at `x` (left edge) moving sideways `dx` a frame will be after `frames` frames. A bounce
    // off a side wall is foreseen only when the bomb is already close to that wall; before, the eye
    // follows the straight line and expects the bomb at the wall.
    const double left = g_rcPlayfield.left, right = g_rcPlayfield.right;
    const double toWall = dx > 0 ? right - kBomb - x : dx < 0 ? x - left : 1e9;
    if (toWall < kBounceSight) return Bounced(x, dx * frames, left, right);
    return std::clamp(x + dx * frames, left, right - kBomb);
}

double HumanPlayer::Gaussian() {
    // Box-Muller on the engine's own numbers, so that every library gives the same runs.
    const double u1 = (static_cast<double>(m_random()) + 1.0) / 4294967297.0;
    const double u2 = static_cast<double>(m_random()) / 4294967296.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

void HumanPlayer::Landings(const cPaddleStack& stack, const Sight& seen, double hand, std::vector<Landing>& out) const {
    out.clear();
    const bool top = stack.m_intOrientation == 2;
    // A harmless bomb must miss the nearest paddle in play; a dangerous one can still be caught by the
    // farthest, up to its middle.
    double nearest = top ? -1e9 : 1e9, farthest = top ? 1e9 : -1e9;
    for (int p = 1; p <= 3; ++p) {
        const cSprite* s = stack.Paddle(p);
        if (!s || !s->Active) continue;
        nearest = top ? std::max<double>(nearest, s->LocationY + 16) : std::min<double>(nearest, s->LocationY);
        farthest = top ? std::min<double>(farthest, s->LocationY + 8) : std::max<double>(farthest, s->LocationY + 8);
    }
    if (std::fabs(nearest) > 1e8) return;
    for (const SeenBomb& b : seen.bombs) {
        const double vy = static_cast<double>(b.vy) * m_sngFactor;
        if (top ? vy >= 0 : vy <= 0) continue;  // going away
        const double line = b.dangerous ? farthest : nearest;
        const double gap = top ? b.y - line : line - (b.y + kBomb);
        if (gap < -kBomb) continue;  // already past
        // Frames from the moment seen; what it saw is m_lngDelayFrames old.
        const double frames = std::max(0.0, gap) / std::fabs(vy);
        const double ahead = frames - m_lngDelayFrames;
        if (ahead < 0 || ahead > kLookAhead) continue;
        const double x = Estimate(b.x, static_cast<double>(b.vx) * m_sngFactor, frames) + kBomb / 2;
        if (b.dangerous) {
            // A bomb that by now reaches the paddles right above it counts as caught: the player is already
            // on its way to the next one, without waiting to see the catch.
            const double touch = std::max(0.0, top ? b.y - nearest : nearest - (b.y + kBomb)) / std::fabs(vy);
            if (touch <= m_lngDelayFrames && std::fabs(x - hand) < kTouch - 8) continue;
        }
        out.push_back({&b, ahead, x});
    }
    std::sort(out.begin(), out.end(), [](const Landing& a, const Landing& b) { return a.frames < b.frames; });
}

float HumanPlayer::Step(const cPaddleStack& stack, const Sight& now, bool mirrored) {
    const cSprite* p1 = stack.Paddle(1);
    if (!p1) return 0;
    const double left = g_rcPlayfield.left, right = g_rcPlayfield.right;
    const double lowest = left + kPaddle / 2, highest = right - kPaddle / 2;
    const double hand = std::clamp(static_cast<double>(p1->LocationX) + kPaddle / 2, lowest, highest);

    m_seen.push_back(now);
    if (static_cast<int32_t>(m_seen.size()) <= m_lngDelayFrames) return mirrored ? static_cast<float>(right - (hand + kPaddle / 2 - left)) : static_cast<float>(hand - kPaddle / 2);
    while (static_cast<int32_t>(m_seen.size()) > m_lngDelayFrames + 1) m_seen.pop_front();
    const Sight& seen = m_seen.front();

    std::vector<Landing> landings;
    Landings(stack, seen, hand, landings);

    // The earliest dangerous bomb it can still reach; failing that, the earliest dangerous one.
    const Landing* aim = nullptr;
    for (const Landing& l : landings) {
        if (!l.bomb->dangerous) continue;
        if (!aim) aim = &l;
        if (std::fabs(l.x - hand) <= m_dblStep * l.frames + kCatchSlack) {
            aim = &l;
            break;
        }
    }
    bool newTarget = false;
    if (aim && aim->bomb->id != m_target) {
        // The eye moves to another bomb; the hand carries on a moment before it follows.
        newTarget = true;
        const bool first = m_target == nullptr;
        m_target = aim->bomb->id;
        m_dblAimError = Gaussian();
        const double frameMs = 1000.0 / 61.0 * m_sngFactor;
        const double wait = kSwitchMs * (1 + 0.5 * std::fabs(Gaussian()));
        m_lngSwitching = first ? 0 : static_cast<int32_t>(std::lround(wait / frameMs));
    }
    if (!aim) m_target = nullptr;

    // Where the stack's centre should be when the aimed bomb arrives.
    double goal = hand;
    double wanted = hand;
    if (aim) {
        wanted = aim->x;
        if (aim->bomb->reverse && !seen.targetX.empty()) {
            // Hit it off-centre so that it flies back toward the nearest target bomber: the paddle's side
            // it touches sends it that way, the faster the further from the middle.
            size_t t = 0;
            for (size_t i = 1; i < seen.targetX.size(); ++i)
                if (std::fabs(seen.targetX[i] - aim->x) < std::fabs(seen.targetX[t] - aim->x)) t = i;
            const double rise = std::max(1.0, std::fabs(static_cast<double>(aim->bomb->vy)));
            const double upFrames = std::max(1.0, (static_cast<double>(p1->LocationY) - seen.targetY[t]) / rise);
            const double drift = std::max(1.0, std::fabs(static_cast<double>(aim->bomb->vx)));
            const double needed = (seen.targetX[t] - aim->x) / upFrames;  // sideways speed to get there
            const double offset = std::clamp(needed / (3 * drift) * 48, -36.0, 36.0);
            wanted = aim->x - offset;
        }
        // The guess of where it lands is the worse the farther it still has to fall.
        wanted += m_dblAimError * (m_limits.aimNoise + kGuessSpread * aim->frames);
    }

    // The place nearest the wanted one that still catches the aimed bomb and lets every harmless bomb
    // that arrives before it go by; without a harmless bomb in the way that is the wanted place itself.
    auto whereAt = [&](double place, double frames) {
        const double d = place - hand, most = m_dblStep * frames;
        return hand + std::clamp(d, -most, most);
    };
    auto safe = [&](double place) {
        for (const Landing& l : landings) {
            if (l.bomb->dangerous) continue;
            if (aim && l.frames > aim->frames + 6) break;
            if (!aim && l.frames > 61) break;
            if (std::fabs(whereAt(place, l.frames) - l.x) < kClear) return false;
        }
        return true;
    };
    double best = std::numeric_limits<double>::infinity();
    bool found = false;
    for (double c = lowest; c <= highest + 0.5; c += 4) {
        if (aim && std::fabs(c - aim->x) > kCatchSlack) continue;
        if (!safe(c)) continue;
        const double cost = std::fabs(c - wanted);
        if (cost < best) {
            best = cost;
            goal = c;
            found = true;
        }
    }
    if (!found) {
        // Nothing both catches and avoids: get out of the way of the harmless bomb if it comes first.
        goal = wanted;
        if (aim && !safe(wanted)) {
            for (double c = lowest; c <= highest + 0.5; c += 4) {
                if (!safe(c)) continue;
                const double cost = std::fabs(c - hand);
                if (cost < best) {
                    best = cost;
                    goal = c;
                }
            }
        }
    }
    // A quick move does not end exactly where it was meant to: the hand lands off by a share of the way
    // it went, and only once it has stopped and the player has seen where the paddles are does a smaller
    // second move correct it.
    if (newTarget) {
        m_dblMotorError = Gaussian() * kMotorSpread * std::fabs(goal - hand);
        m_lngCorrecting = -1;
    }
    if (!aim) m_dblMotorError = 0;
    goal = std::clamp(goal + m_dblMotorError, lowest, highest);
    if (m_lngCorrecting < 0 && std::fabs(goal - hand) < kSettled && std::fabs(m_dblVelocity) < kSettled) {
        m_lngCorrecting = m_lngDelayFrames;
    } else if (m_lngCorrecting == 0) {
        m_dblMotorError = Gaussian() * kMotorSpread * std::fabs(m_dblMotorError);
        m_lngCorrecting = -1;
    }
    if (m_lngCorrecting > 0) --m_lngCorrecting;

    // While the eye has just changed bombs the hand still heads where it was going.
    if (m_lngSwitching > 0) {
        --m_lngSwitching;
        if (m_dblGoal >= 0) goal = m_dblGoal;
    } else {
        m_dblGoal = goal;
    }

    // The hand speeds up and slows down over a moment, no faster than it can, and starts braking a little
    // late, so it overshoots and comes back.
    const double d = goal - hand;
    const double brake = std::sqrt(2 * m_dblAccel * std::fabs(d)) * kOvershoot;
    const double want = std::copysign(std::min(m_dblStep, brake), d);
    m_dblVelocity += std::clamp(want - m_dblVelocity, -m_dblAccel, m_dblAccel);
    const double next = std::clamp(hand + m_dblVelocity, lowest, highest);
    if (next == lowest || next == highest) m_dblVelocity = 0;
    const double stackLeft = next - kPaddle / 2;
    // On a mirrored level the stack moves against the pointer: point where it lands there.
    if (mirrored) return static_cast<float>(right - ((stackLeft - left) + kPaddle));
    return static_cast<float>(stackLeft);
}

}  // namespace quelbrin
