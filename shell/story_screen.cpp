// The story and instructions, scrolling up into the playfield, with a page of credits; and the
// start positions of the three sliding texts.
#include <string>
#include <vector>

#include "presentation/info_text.h"
#include "presentation/sprite_builder.h"
#include "shell/frm_main.h"
#include "shell/screens/story_screen.h"

namespace quelbrin {

using namespace info;

namespace {

constexpr int32_t kRestTop = 22;  // playfield top + 5
constexpr int kOrbSheetSlot = 1;  // the bombs' picture

struct Line {
    int gap;  // pixels below the previous line
    std::string text;
    uint32_t color;
};

// The bomb legend's place among the story lines: two rows of two bombs, each an orb with one line.
constexpr char kLegendRow[] = "";
struct LegendEntry {
    int band;  // the bomb's colour band on the orb sheet
    const char* text;
};
constexpr LegendEntry kLegend[2][2] = {{{0, "Red: catch it"}, {1, "Green: let it pass"}},
                                       {{2, "Blue: falls fast, catch it"}, {3, "Gold: send it back up"}}};

// Lines of 18 and headings 22 apart, so that the bomb legend fits and the last line still lies
// 355 below the top, on the "Credits >" button.
const std::vector<Line>& StoryLines() {
    static const std::vector<Line> lines = {
        {0, "The Story...", kYellow},
        {22, "Alien Invaders are attacking your planet!  Your only defense is to", kWhite},
        {18, "neutralize the bombs before they hit the ground.  Take a deep breath", kWhite},
        {18, "because the aliens never stop and the bombs keep coming", kWhite},
        {18, "faster, and faster, and faster...", kWhite},
        {22, std::string(kModernName) + " Mode (Default) ...", kYellow},
        {22, "Mouse or arrow keys move your paddles.  You'll have to catch bombs,", kWhite},
        {18, "avoid bombs or bounce them back to destroy the ships.", kWhite},
        {18, "Watch for instructions at the start of each level.", kWhite},
        {18, "You'll have to blast through more than 50 levels to complete your mission.", kWhite},
        {21, kLegendRow, kWhite},
        {18, kLegendRow, kWhite},
        {22, std::string(kClassicName) + " Mode...", kYellow},
        {22, "Move your paddles with the mouse or the arrow keys to catch the bombs.", kWhite},
        {18, "What could be simpler right? Miss a bomb and you'll lose a paddle and", kWhite},
        {18, "be sent back to the previous level.  Get enough points and you", kWhite},
        {18, "can earn a paddle back.  See just how far you can go. Good Luck!", kWhite},
        {22, "(When the stress is just too much...Hit 'P' to Pause)", kYellow},
        {22, kClickToMenu, kAction},
    };
    return lines;
}

// The credits: lines at fixed distances below the top.
const std::vector<Line>& CreditLines() {
    static const std::vector<Line> lines = {
        {35, "CREDITS", kYellow},
        {65, "Another fun game by", kYellow},
        {95, "Olvaran", kWhite},
        {125, "Textures", kYellow},
        {155, "The picture generator", kWhite},
        {185, "Music", kYellow},
        {215, "The music composer", kWhite},
        {245, "Testing", kYellow},
        {275, "The simulator", kWhite},
        {300, "The test suite", kWhite},
        {325, "The level checker", kWhite},
        {360, kClickToMenu, kAction},
    };
    return lines;
}

}  // namespace

void frmMain::ResetScrollPositions() {
    m_blnGameInProgress = false;
    scroll_.ResetScrollPositions(g_rcPlayfield, clock_.Factor());
    m_objScorePanel.m_intZoomSize = 16;
}

void frmMain::DrawInstructions() {
    if (!m_blnShowInstructions) return;
    const Rect& field = g_rcPlayfield;
    DrawTextPanel(static_cast<float>(field.left), static_cast<float>(field.top),
                  static_cast<float>(field.right - field.left), static_cast<float>(field.bottom - field.top));
    const float top = scroll_.ScrollStory(kRestTop);

    if (screens_.As<StoryScreen>(Instructions).ShowCredits()) {
        for (const Line& line : CreditLines())
            DrawString(CallToAction(line.text), kCentreX, top + static_cast<float>(line.gap), kCentred, line.color);
        return;
    }
    float y = top;
    int legendRow = 0;
    for (const Line& line : StoryLines()) {
        y += static_cast<float>(line.gap);
        if (line.text == kLegendRow) {
            if (legendRow < 2) DrawBombLegendRow(legendRow++, y);
            continue;
        }
        DrawString(CallToAction(line.text), kCentreX, y, kCentred, line.color);
    }
    DrawString("Credits >", static_cast<float>(field.right - 25), y, kRight, kYellow);
}

void frmMain::DrawBombLegendRow(int row, float y) {
    // Each bomb is its orb at half size, the line beside it; the two columns sit either side of the centre.
    constexpr float kColumnX[2] = {112, 332}, kOrbSize = 16, kTextGap = 6;
    auto orb = BuildSprite({kOrbSheetSlot, 8, 64, 0.125f, 0, kOrbSize, kOrbSize, 0, 0, 0, true, true});
    for (int column = 0; column < 2; ++column) {
        const LegendEntry& entry = kLegend[row][column];
        orb->LocationX = kColumnX[column];
        orb->LocationY = y;
        orb->FrameCurrent = static_cast<float>(entry.band * 16);
        orb->SetVertexes();
        orb->Render();
        DrawString(entry.text, kColumnX[column] + kOrbSize + kTextGap, y, kLeft, kWhite);
    }
}

}  // namespace quelbrin
