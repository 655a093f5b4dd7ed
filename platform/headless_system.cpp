/*
 * Pumping queues scripted events up to a Yield-marked batch end, then calls the OnPump hook.
 */
#include "platform/headless_system.h"

namespace quelbrin {

void HeadlessSystem::PumpEvents() {
    ++pumps;
    while (!queue_.empty()) {
        auto [e, endOfBatch] = queue_.front();
        queue_.pop_front();
        QueueEvent(e);
        if (endOfBatch) break;
    }
    if (OnPump) OnPump(*this);
}

}  // namespace quelbrin
