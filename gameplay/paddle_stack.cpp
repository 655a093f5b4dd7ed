/*
 * Places, activates, moves and takes away the paddles of a cPaddleStack, and gives each paddle's
 * height through PaddleTop. SetPaddleOrientation sets frames, height and flip, then uses ActiveFor
 * to pick the paddles in play for m_intPaddles and the mode. MovePaddles clamps the pointer and
 * moves every paddle to one x. LosePaddle and RegainPaddle switch Active one paddle at a time and
 * keep m_intPaddles and m_intPaddlesLeft in step.
 */
#include "gameplay/paddle_stack.h"

#include "audio_input/sound_effects.h"
#include "core/game_globals.h"
#include "core/random.h"

namespace quelbrin {

namespace {
constexpr float kPaddleWidth = 64;

// Paddles in play per count: Modern keeps the ones at the edge, Classic the ones nearest the bombers.
bool ActiveFor(int16_t mode, int16_t count, int p) {
    if (count == 3) return true;
    if (mode == kModeModern) return p > 3 - count;
    return p <= count;
}
}  // namespace

float PaddleTop(int16_t orientation, int p) {
    const Rect& r = g_rcPlayfield;
    if (orientation == 1) return static_cast<float>(r.bottom - 84 + 21 * p);  // 352, 373, 394
    if (orientation == 2) return static_cast<float>(r.top + 79 - 21 * p);     // 75, 54, 33
    return 0;
}

void cPaddleStack::SetPaddleOrientation(int16_t mode, PlayHost& host) {
    try {
        if (m_intOrientation == 1 || m_intOrientation == 2) {
            for (int p = 3; p >= 1; --p) {
                cSprite* s = Paddle(p);
                if (!s) continue;
                if (m_intPaddleStyle >= 1 && m_intPaddleStyle <= 3) {
                    // Style 2, for example, gives frames 16 to 31.
                    s->StartFrame = static_cast<int16_t>((m_intPaddleStyle - 1) * 16);
                    s->EndFrame = static_cast<int16_t>(s->StartFrame + 15);
                }
                s->FrameCurrent = static_cast<float>(RandomInteger(s->StartFrame, s->EndFrame, false));
                s->LocationY = PaddleTop(m_intOrientation, p);
                s->Flip = m_intOrientation == 2;
                s->SetVertexes();
            }
        }
        // A count outside 1..3 leaves every Active flag as it was.
        if (m_intPaddles >= 1 && m_intPaddles <= 3)
            for (int p = 1; p <= 3; ++p)
                if (cSprite* s = Paddle(p)) s->Active = ActiveFor(mode, m_intPaddles, p);
    } catch (const GameError& e) {
        host.LogError("SetPaddleOrientation", e);
    }
}

void cPaddleStack::MovePaddles(int32_t x, int16_t mode, bool demo, bool halted) {
    if (demo) return;
    const cSprite* first = Paddle(1);
    const float width = first ? first->Width : kPaddleWidth;
    const Rect& r = g_rcPlayfield;
    float px = static_cast<float>(x);
    if (px < static_cast<float>(r.left)) px = static_cast<float>(r.left);
    // Clamping keeps the whole stack inside the playfield, with paddle 1's width standing for all
    // three.
    if (px >= static_cast<float>(r.right) - width) px = static_cast<float>(r.right) - width;
    if (halted) return;
    for (int p = 1; p <= 3; ++p) {
        cSprite* s = Paddle(p);
        if (!s) continue;
        // Mirroring reflects the stack across the playfield: with left 0, right 640, px 100 and
        // width 64, the stack's left edge lands at 476.
        s->LocationX = (mode == kModeModern && m_blnMirrored)
                           ? static_cast<float>(r.right) - ((px - static_cast<float>(r.left)) + s->Width)
                           : px;
        s->SetVertexes();
    }
}

int cPaddleStack::ActiveCount() const {
    int count = 0;
    for (int p = 1; p <= 3; ++p)
        if (const cSprite* s = Paddle(p); s && s->Active) ++count;
    return count;
}

int cPaddleStack::LosePaddle(int16_t mode, bool* last) {
    // Modern gives up paddle 1 first and Classic gives up paddle 3 first.
    const int modern[3] = {1, 2, 3}, classic[3] = {3, 2, 1};
    const int* order = mode == kModeModern ? modern : classic;
    for (int k = 0; k < 3; ++k) {
        cSprite* s = Paddle(order[k]);
        if (!s || !s->Active) continue;
        s->Active = false;
        m_lngLosses += 1;
        // The count left comes from the position in the order, not from a recount of the active
        // paddles.
        m_intPaddlesLeft = static_cast<int16_t>(k == 0 ? 2 : k == 1 ? 1 : 0);
        // Classic lowers its count as well, so a later SetPaddleOrientation keeps the same paddles
        // in play.
        if (mode != kModeModern) m_intPaddles = m_intPaddlesLeft;
        if (last) *last = k == 2;
        return order[k];
    }
    if (last) *last = false;
    return 0;
}

bool cPaddleStack::RegainPaddle(PlayHost& host) {
    for (int p = 1; p <= 3; ++p) {
        cSprite* s = Paddle(p);
        if (!s || s->Active) continue;
        s->Active = true;
        host.PlayEffect(kEffectBonusBucket);
        // When the paddles in play are 1 to n, as Classic's losses from 3 downward leave them, the
        // paddle given back is n + 1 and its number is the new count.
        m_intPaddles = static_cast<int16_t>(p);
        return true;
    }
    return false;
}

void cPaddleStack::StepPaddles(float factor) {
    for (int p = 1; p <= 3; ++p) {
        cSprite* s = Paddle(p);
        if (!s) continue;
        s->LocationX += s->VelocityX;
        s->AnimTheta += s->AnimSpeed * factor;
        if (s->AnimTheta > 1) {
            s->AnimTheta = 0;
            s->FrameCurrent += 1;
            // The frame wraps before EndFrame itself is shown, the same way AnimateObstacles
            // cycles forward.
            if (s->FrameCurrent >= s->EndFrame) s->FrameCurrent = s->StartFrame;
        }
        s->SetVertexes();
    }
}

}  // namespace quelbrin
