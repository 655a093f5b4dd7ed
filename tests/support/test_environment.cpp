// Every test runs without a display or a sound card: SDL's dummy drivers, unless the caller chose others.
#include <cstdlib>

namespace {
struct HeadlessDrivers {
    HeadlessDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} const kHeadlessDrivers;
}  // namespace
