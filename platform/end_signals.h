#pragma once
// The system's requests to end the program: SIGTERM (a logout, a shutdown, `kill`) and SIGINT
// (Ctrl+C in a terminal). The handlers only note the request; the message pump hands it to the game,
// which ends at a safe point after keeping its scores. A second signal of the same kind ends the
// program at once, the system's way, in case the first one cannot be answered.
namespace quelbrin {

// Installs the handlers (again after a release). Signals the program ignores stay ignored.
void CatchEndSignals();
// Puts back the handlers that were there before CatchEndSignals and forgets a pending request.
void ReleaseEndSignals();
// True once per request: whether an end signal came since the last call.
bool TakeEndSignal();

}  // namespace quelbrin
