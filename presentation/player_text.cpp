#include "presentation/player_text.h"

#include "shell/frm_main.h"

namespace quelbrin {

std::string WithHollowBoxes(const std::string& utf8) {
    std::string shown = utf8;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32) c = kHollowBox;
    return shown;
}

void frmMain::DrawPlayerText(const std::string& text, float x, float y, int16_t alignment, uint32_t color) {
    DrawString(WithHollowBoxes(text), x, y, alignment, color);
}

}  // namespace quelbrin
