#include "platform/headless_system.h"

namespace quelbrin {

void HeadlessSystem::PumpMessages(WindowEvents& events) {
    ++pumps;
    while (!queue_.empty()) {
        auto [e, endOfBatch] = queue_.front();
        queue_.pop_front();
        switch (e.kind) {
            case ScriptedEvent::Kind::MouseMove: events.OnMouseMove(e.button, e.shift, e.x, e.y); break;
            case ScriptedEvent::Kind::MouseDown: events.OnMouseDown(e.button, e.shift, e.x, e.y); break;
            case ScriptedEvent::Kind::MouseUp: events.OnMouseUp(e.button, e.shift, e.x, e.y); break;
            case ScriptedEvent::Kind::KeyDown: events.OnKeyDown(e.code, e.shift); break;
            case ScriptedEvent::Kind::KeyPress: events.OnKeyPress(e.code); break;
            case ScriptedEvent::Kind::Close: events.OnCloseRequest(); break;
            case ScriptedEvent::Kind::End: events.OnEndRequest(); break;
        }
        if (endOfBatch) break;
    }
    if (OnPump) OnPump(*this);
}

}  // namespace quelbrin
