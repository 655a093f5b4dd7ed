// The in-scene message box: modal, but it keeps drawing frames and handling input while it waits.
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {
// The answer of a box that was closed rather than answered: Cancel, or No where there is no Cancel.
int16_t ClosedAnswer(int16_t buttons) {
    switch (buttons) {
        case kButtonsYesNoCancel: return kMsgCancel;
        case kButtonsYesNo: return kMsgNo;
        default: return kMsgOk;
    }
}
}  // namespace

int16_t frmMain::ShowMessageBox(const std::string& text, int16_t buttons, int16_t defaultButton) {
    // A box never opens inside another, nor once the game is closing: it counts as closed at once.
    if (m_blnMsgBoxOpen || ShutdownPending()) return ClosedAnswer(buttons);
    ResetHighlightAndPanel();
    if (defaultButton != 0 && m_objSprites.m_sprHighlight) {
        const Rect& r = RegionRect(kRegionsMessageBox, defaultButton);
        cSprite& h = *m_objSprites.m_sprHighlight;
        h.LocationX = static_cast<float>(r.left + 5);
        h.LocationY = static_cast<float>(r.top + 4);
        h.Width = static_cast<float>(r.right - r.left - 2);
        h.Height = 16;
        h.FrameCurrent = 4;
        h.Region_HighLight = defaultButton;
        m_intLastFocus = defaultButton;
        h.Active = true;
        h.SetVertexes();
    }
    // Keys held when the box opens steer nothing any more (they are pressed again after the box).
    m_keyDrive.Stop();
    m_blnMsgBoxOpen = true;
    m_intMsgBoxButtons = buttons;
    m_strMsgBoxText = text;
    m_intMsgBoxResult = 0;

    // A nested copy of the frame loop: the input, then timing, frame, next due time, frame rate and
    // music. No game-over check, no drop timers, no frame number (the demo's clock). A box answered by
    // the input draws no further frame.
    while (m_intMsgBoxResult == 0) {
        DispatchInput();
        if (m_intMsgBoxResult == 0 && UpdateFrameTiming()) {
            m_lngFramesShown += 1;
            RenderScene();
            m_lngNextFrameMs = NearestInt(g_dblElapsedMs + 1000.0 / 61.0);
            UpdateFrameRateCount();
            MusicLoopCheck();
        }
        if (AfterYield) AfterYield();
        // A close accepted (or an end asked for) while the box waits ends it; the close itself runs
        // after the box has gone.
        if (m_intMsgBoxResult == 0 && ShutdownPending()) m_intMsgBoxResult = ClosedAnswer(buttons);
        if (m_intMsgBoxResult == 0) IdleUntilNextFrame();
    }

    if (m_objSprites.m_sprHighlight) m_objSprites.m_sprHighlight->Active = false;
    m_blnMsgBoxOpen = false;
    return m_intMsgBoxResult;
}

}  // namespace quelbrin
