#pragma once
// The operating-system services the game uses: clocks, the message pump, the system message box,
// the beep, the single-instance lock and the program's folder.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/input_event.h"
#include "platform/relative_mouse.h"

namespace quelbrin {

// Mouse buttons as the game's handlers see them.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;

// Key codes the game's KeyDown handlers use.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyP = 80;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
inline constexpr int kKeyA = 65;
inline constexpr int kKeyD = 68;

// Receives what the message pump delivers. Coordinates are scene pixels (0..639, 0..479).
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void OnMouseMove(int button, int shift, float x, float y) = 0;
    virtual void OnMouseDown(int button, int shift, float x, float y) = 0;
    virtual void OnMouseUp(int button, int shift, float x, float y) = 0;
    virtual void OnKeyDown(int keyCode, int shift) = 0;
    virtual void OnKeyPress(int charCode) = 0;
    // A key let go (the game's own handlers ignore it; the keyboard's paddle control uses it).
    virtual void OnKeyUp(int keyCode, int shift) {}
    // The gamepad's stick across: -1 full left to 1 full right, 0 at rest (also when the pad goes).
    virtual void OnStick(float deflection) {}
    // The window's close box; the handler decides whether the window may close. One click on the
    // close box is one call.
    virtual void OnCloseRequest() = 0;
    // The system asks the program to end (an end signal, the session closing): no questions, no refusal.
    virtual void OnEndRequest() = 0;
    // The graphics device lost its textures or targets.
    virtual void OnDeviceReset(bool texturesLost) {}
};

class System {
public:
    virtual ~System() = default;

    virtual uint64_t PerformanceFrequency() = 0;
    virtual uint64_t PerformanceCounter() = 0;
    // Milliseconds since an arbitrary start, as a signed 32-bit value that wraps.
    virtual int32_t TickCount() = 0;

    // Collects the pending window, mouse and keyboard events, close and end requests into the event
    // queue, in the order they happened. No handler runs here: the game takes the queued events at one
    // point of its loop (NextEvent). Safe to call at any time to keep the window answering.
    virtual void PumpEvents() = 0;
    // Takes the oldest queued event; false when none waits.
    bool NextEvent(InputEvent& e);
    // Collects the pending events and delivers every queued one to the handlers, in order.
    void PumpMessages(WindowEvents& events);

    // What makes the captured mouse device for the game's window; empty when the platform has none.
    virtual RelativeMouseFactory MouseDevices() { return {}; }

    // Gives the processor away until the performance counter is about to reach the given count.
    // Returns at once when that count has passed. Used for the idle part of a frame.
    virtual void IdleUntil(uint64_t counter) = 0;

    // The system message box with the information icon; returns when the player closes it.
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
    virtual void Beep() = 0;

    // Holds a lock on the given file for the program's lifetime. False when another copy holds it (`why`
    // left empty), or when the file cannot be locked at all (`why` says what is in the way: only a
    // regular file can be locked).
    virtual bool AcquireSingleInstance(const std::string& lockPath, std::string& why) = 0;

    // The folder the program runs from, without a trailing separator.
    virtual std::string ProgramFolder() = 0;
    // The folder for the files the game writes (settings, debug log, lock); the program's folder
    // unless the platform keeps them elsewhere. Empty when there is no place the game may write.
    virtual std::string DataFolder() { return ProgramFolder(); }

protected:
    void QueueEvent(const InputEvent& e) { events_.push_back(e); }

private:
    std::deque<InputEvent> events_;
};

}  // namespace quelbrin
