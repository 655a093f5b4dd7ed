/*
 * Every device the factory makes shares one Shared record with HeadlessMouse, so what a test sets
 * is what the next read returns. A read hands over the summed motion and zeroes it, and queued
 * button changes are taken once. Each device adds itself to the shared hold count while acquired
 * and leaves it on Unacquire or destruction.
 */
#include "platform/headless_relative_mouse.h"

#include <utility>
#include <vector>

#include "core/conventions.h"

namespace quelbrin {

// Held by the scripting side and every created device; held counts devices now acquired, created
// counts devices the factory made.
struct HeadlessMouse::Shared {
    MouseDeviceState pending;
    std::vector<MouseButtonChange> changes;
    bool noDevice = false;
    bool captureRefused = false;
    bool lost = false;
    int held = 0;
    int created = 0;
};

namespace {

class HeadlessRelativeMouse final : public RelativeMouse {
public:
    explicit HeadlessRelativeMouse(std::shared_ptr<HeadlessMouse::Shared> shared) : m_shared(std::move(shared)) {}
    ~HeadlessRelativeMouse() override { Unacquire(); }

    void Acquire() override {
        if (m_held) return;
        // A refused capture throws before the device counts as held, so a later Acquire can try
        // again.
        if (m_shared->captureRefused)
            throw GameError(kObjectErrorBase + 0x63, "clsDIMouse8", "the mouse cannot be captured");
        m_held = true;
        ++m_shared->held;
    }
    void Unacquire() override {
        if (!m_held) return;
        m_held = false;
        --m_shared->held;
    }
    bool ReadState(MouseDeviceState& state) override {
        // Not held or lost: motion and queued changes stay in place for a later successful read.
        if (!m_held || m_shared->lost) return false;
        state = m_shared->pending;
        // Motion is handed over once, but buttons stay as last set until changed again.
        m_shared->pending.lX = m_shared->pending.lY = m_shared->pending.lZ = 0;
        return true;
    }
    std::vector<MouseButtonChange> TakeButtonChanges() override {
        if (!m_held || m_shared->lost) return {};
        return std::exchange(m_shared->changes, {});
    }

private:
    std::shared_ptr<HeadlessMouse::Shared> m_shared;
    bool m_held = false;
};

}  // namespace

HeadlessMouse::HeadlessMouse() : m_shared(std::make_shared<Shared>()) {}

void HeadlessMouse::Move(int32_t dx, int32_t dy) {
    m_shared->pending.lX += dx;
    m_shared->pending.lY += dy;
}
void HeadlessMouse::SetButton(int button, bool pressed) {
    if (button >= 0 && button < 4) m_shared->pending.rgbButtons[button] = pressed ? 0x80 : 0;
}
void HeadlessMouse::ButtonEvent(int button, bool pressed) {
    if (button < 0 || button >= 4) return;
    m_shared->pending.rgbButtons[button] = pressed ? 0x80 : 0;
    m_shared->changes.push_back({button, pressed});
}
void HeadlessMouse::SetNoDevice(bool on) { m_shared->noDevice = on; }
void HeadlessMouse::SetCaptureRefused(bool on) { m_shared->captureRefused = on; }
void HeadlessMouse::SetLost(bool on) { m_shared->lost = on; }
bool HeadlessMouse::Held() const { return m_shared->held > 0; }
int HeadlessMouse::DevicesCreated() const { return m_shared->created; }

RelativeMouseFactory HeadlessMouse::Factory() {
    return [shared = m_shared](WindowHandle) -> std::unique_ptr<RelativeMouse> {
        if (shared->noDevice) throw GameError(kObjectErrorBase + 0x62, "clsDIMouse8", "no mouse");
        ++shared->created;
        return std::make_unique<HeadlessRelativeMouse>(shared);
    };
}

}  // namespace quelbrin
