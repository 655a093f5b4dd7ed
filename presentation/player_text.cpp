/*
 * Copies the text, swapping each byte below 32 for the hollow box; other bytes pass unchanged.
 */
#include "presentation/player_text.h"

namespace quelbrin {

std::string WithHollowBoxes(const std::string& utf8) {
    std::string shown = utf8;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32) c = kHollowBox;
    return shown;
}

}  // namespace quelbrin
