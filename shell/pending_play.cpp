// Classic play procedures still to be filled in: each is called at its place in the frame and the
// state machine; as Classic play lands, these become thin calls into gameplay/.
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::InitClassicLevel() {}
void frmMain::MoveClassicBomber() {}
void frmMain::UpdateClassicBombs() {}
void frmMain::ChainExplodeBombs() {}
void frmMain::ClassicDropTimer() {}

}  // namespace quelbrin
