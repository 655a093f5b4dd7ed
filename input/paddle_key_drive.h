#pragma once
// The paddles under the keyboard and the gamepad: held arrow keys move the stack with a short
// acceleration (a tap moves a few pixels, full speed after a quarter of a second, and at full speed the
// stack crosses the playfield in about 0.6 s); the gamepad's stick sets the speed by its deflection.
namespace quelbrin {

class PaddleKeyDrive {
public:
    // Pixels per frame at frame factor 1 (61 frames a second).
    static constexpr float kStartSpeed = 3.0f;
    static constexpr float kFullSpeed = 900.0f / 61.0f;
    static constexpr float kSecondsToFullSpeed = 0.25f;

    // A direction key went down or up: -1 left, +1 right.
    void Press(int direction);
    void Release(int direction);
    // The stick's deflection, -1 to 1 (0 at rest).
    void Stick(float deflection) { stick_ = deflection; }
    // Forgets the held keys and the stick (a message box opened, a pad went away).
    void Stop();
    // The motion of this frame in pixels (positive to the right); 0 when nothing is held.
    float Step(float frameFactor);
    // True while a key or the stick asks for motion.
    bool Active() const { return Direction() != 0 || stick_ != 0; }

private:
    int Direction() const { return (right_ ? 1 : 0) - (left_ ? 1 : 0); }
    bool left_ = false, right_ = false;
    int lastDirection_ = 0;
    float speed_ = 0;
    float stick_ = 0;
};

}  // namespace quelbrin
