/*
 * Turns queued events into handler calls: PumpMessages runs the platform's PumpEvents, then drains
 * the queue front first, calling one handler per event chosen by its kind.
 */
#include "platform/input_event.h"

#include "platform/system.h"

namespace quelbrin {

void DeliverEvent(const InputEvent& e, WindowEvents& events) {
    switch (e.kind) {
        case InputEvent::Kind::MouseMove: events.OnMouseMove(e.button, e.shift, e.x, e.y); break;
        case InputEvent::Kind::MouseDown: events.OnMouseDown(e.button, e.shift, e.x, e.y); break;
        case InputEvent::Kind::MouseUp: events.OnMouseUp(e.button, e.shift, e.x, e.y); break;
        case InputEvent::Kind::KeyDown: events.OnKeyDown(e.code, e.shift); break;
        case InputEvent::Kind::KeyPress: events.OnKeyPress(e.code); break;
        case InputEvent::Kind::Close: events.OnCloseRequest(); break;
        case InputEvent::Kind::End: events.OnEndRequest(); break;
        // DeviceReset carries its textures-lost flag in code, so any non-zero code means textures
        // were lost.
        case InputEvent::Kind::DeviceReset: events.OnDeviceReset(e.code != 0); break;
        case InputEvent::Kind::KeyUp: events.OnKeyUp(e.code, e.shift); break;
        case InputEvent::Kind::Stick: events.OnStick(e.x); break;
    }
}

bool System::NextEvent(InputEvent& e) {
    if (events_.empty()) return false;
    e = events_.front();
    events_.pop_front();
    return true;
}

void System::PumpMessages(WindowEvents& events) {
    // Pumping comes first, so anything it queues is delivered in this same call rather than at the
    // next pump.
    PumpEvents();
    InputEvent e;
    while (NextEvent(e)) DeliverEvent(e, events);
}

}  // namespace quelbrin
