// Menu and information-screen procedures still to be filled in: each is called at its place in the
// frame and the state machine; as a screen lands, its body moves to that screen's own file.
#include "shell/frm_main.h"

namespace quelbrin {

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
void frmMain::SetChecks() {}
void frmMain::DrawVolumeSliders() {}
void frmMain::DrawLevelResultBox() {}

}  // namespace quelbrin
