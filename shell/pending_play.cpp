// Play procedures still to be filled in: each is called at its place in the frame and the state
// machine; as play lands, these become thin calls into gameplay/.
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::ResetGame() {}
void frmMain::InitLevel() {}
void frmMain::StartDemo() {}
void frmMain::SetPaddleOrientation() {}
void frmMain::MovePaddles(int32_t, int32_t) {}
void frmMain::MoveDemoPaddles() {}
void frmMain::MoveBombers() {}
void frmMain::UpdateModerBombs() {}
void frmMain::ShrinkLeftoverBombs() {}
void frmMain::UpdateSplash() {}
void frmMain::ModernDropSchedule() {}
bool frmMain::LevelHasShields() const { return false; }
void frmMain::DrawActiveBombs() {}
void frmMain::DrawBombers() {}

}  // namespace quelbrin
