#include "platform/end_signals.h"

#include <signal.h>

#include <atomic>

namespace quelbrin {

namespace {

volatile sig_atomic_t g_intEndSignal = 0;
std::atomic<bool> g_blnCaught{false};
struct sigaction g_saOldTerm {}, g_saOldInt {};

extern "C" void NoteEndSignal(int) { g_intEndSignal = 1; }

// The handler for one signal; one the program was told to ignore (a background job's SIGINT) is left.
void Catch(int signal, struct sigaction& old) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    old = current;
    if (current.sa_handler == SIG_IGN) return;
    struct sigaction sa {};
    sa.sa_handler = NoteEndSignal;
    sigemptyset(&sa.sa_mask);
    // The handler is used once: a second signal while the first is being answered ends the program.
    sa.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &sa, nullptr);
}

}  // namespace

void CatchEndSignals() {
    if (g_blnCaught.exchange(true)) {
        // Already caught: a handler used up by an earlier signal is set again.
        ReleaseEndSignals();
        g_blnCaught = true;
    }
    Catch(SIGTERM, g_saOldTerm);
    Catch(SIGINT, g_saOldInt);
}

void ReleaseEndSignals() {
    if (!g_blnCaught.exchange(false)) return;
    sigaction(SIGTERM, &g_saOldTerm, nullptr);
    sigaction(SIGINT, &g_saOldInt, nullptr);
    g_intEndSignal = 0;
}

bool TakeEndSignal() {
    if (g_intEndSignal == 0) return false;
    g_intEndSignal = 0;
    return true;
}

}  // namespace quelbrin
