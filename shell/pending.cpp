// Procedures whose work belongs to parts of the game still being built. Each is called at its place
// in the frame and the state machine; as its part lands, its body moves to that part's own file.
#include "shell/frm_main.h"
#include "shell/conventions.h"
#include "persistence/debug_log.h"

namespace quelbrin {

// ---- Start-up and shutdown ----
void frmMain::OnCloseRequest() { m_blnClosing = true; m_blnRunning = false; }
void frmMain::UnloadForm() {}
int32_t frmMain::ResetDevice() { return m_platform.device && m_platform.device->Reset() ? 0 : 1; }


// ---- Menus, players and levels ----
void frmMain::SaveGamePrompt() {}
void frmMain::OnReleaseOptions(int) {}
void frmMain::OnReleasePlayers(int) {}
void frmMain::OnReleaseNewPlayer(int) {}
void frmMain::OnReleaseLevelSelect(int) {}
void frmMain::OnReleaseInstructions(int) {}
void frmMain::DragVolumeSliders() {}
void frmMain::InitVolumeSliders() {}
void frmMain::LoadPlayerList() {}
void frmMain::PlaceLevelMarker() {}
void frmMain::DrawGetReady() {}
void frmMain::DrawHighScores() {}
void frmMain::DrawInstructions() {}
void frmMain::DrawCongrats() {}
void frmMain::DrawPauseBox() {}

// ---- Gameplay ----
void frmMain::ResetGame() {}
void frmMain::InitLevel() {}
void frmMain::InitClassicLevel() {}
void frmMain::StartDemo() {}
void frmMain::SetPaddleOrientation() {}
void frmMain::MovePaddles(int32_t, int32_t) {}
void frmMain::MoveDemoPaddles() {}
void frmMain::MoveClassicBomber() {}
void frmMain::MoveBombers() {}
void frmMain::UpdateModerBombs() {}
void frmMain::UpdateClassicBombs() {}
void frmMain::ShrinkLeftoverBombs() {}
void frmMain::UpdateSplash() {}
void frmMain::ChainExplodeBombs() {}
void frmMain::ModernDropSchedule() {}
void frmMain::ClassicDropTimer() {}
bool frmMain::LevelHasShields() const { return false; }
void frmMain::DrawActiveBombs() {}
void frmMain::DrawBombers() {}

// ---- Menu screens: only the current screen's picture and overlay, and the message box picture ----
// Sliders and check boxes
void frmMain::SetChecks() {}
void frmMain::DrawVolumeSliders() {}
// Information screens
void frmMain::DrawLevelResultBox() {}

}  // namespace quelbrin
