#include "input/paddle_key_drive.h"

#include <algorithm>

namespace quelbrin {

namespace {
constexpr float kFramesPerSecond = 61.0f;
// The speed gained per frame at factor 1, so that full speed is reached in the time given.
constexpr float kAcceleration = (PaddleKeyDrive::kFullSpeed - PaddleKeyDrive::kStartSpeed) /
                                (PaddleKeyDrive::kSecondsToFullSpeed * kFramesPerSecond);
}  // namespace

void PaddleKeyDrive::Press(int direction) {
    if (direction < 0) left_ = true;
    if (direction > 0) right_ = true;
}

void PaddleKeyDrive::Release(int direction) {
    if (direction < 0) left_ = false;
    if (direction > 0) right_ = false;
}

void PaddleKeyDrive::Stop() {
    left_ = right_ = false;
    stick_ = 0;
    speed_ = 0;
    lastDirection_ = 0;
}

float PaddleKeyDrive::Step(float frameFactor) {
    const int direction = Direction();
    if (direction == 0) {
        speed_ = 0;
        lastDirection_ = 0;
        return stick_ * kFullSpeed * frameFactor;
    }
    // A new press, or a turn, starts again from the starting speed.
    if (direction != lastDirection_) speed_ = kStartSpeed;
    lastDirection_ = direction;
    const float move = speed_ * frameFactor * static_cast<float>(direction);
    speed_ = std::min(kFullSpeed, speed_ + kAcceleration * frameFactor);
    return move;
}

}  // namespace quelbrin
