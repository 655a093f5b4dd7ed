// What the main menu's buttons and the message box's buttons do when released.
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::OnReleaseMainMenu(int region) {
    switch (region) {
        case 1: if (ReleaseActs(1)) SetGameState(Players); break;
        case 2: if (ReleaseActs(2)) SetGameState(Options); break;
        case 3: if (ReleaseActs(3)) SetGameState(Demo); break;
        case 4: if (ReleaseActs(4)) SetGameState(Instructions); break;
        case 5: if (ReleaseActs(5)) SetGameState(HighScoreList); break;
        case 6:
            // Exit acts on the release alone.
            SaveGamePrompt([this] { m_blnRunning = false; });
            break;
        default: break;
    }
}

void frmMain::OnReleaseMessageBox(int region) {
    if (region == 0 || !ReleaseActs(region)) return;
    int16_t answer = 0;
    switch (messageBox_.Buttons()) {
        case kButtonsOk: if (region == 1) answer = kMsgOk; break;
        case kButtonsYesNo: answer = region == 2 ? kMsgYes : region == 3 ? kMsgNo : 0; break;
        case kButtonsYesNoCancel:
            answer = region == 5 ? kMsgYes : region == 6 ? kMsgNo : region == 7 ? kMsgCancel : 0;
            break;
        default: break;
    }
    // Acted on after the pass's input (see MainLoopPass).
    messageBox_.Give(answer);
}

}  // namespace quelbrin
