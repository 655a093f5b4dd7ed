#pragma once
// The real system services on SDL: the high-resolution clock, the event pump, message box, beep,
// the single-instance lock and the program's folder.
#include <cstdint>
#include <functional>

#include "platform/sdl_gamepads.h"
#include "platform/system.h"

struct SDL_Window;

namespace quelbrin {

class SdlSystem final : public System {
public:
    SdlSystem();
    ~SdlSystem() override;

    // The window whose events are pumped (the owner of message boxes).
    void Attach(SDL_Window* window) { window_ = window; }

    uint64_t PerformanceFrequency() override;
    uint64_t PerformanceCounter() override;
    int32_t TickCount() override;
    void PumpEvents() override;
    RelativeMouseFactory MouseDevices() override;
    void IdleUntil(uint64_t counter) override;
    void MessageBox(const std::string& text, const std::string& caption) override;
    void Beep() override;
    bool AcquireSingleInstance(const std::string& lockPath, std::string& why) override;
    std::string ProgramFolder() override;
    std::string DataFolder() override;

    // What the system beep does (the game connects a short sound; silent otherwise).
    std::function<void()> BeepHandler;

private:
    SDL_Window* window_ = nullptr;
    // When the last close-box event came (SDL's clock, ms): SDL's quit event that may follow it is
    // the same close, not a second request.
    uint32_t lastCloseMs_ = 0;
    bool closeSeen_ = false;
    int lockFd_ = -1;
    std::string dataFolder_;
    std::string gameFolder_;
    bool timerSlackSet_ = false;
    SdlGamepads gamepads_;
};

// Maps an SDL key to the key code the game's handlers use (0 for keys the game has no code for).
int KeyCodeFromSdl(int sdlKeycode);
// The game's shift mask (1 Shift, 2 Ctrl, 4 Alt) from SDL's modifier state.
int ShiftMaskFromSdl(int sdlMod);
// The folder of the running executable (from /proc/self/exe); empty when the system cannot give it.
std::string ExecutableFolder();

}  // namespace quelbrin
