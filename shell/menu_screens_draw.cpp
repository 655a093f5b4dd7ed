// Drawing the screens and the in-scene message box (each screen draws itself), and a player's text
// drawn safely.
#include "presentation/ansi_text.h"
#include "presentation/player_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

void frmMain::DrawMenuScreens() {
    Screen& screen = ScreenOf(m_intGameState);
    // A zooming screen shows its buttons once it has opened.
    screen.Draw(screen.ZoomPhase() == 0);
    switch (m_intGameState) {
        case BonusSummary:
        case LevelComplete:
            m_blnRoundActive = false;
            if (g_blnWindowed) KillMouse();
            DrawLevelResultBox();
            break;
        default:
            break;
    }
    // Over the high-score tables, which are drawn later, the box comes after them.
    if (messageBox_.IsOpen() && !(m_blnShowHighScores && !m_blnDemo)) ScreenOf(ScreenRegistry::kMessageBoxSlot).Draw(true);
}

void frmMain::DrawPlayerText(const std::string& text, float x, float y, int16_t alignment, uint32_t color,
                             int32_t maxWidth) {
    DrawString(maxWidth > 0 ? FitToWidth(text, maxWidth) : WithHollowBoxes(text), x, y, alignment, color);
}

std::string frmMain::FitToWidth(const std::string& text, int32_t maxWidth) {
    std::string shown = WithHollowBoxes(text);
    if (MeasureString(shown) <= maxWidth) return shown;
    // Whole characters come off the end until the rest and "..." fit.
    const std::vector<size_t> ends = CharacterEnds(shown);
    for (size_t n = ends.size(); n-- > 0;) {
        const std::string kept = shown.substr(0, ends[n]) + "...";
        if (MeasureString(kept) <= maxWidth) return kept;
    }
    return "...";
}

}  // namespace quelbrin
