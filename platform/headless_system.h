#pragma once
// System services for tests: a manual clock, scripted input delivered by the message pump,
// and recorded message boxes and beeps. Nothing here needs a display.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"

namespace quelbrin {

using ScriptedEvent = InputEvent;

class HeadlessSystem final : public System {
public:
    // The clock counts nanoseconds; it moves only when a test (or IdleUntil) moves it.
    uint64_t PerformanceFrequency() override { return 1'000'000'000ull; }
    uint64_t PerformanceCounter() override { return now_; }
    int32_t TickCount() override { return static_cast<int32_t>(tickBase_ + static_cast<int64_t>(now_ / 1'000'000ull)); }
    void PumpEvents() override;
    // Idling on the manual clock jumps it straight to the due time.
    void IdleUntil(uint64_t counter) override { if (counter > now_ && autoAdvance_) now_ = counter; }
    void MessageBox(const std::string& text, const std::string& caption) override { messageBoxes.push_back(text); }
    void Beep() override { ++beeps; }
    bool AcquireSingleInstance(const std::string&, std::string&) override { return true; }
    std::string ProgramFolder() override { return folder_; }

    void AdvanceMs(double ms) { now_ += static_cast<uint64_t>(ms * 1'000'000.0); }
    void SetNowMs(double ms) { now_ = static_cast<uint64_t>(ms * 1'000'000.0); }
    double NowMs() const { return static_cast<double>(now_) / 1'000'000.0; }
    void SetTickBase(int64_t ms) { tickBase_ = ms; }
    // Whether IdleUntil moves the clock (on by default, so a loop never spins forever on a manual clock).
    void SetAutoAdvance(bool on) { autoAdvance_ = on; }
    void SetProgramFolder(std::string folder) { folder_ = std::move(folder); }

    // Scripted input: scripted events are queued for the game by the next pump, one pump taking all of
    // them, unless an event is marked as the end of a batch with Yield().
    void Push(const ScriptedEvent& e) { queue_.push_back({e, false}); }
    void MouseMove(float x, float y, int button = 0) { Push({ScriptedEvent::Kind::MouseMove, button, 0, x, y, 0}); }
    void MouseDown(float x, float y, int button = kButtonLeft) { Push({ScriptedEvent::Kind::MouseDown, button, 0, x, y, 0}); }
    void MouseUp(float x, float y, int button = kButtonLeft) { Push({ScriptedEvent::Kind::MouseUp, button, 0, x, y, 0}); }
    void Click(float x, float y) { MouseDown(x, y); MouseUp(x, y); }
    void KeyDown(int code, int shift = 0) { Push({ScriptedEvent::Kind::KeyDown, 0, shift, 0, 0, code}); }
    void KeyUp(int code, int shift = 0) { Push({ScriptedEvent::Kind::KeyUp, 0, shift, 0, 0, code}); }
    // A key pressed and let go.
    void Key(int code) { KeyDown(code); KeyUp(code); }
    void Stick(float deflection) { Push({ScriptedEvent::Kind::Stick, 0, 0, deflection, 0, 0}); }
    void KeyPress(int ch) { Push({ScriptedEvent::Kind::KeyPress, 0, 0, 0, 0, ch}); }
    void Close() { Push({ScriptedEvent::Kind::Close, 0, 0, 0, 0, 0}); }
    // The system asks the program to end (an end signal).
    void End() { Push({ScriptedEvent::Kind::End, 0, 0, 0, 0, 0}); }
    // Ends the current batch: later events wait for the following pump.
    void Yield() { if (!queue_.empty()) queue_.back().second = true; }
    bool Pending() const { return !queue_.empty(); }
    // Called at every pump (after the scripted events are queued), e.g. to script what happens inside a
    // nested loop.
    std::function<void(HeadlessSystem&)> OnPump;

    int pumps = 0;
    int beeps = 0;
    std::vector<std::string> messageBoxes;

private:
    uint64_t now_ = 1'000'000'000ull;  // start one second in, so time zero is never special
    int64_t tickBase_ = 0;
    bool autoAdvance_ = true;
    std::string folder_ = ".";
    std::deque<std::pair<ScriptedEvent, bool>> queue_;
};

}  // namespace quelbrin
