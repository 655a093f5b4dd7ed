// The story and instructions, scrolling up into the playfield, with a page of credits; and the
// start positions of the three sliding texts.
#include <string>
#include <vector>

#include "presentation/info_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

using namespace info;

namespace {

constexpr int32_t kRestTop = 22;  // playfield top + 5

struct Line {
    int gap;  // pixels below the previous line
    std::string text;
    uint32_t color;
};

const std::vector<Line>& StoryLines() {
    static const std::vector<Line> lines = {
        {0, "The Story...", kYellow},
        {25, "Alien Invaders are attacking your planet!  Your only defense is to", kWhite},
        {20, "neutralize the bombs before they hit the ground.  Take a deep breath", kWhite},
        {20, "because the aliens never stop and the bombs keep coming", kWhite},
        {20, "faster, and faster, and faster...", kWhite},
        {25, std::string(kModernName) + " Mode (Default) ...", kYellow},
        {25, "Use the mouse to move your platforms.  You'll have to catch bombs,", kWhite},
        {20, "avoid bombs or bounce them back to destroy the ships.", kWhite},
        {20, "Watch for instructions at the start of each level.", kWhite},
        {20, "You'll have to blast through more than 50 levels to complete your mission.", kWhite},
        {25, std::string(kClassicName) + " Mode...", kYellow},
        {25, "Use the mouse to move your platforms left and right to catch the bombs.", kWhite},
        {20, "What could be simpler right? Miss a bomb and you'll lose a platform and", kWhite},
        {20, "be sent back to the previous level.  Get enough points and you", kWhite},
        {20, "can earn a platform back.  See just how far you can go. Good Luck!", kWhite},
        {25, "(When the stress is just too much...Hit 'P' to Pause)", kYellow},
        {25, kClickToReturn, kBlue},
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
        {360, kClickToReturn, kBlue},
    };
    return lines;
}

}  // namespace

void frmMain::ResetScrollPositions() {
    m_blnGameInProgress = false;
    m_lngHighScoresTop = g_rcPlayfield.top - 420;
    m_lngInstructionsTop = g_rcPlayfield.bottom + 5;
    m_lngCongratsTop = g_rcPlayfield.bottom + 5;
    UpdateScrollSteps();
    m_lngSlowScrollStep = -2;  // two pixels a frame, whatever the frame rate
    m_intZoomSize = 16;
}

void frmMain::DrawInstructions() {
    if (!m_blnShowInstructions) return;
    const Rect& field = g_rcPlayfield;
    DrawTextPanel(static_cast<float>(field.left), static_cast<float>(field.top),
                  static_cast<float>(field.right - field.left), static_cast<float>(field.bottom - field.top));
    if (m_lngInstructionsTop >= kRestTop) m_lngInstructionsTop += m_lngScrollStep;
    const float top = static_cast<float>(m_lngInstructionsTop < kRestTop ? kRestTop : m_lngInstructionsTop);

    if (m_blnShowCredits) {
        for (const Line& line : CreditLines())
            DrawString(line.text, kCentreX, top + static_cast<float>(line.gap), kCentred, line.color);
        return;
    }
    float y = top;
    for (const Line& line : StoryLines()) {
        y += static_cast<float>(line.gap);
        DrawString(line.text, kCentreX, y, kCentred, line.color);
    }
    DrawString("Credits >", static_cast<float>(field.right - 25), y, kRight, kYellow);
}

}  // namespace quelbrin
