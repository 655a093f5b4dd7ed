// The level choice: ten groups of five levels, the group marker, and starting at the marked group.
#include "persistence/settings_catalogue.h"
#include "core/conventions.h"
#include "shell/frm_main.h"
#include "gameplay/modern_play.h"

namespace quelbrin {

void frmMain::PlaceLevelMarker() {
    // A highest group outside 1..10 puts the marker on the first group.
    MarkLevelGroup(m_intMaxLevelGroup >= 1 && m_intMaxLevelGroup <= 10 ? m_intMaxLevelGroup : 1);
}

void frmMain::OnReleaseLevelSelect(int region) {
    switch (region) {
        case 11: {  // Start
            if (!ReleaseActs(11)) break;
            // The chosen group is the panel's pressed region, or 0 when the panel is not shown;
            // the range check below turns 0 into the prompt to select a level.
            const int group = m_objSprites.m_sprPanel && m_objSprites.m_sprPanel->Active ? m_objSprites.m_sprPanel->Region_MouseDown : 0;
            if (group < 1 || group > 10) {
                ShowMessageBox("Please Select a starting level.", kButtonsOk);
                break;
            }
            if (group > ReadMaxLevelGroup()) {
                ShowMessageBox("You have not progressed far enough in the game to start at this level.", kButtonsOk);
                break;
            }
            // Group 3, for example, gives level 11, a start level of 11 and group 3 again, with
            // the start score cleared.
            m_session.Progress().Level = FirstLevelOfGroup(static_cast<int16_t>(group));
            m_session.Progress().StartLevel = m_session.Level();
            m_session.Progress().LevelGroup = GroupOfLevel(m_session.Level());
            m_session.Progress().StartScore = 0;
            BeginGameRecording();
            InitLevel();
            SetGameState(GetReady);
            break;
        }
        case 12:  // back
            if (ReleaseActs(12)) SetGameState(Players);
            break;
        default:
            // Any other release only resets the highlight.
            ResetHighlight();
            break;
    }
}

}  // namespace quelbrin
