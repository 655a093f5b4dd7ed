#pragma once
// A scripted mouse for tests and headless runs: motion and buttons are set by hand and read by
// the next poll, exactly as a captured system mouse would report them.
#include <memory>

#include "platform/relative_mouse.h"

namespace quelbrin {

class HeadlessMouse {
public:
    HeadlessMouse();

    // Motion the next poll reports (added up until then).
    void Move(int32_t dx, int32_t dy);
    // The state the next poll reads, without events (as a device polled for its state alone sees it).
    void SetButton(int button, bool pressed);
    // A press or release as the window's events report it: the poll sees the change even when the
    // button is back where it was by then.
    void ButtonEvent(int button, bool pressed);
    // Refuse the next device creation (no mouse) or capture (window not in front).
    void SetNoDevice(bool on);
    void SetCaptureRefused(bool on);
    // While on, a held device fails its reads (as when the window has lost the mouse).
    void SetLost(bool on);

    bool Held() const;
    int DevicesCreated() const;

    // The factory to hand to the input system.
    RelativeMouseFactory Factory();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

}  // namespace quelbrin
