// The in-scene message box: it opens over the scene, the main loop's passes keep drawing and handling
// input while it waits, and its continuation runs once it is answered.
#include "shell/message_box.h"

#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

int16_t MessageBoxOverlay::ClosedAnswer(int16_t buttons) {
    switch (buttons) {
        case kButtonsYesNoCancel: return kMsgCancel;
        case kButtonsYesNo: return kMsgNo;
        default: return kMsgOk;
    }
}

void MessageBoxOverlay::Open(std::string text, int16_t buttons, Continuation then, std::vector<SummaryLine> summary) {
    open_ = true;
    buttons_ = buttons;
    answer_ = 0;
    text_ = std::move(text);
    summary_ = std::move(summary);
    then_ = std::move(then);
}

void MessageBoxOverlay::Finish() {
    if (!open_) return;
    const int16_t answer = answer_;
    Continuation then = std::move(then_);
    then_ = nullptr;
    open_ = false;
    summary_.clear();
    if (then) then(answer);
}

// ShowMessageBox: opens the box and returns at once; `then` gets the answer once the box is answered.
void frmMain::ShowMessageBox(const std::string& text, int16_t buttons, int16_t defaultButton,
                             MessageBoxOverlay::Continuation then, std::vector<SummaryLine> summary) {
    // A box never opens inside another, nor once the game is closing: it counts as closed at once.
    if (messageBox_.IsOpen() || ShutdownPending()) {
        if (then) then(MessageBoxOverlay::ClosedAnswer(buttons));
        return;
    }
    ResetHighlightAndPanel();
    // Keys held when the box opens steer nothing any more (they are pressed again after the box).
    m_keyDrive.Stop();
    messageBox_.Open(text, buttons, std::move(then), std::move(summary));
    if (defaultButton != 0) ShowDefaultButton(defaultButton);
}

void frmMain::ShowMessageBox(const std::string& text, int16_t buttons, MessageBoxOverlay::Continuation then) {
    ShowMessageBox(text, buttons, 0, std::move(then));
}

void frmMain::FinishMessageBox() {
    if (m_objSprites.m_sprHighlight) m_objSprites.m_sprHighlight->Active = false;
    messageBox_.Finish();
}

}  // namespace quelbrin
