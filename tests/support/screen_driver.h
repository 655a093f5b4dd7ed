#pragma once
// Playing the menus in tests: clicking a screen's buttons, answering the message boxes from a
// script, and reading back the texts a frame drew with the bitmap font.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/graphics_device.h"
#include "support/headless_game.h"

namespace quelbrin::testing {

// The answer the player gives to the next message box (kMsgOk, kMsgYes, kMsgNo, kMsgCancel).
using Replies = std::deque<int16_t>;

class ScreenDriver {
public:
    explicit ScreenDriver(HeadlessGame& game);
    ~ScreenDriver();
    ScreenDriver(const ScreenDriver&) = delete;
    ScreenDriver& operator=(const ScreenDriver&) = delete;

    // Moves onto the centre of a region, presses and releases there (the window's own events); a box
    // the click opens is answered from the script by the passes that follow.
    void Click(int screen, int region);
    // Steps main passes while a message box is open: their input answers it from the script.
    void AnswerBoxes();
    // The message boxes that open from now on are answered in this order; a box beyond the script
    // is closed without an answer (0).
    void Answer(Replies replies) { replies_ = std::move(replies); }
    // The texts of the message boxes opened, in order.
    std::vector<std::string> asked;

private:
    void OnPump();
    HeadlessGame& g_;
    Replies replies_;
    bool answering_ = false;
    int pumpsOpen_ = 0;
};

// One text drawn with the font: its characters, where its glyphs lie and its colour (0xRRGGBB).
struct DrawnText {
    std::string text;
    float left = 0, right = 0, top = 0;
    uint32_t color = 0;
};

// The texts among the recorded quads drawn with the font texture, glyph runs joined into texts.
std::vector<DrawnText> DrawnTexts(const std::vector<DrawRecord>& records, const std::string& fontTexture = "Fonts.PNG");

// The first drawn text equal to `text`, or null.
const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& text);

}  // namespace quelbrin::testing
