#include "gameplay/paddle_stack.h"

#include "core/game_globals.h"
#include "gameplay/random.h"

namespace quelbrin {

void PlacePaddles(PaddleStack& stack, int16_t mode) {
    if (stack.orientation == 1 || stack.orientation == 2) {
        const float bottom = static_cast<float>(g_rcPlayfield.bottom), top = static_cast<float>(g_rcPlayfield.top);
        const float atBottom[4] = {0, bottom - 63, bottom - 42, bottom - 21};
        const float atTop[4] = {0, top + 58, top + 37, top + 16};
        SceneryRandom scenery;  // the frame drawn is only looks
        for (int p = 3; p >= 1; --p) {
            cSprite* s = stack.Paddle(p);
            if (!s) continue;
            if (stack.style >= 1 && stack.style <= 3) {
                s->StartFrame = static_cast<int16_t>((stack.style - 1) * 16);
                s->EndFrame = static_cast<int16_t>(s->StartFrame + 15);
            }
            s->FrameCurrent = static_cast<float>(RandomInteger(s->StartFrame, s->EndFrame, false));
            s->LocationY = stack.orientation == 1 ? atBottom[p] : atTop[p];
            s->Flip = stack.orientation == 2;
            s->SetVertexes();
        }
    }
    if (stack.paddles < 1 || stack.paddles > 3) return;
    for (int p = 1; p <= 3; ++p) {
        const bool active = mode == kPaddleModeClassic ? p <= stack.paddles : p > 3 - stack.paddles;
        if (cSprite* s = stack.Paddle(p)) s->Active = active;
    }
}

int LosePaddle(PaddleStack& stack, int16_t mode) {
    const int order[2][3] = {{3, 2, 1}, {1, 2, 3}};
    const int* o = order[mode == kPaddleModeClassic ? 0 : 1];
    for (int k = 0; k < 3; ++k) {
        const int p = o[k];
        if (!stack.IsActive(p)) continue;
        stack.Paddle(p)->Active = false;
        stack.paddlesLeft = static_cast<int16_t>(2 - k);
        if (k == 0) stack.regainPoints = 0;
        if (mode == kPaddleModeClassic) stack.paddles = stack.paddlesLeft;
        return p;
    }
    return 0;
}

int RegainPaddle(PaddleStack& stack) {
    for (int p = 1; p <= 3; ++p) {
        if (stack.Paddle(p) && !stack.IsActive(p)) {
            stack.Paddle(p)->Active = true;
            stack.paddles = static_cast<int16_t>(p);
            return p;
        }
    }
    return 0;
}

bool CollectRegainPoints(PaddleStack& stack, int32_t points) {
    stack.regainPoints += points;
    if (stack.regainPoints <= 99999) return false;
    stack.regainPoints = 0;
    return true;
}

float PaddleXForPointer(float pointerX, bool mirrored) {
    const float left = static_cast<float>(g_rcPlayfield.left);
    const float highest = static_cast<float>(g_rcPlayfield.right) - 64;  // the paddle is 64 wide
    float x = pointerX;
    if (x < left) x = left;
    if (x >= highest) x = highest;
    return mirrored ? static_cast<float>(g_rcPlayfield.right) - ((x - left) + 64) : x;
}

void MovePaddlesTo(PaddleStack& stack, float x) {
    for (int p = 1; p <= 3; ++p) {
        if (cSprite* s = stack.Paddle(p)) {
            s->LocationX = x;
            s->SetVertexes();
        }
    }
}

}  // namespace quelbrin
