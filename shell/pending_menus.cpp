// Procedures the screens call that the play itself fills in: each is called at its place, and
// becomes a call into gameplay/ when play lands.
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::SpawnExplosion(int32_t, int32_t, int16_t) {}

}  // namespace quelbrin
