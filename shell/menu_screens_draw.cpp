// Drawing the menu screens and the in-scene message box: each screen's picture, the highlight and markers
// once it has opened, its overlay of captions on top, and what it shows of its own.
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "presentation/player_text.h"
#include "presentation/sprite_builder.h"
#include "presentation/ansi_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

constexpr int kHighlightSheetSlot = 44;
constexpr float kDeleteBoxFrame = 136;  // 16 x 16 cells: the corner of the sheet's cell 9

// The summary's colours on the box's pale face: the questions' blue, and a deep red for the news.
constexpr uint32_t kSummaryColor = 0x4040FF, kSummaryNewsColor = 0xB0104A;

void Draw(const std::unique_ptr<cSprite>& s) {
    if (s) s->Render();
}

void DrawIfActive(const std::unique_ptr<cSprite>& s) {
    if (s && s->Active) s->Render();
}

// Moves a sprite's top-left corner and draws it there.
void DrawAt(cSprite& s, float x, float y) {
    s.LocationX = x;
    s.LocationY = y;
    s.SetVertexes();
    s.Render();
}

}  // namespace

void frmMain::DrawMenuScreens() {
    const bool open = m_intGameState >= 0 && m_intGameState < kStateSlots &&
                      m_aintOverlayPhase[static_cast<size_t>(m_intGameState)] == 0;
    switch (m_intGameState) {
        case MainMenu:
            Draw(m_objSprites.m_sprMenuStartup);
            if (open) DrawIfActive(m_objSprites.m_sprHighlight);
            Draw(m_objSprites.m_sprOverlayStartup);
            break;
        case Options:
            Draw(m_objSprites.m_sprMenuOptions);
            if (open) DrawIfActive(m_objSprites.m_sprHighlight);
            Draw(m_objSprites.m_sprOverlayOptions);
            if (open) {
                SetChecks();
                DrawVolumeSliders();
            }
            break;
        case Players:
            Draw(m_objSprites.m_sprMenuPlayers);
            if (open) {
                DrawIfActive(m_objSprites.m_sprHighlight);
                DrawIfActive(m_objSprites.m_sprPanel);
            }
            Draw(m_objSprites.m_sprOverlayPlayers);
            if (open) DrawPlayerNames();
            break;
        case NewPlayer:
            Draw(m_objSprites.m_sprMenuNewPlayer);
            DrawIfActive(m_objSprites.m_sprHighlight);
            Draw(m_objSprites.m_sprOverlayNewPlayer);
            DrawNameBox();
            break;
        case LevelSelect:
            Draw(m_objSprites.m_sprMenuLevels);
            if (open) {
                DrawIfActive(m_objSprites.m_sprHighlight);
                DrawIfActive(m_objSprites.m_sprPanel);
                DrawLockMarks();
            }
            Draw(m_objSprites.m_sprOverlayLevels);
            break;
        case BonusSummary:
        case LevelComplete:
            m_blnRoundActive = false;
            if (g_blnWindowed) KillMouse();
            DrawLevelResultBox();
            break;
        default:
            break;
    }
    if (messageBox_.IsOpen()) DrawMessageBox();
}

void frmMain::DrawPlayerNames() {
    std::vector<SectionEntry> players;
    const int16_t count = g_objDataFile.GetSectionEntries(settings::kPlayers, players);
    // The delete box: the highlight sheet's 16 x 16 corner cell that holds it.
    auto deleteBox = BuildSprite({kHighlightSheetSlot, 16, 256, 0.0625f, 0, 16, 16, 0, 0, kDeleteBoxFrame, true, false});
    for (int16_t i = 1; i <= count && i <= 5; ++i) {
        const Rect& row = RegionRect(Players, i);
        // Centred on the row: the glyphs' capitals stand from 3 to 12 of their 16-pixel cell.
        const float middle = static_cast<float>(row.top + row.bottom) / 2.0f;
        DrawPlayerText(players[static_cast<size_t>(i - 1)][0], static_cast<float>(row.left + row.right) / 2.0f,
                       static_cast<float>(NearestInt(middle - 8.0f)), 2, 0x4040FF, row.right - row.left - 4);
        const Rect& box = RegionRect(Players, 5 + i);
        DrawAt(*deleteBox, static_cast<float>(box.left - 3), static_cast<float>(box.top - 2));
    }
}

void frmMain::DrawNameBox() {
    const Rect& field = RegionRect(NewPlayer, 1);
    const float centreX = static_cast<float>(field.left + field.right) / 2.0f;
    if (m_objSprites.m_sprPanel) {
        cSprite& box = *m_objSprites.m_sprPanel;
        box.FrameCurrent = 2;
        box.Width = static_cast<float>(MeasureString(WithHollowBoxes(m_strNewPlayerName)) + 20);
        box.Height = static_cast<float>(field.bottom - field.top);
        DrawAt(box, centreX - box.Width / 2.0f, static_cast<float>(field.top));
    }
    DrawPlayerText(m_strNewPlayerName, centreX, static_cast<float>(field.top + 2), 2, 0x4040FF);
}

void frmMain::DrawLockMarks() {
    if (!m_objSprites.m_sprLockMark || m_intMaxLevelGroup >= 10) return;
    cSprite& lock = *m_objSprites.m_sprLockMark;
    // Beside the group's button, in the gap to its right, so its label stays readable.
    constexpr float kLockSize = 20;
    lock.Width = kLockSize;
    lock.Height = kLockSize;
    for (int group = m_intMaxLevelGroup + 1; group <= 10; ++group) {
        const Rect& r = RegionRect(LevelSelect, group);
        DrawAt(lock, static_cast<float>(r.right + 1), static_cast<float>(r.top + r.bottom) / 2.0f - kLockSize / 2.0f);
    }
}

void frmMain::DrawMessageBox() {
    Draw(m_objSprites.m_sprMessageBox);
    // The buttons of the open set: (label frame, rectangle) pairs.
    struct Button { int label; int rect; };
    std::vector<Button> buttons;
    switch (messageBox_.Buttons()) {
        case kButtonsOk: buttons = {{1, 1}}; break;
        case kButtonsYesNo: buttons = {{2, 2}, {3, 3}}; break;
        case kButtonsYesNoCancel: buttons = {{2, 5}, {3, 6}, {4, 7}}; break;
        default: break;
    }
    auto at = [&](int rect) { return RegionRect(kRegionsMessageBox, rect); };
    if (m_objSprites.m_asprMsgBoxParts[0])
        for (const Button& b : buttons)
            DrawAt(*m_objSprites.m_asprMsgBoxParts[0], static_cast<float>(at(b.rect).left), static_cast<float>(at(b.rect).top));
    DrawIfActive(m_objSprites.m_sprHighlight);
    for (const Button& b : buttons)
        if (m_objSprites.m_asprMsgBoxParts[static_cast<size_t>(b.label)])
            DrawAt(*m_objSprites.m_asprMsgBoxParts[static_cast<size_t>(b.label)], static_cast<float>(at(b.rect).left),
                   static_cast<float>(at(b.rect).top));
    // A question may name a player: whatever the name holds is drawn.
    DrawString(WithHollowBoxes(messageBox_.Text()), 0, 0, 2, 0x4040FF, true);
    DrawMsgBoxSummary();
}

void frmMain::DrawMsgBoxSummary() {
    if (messageBox_.Summary().empty()) return;
    // One line each, centred on the text area.
    constexpr int32_t kLinePitch = 17;
    const Rect& area = RegionRect(kRegionsMessageBox, 4);
    const auto count = static_cast<int32_t>(messageBox_.Summary().size());
    const float centreX = static_cast<float>(area.left + area.right) / 2.0f;
    float y = static_cast<float>(area.top + (area.bottom - area.top - count * kLinePitch) / 2 + 1);
    for (const SummaryLine& line : messageBox_.Summary()) {
        DrawString(line.text, centreX, y, 2, line.highlight ? kSummaryNewsColor : kSummaryColor);
        y += kLinePitch;
    }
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
