// Start-up and shutdown procedures still to be filled in: each is called at its place in the loop.
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::OnCloseRequest() { m_blnClosing = true; m_blnRunning = false; }
void frmMain::UnloadForm() {}
int32_t frmMain::ResetDevice() { return m_platform.device && m_platform.device->Reset() ? 0 : 1; }

}  // namespace quelbrin
