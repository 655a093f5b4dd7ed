// Clicks on the story screen: "Credits >" turns to the credits page; any other click goes back to
// the main menu.
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::OnReleaseInstructions(int region) {
    const bool pressedOnCredits = m_objSprites.m_sprHighlight && m_objSprites.m_sprHighlight->Region_MouseDown == 1;
    if (m_objSprites.m_sprHighlight) m_objSprites.m_sprHighlight->Region_MouseDown = 0;
    if (region == 1 && pressedOnCredits && !m_blnShowCredits) {
        m_blnShowCredits = true;  // the text keeps its place
        return;
    }
    m_blnShowCredits = false;
    SetGameState(MainMenu);
}

}  // namespace quelbrin
