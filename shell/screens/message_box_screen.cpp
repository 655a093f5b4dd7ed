// The in-scene message box's buttons: regions, pattern, focus, answers and drawing.
#include "shell/screens/message_box_screen.h"

#include "presentation/player_text.h"
#include "presentation/sprite_catalogue.h"
#include "shell/game_state.h"
#include "shell/screens/menu_pictures.h"

namespace quelbrin {

using namespace menu;

namespace {

// The summary's colours on the box's pale face: the questions' blue, and a deep red for the news.
constexpr uint32_t kSummaryColor = 0x4040FF, kSummaryNewsColor = 0xB0104A;

}  // namespace

void MessageBoxScreen::BuildRegions() {
    const Corner c = CornerOf(host_.Sprites().m_sprMessageBox, kLowCornerX, kLowCornerY);
    auto& r = regions_;
    r.assign(1, Rect{});
    r.push_back(At(c, 99, 89, 154, 112));   // 1 OK
    r.push_back(At(c, 67, 89, 123, 112));   // 2 Yes
    r.push_back(At(c, 140, 89, 194, 112));  // 3 No
    r.push_back(At(c, 14, 11, 240, 87));    // 4 text area
    r.push_back(At(c, 17, 89, 72, 112));    // 5 Yes
    r.push_back(At(c, 97, 89, 152, 112));   // 6 No
    r.push_back(At(c, 177, 89, 232, 112));  // 7 Cancel
}

const ScreenPattern* MessageBoxScreen::Pattern() const {
    static const ScreenPattern kOk{{1}, {1}, {1}, 0, 0, 4, 5, Placement::MsgButton};
    static const ScreenPattern kYesNo{{3, 2}, {3, 2}, {3, 2}, 0, 0, 4, 5, Placement::MsgButton};
    static const ScreenPattern kYesNoCancel{{7, 6, 5}, {7, 6, 5}, {7, 6, 5}, 0, 0, 4, 5, Placement::MsgButton};
    switch (box_.Buttons()) {
        case kButtonsYesNo: return &kYesNo;
        case kButtonsYesNoCancel: return &kYesNoCancel;
        default: return &kOk;
    }
}

const std::vector<int>& MessageBoxScreen::FocusOrder() const {
    static const std::vector<int> kOk{1}, kYesNo{2, 3}, kYesNoCancel{5, 6, 7};
    switch (box_.Buttons()) {
        case kButtonsYesNo: return kYesNo;
        case kButtonsYesNoCancel: return kYesNoCancel;
        default: return kOk;
    }
}

void MessageBoxScreen::Release(int region) {
    if (region == 0 || !host_.ReleaseActs(region)) return;
    int16_t answer = 0;
    switch (box_.Buttons()) {
        case kButtonsOk: if (region == 1) answer = kMsgOk; break;
        case kButtonsYesNo: answer = region == 2 ? kMsgYes : region == 3 ? kMsgNo : 0; break;
        case kButtonsYesNoCancel:
            answer = region == 5 ? kMsgYes : region == 6 ? kMsgNo : region == 7 ? kMsgCancel : 0;
            break;
        default: break;
    }
    // Acted on after the pass's input (see MainLoopPass).
    box_.Give(answer);
}

void MessageBoxScreen::Draw(bool) {
    SpriteCatalogue& s = host_.Sprites();
    menu::Draw(s.m_sprMessageBox);
    // The buttons of the open set: (label frame, rectangle) pairs.
    struct Button { int label; int rect; };
    std::vector<Button> buttons;
    switch (box_.Buttons()) {
        case kButtonsOk: buttons = {{1, 1}}; break;
        case kButtonsYesNo: buttons = {{2, 2}, {3, 3}}; break;
        case kButtonsYesNoCancel: buttons = {{2, 5}, {3, 6}, {4, 7}}; break;
        default: break;
    }
    if (s.m_asprMsgBoxParts[0])
        for (const Button& b : buttons)
            DrawAt(*s.m_asprMsgBoxParts[0], static_cast<float>(Region(b.rect).left), static_cast<float>(Region(b.rect).top));
    DrawIfActive(s.m_sprHighlight);
    for (const Button& b : buttons)
        if (s.m_asprMsgBoxParts[static_cast<size_t>(b.label)])
            DrawAt(*s.m_asprMsgBoxParts[static_cast<size_t>(b.label)], static_cast<float>(Region(b.rect).left),
                   static_cast<float>(Region(b.rect).top));
    // A question may name a player: whatever the name holds is drawn.
    host_.DrawString(WithHollowBoxes(box_.Text()), 0, 0, 2, 0x4040FF, true);
    DrawSummary();
}

void MessageBoxScreen::DrawSummary() {
    if (box_.Summary().empty()) return;
    // One line each, centred on the text area.
    constexpr int32_t kLinePitch = 17;
    const Rect& area = Region(4);
    const auto count = static_cast<int32_t>(box_.Summary().size());
    const float centreX = static_cast<float>(area.left + area.right) / 2.0f;
    float y = static_cast<float>(area.top + (area.bottom - area.top - count * kLinePitch) / 2 + 1);
    for (const SummaryLine& line : box_.Summary()) {
        host_.DrawString(line.text, centreX, y, 2, line.highlight ? kSummaryNewsColor : kSummaryColor, false);
        y += kLinePitch;
    }
}

}  // namespace quelbrin
