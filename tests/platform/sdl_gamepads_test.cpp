// Gamepads on the real platform layer, with a pad made by SDL's virtual joystick API: buttons as the
// game's keys, the stick's dead zone, the stick pushed up or down as one key press a push, and a pad
// unplugged while held letting go of everything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sdl_gamepads.h"
#include "platform/sdl_system.h"
#include "support/sdl_events.h"

namespace quelbrin {
namespace {

struct PadEvents : WindowEvents {
    std::vector<std::string> keys;
    float stick = 0;
    int sticks = 0;
    void OnMouseMove(int, int, float, float) override {}
    void OnMouseDown(int, int, float, float) override {}
    void OnMouseUp(int, int, float, float) override {}
    void OnKeyDown(int code, int) override { keys.push_back("down " + std::to_string(code)); }
    void OnKeyUp(int code, int) override { keys.push_back("up " + std::to_string(code)); }
    void OnKeyPress(int) override {}
    void OnCloseRequest() override {}
    void OnEndRequest() override {}
    void OnStick(float deflection) override {
        stick = deflection;
        ++sticks;
    }
};

// A virtual pad with the game controller's buttons and axes, plugged in and opened for setting its state.
class VirtualPad {
public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { Unplug(); }
    bool Ready() const { return joystick_ != nullptr && SDL_IsGameController(index_); }
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
    void Axis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value)); }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST(SdlGamepads, TheStickHasADeadZoneAndRisesEvenlyToFullDeflection) {
    const struct {
        int raw;
        float want;
    } table[] = {{0, 0}, {8000, 0}, {-8000, 0}, {32767, 1}, {-32768, -1}, {-32767, -1}};
    for (const auto& row : table) EXPECT_FLOAT_EQ(SdlGamepads::Deflection(row.raw), row.want) << row.raw;
    // Halfway between the dead zone's edge and full deflection is half speed.
    const int half = static_cast<int>(32767 * (SdlGamepads::kDeadZone + (1 - SdlGamepads::kDeadZone) / 2));
    EXPECT_NEAR(SdlGamepads::Deflection(half), 0.5f, 0.001f);
}

TEST(SdlGamepads, AVirtualPadDrivesTheGameAndLetsGoWhenUnplugged) {
    // The test's window is hidden, never in front: pads count anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    testing::HiddenSdlWindow window;
    if (!window.Get()) GTEST_SKIP() << SDL_GetError();
    SdlSystem system;
    system.Attach(window.Get());
    PadEvents received;
    system.PumpMessages(received);  // the pads start with the window's system
    VirtualPad pad;
    if (!pad.Ready()) GTEST_SKIP() << "no virtual game controller: " << SDL_GetError();
    system.PumpMessages(received);  // plugged in

    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    system.PumpMessages(received);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    system.PumpMessages(received);
    EXPECT_EQ(received.keys, (std::vector<std::string>{"down 13", "up 13", "down 39"}));

    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 6000);  // inside the dead zone: at rest
    system.PumpMessages(received);
    EXPECT_EQ(received.sticks, 0);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    system.PumpMessages(received);
    EXPECT_FLOAT_EQ(received.stick, -1.0f);

    // The stick pushed up or down is one press of Up or Down a push, however long it is held.
    received.keys.clear();
    for (int value : {-32768, -30000, -32768, 0, 20000, 32767, 30000}) {
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, value);
        system.PumpMessages(received);
    }
    EXPECT_EQ(received.keys, (std::vector<std::string>{"down 38", "up 38", "down 40"}));

    // Unplugged with the stick over and pushed down and the D-pad held: all let go.
    received.keys.clear();
    pad.Unplug();
    system.PumpMessages(received);
    EXPECT_EQ(received.stick, 0.0f);
    // (SDL may re-centre the stick before it reports the pad gone: the order is not the point.)
    std::sort(received.keys.begin(), received.keys.end());
    EXPECT_EQ(received.keys, (std::vector<std::string>{"up 39", "up 40"}));
}

}  // namespace
}  // namespace quelbrin
