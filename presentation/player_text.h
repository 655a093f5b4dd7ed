#pragma once
// Text that may come from a player or a data file, made safe to draw with the bitmap font.
#include <string>

namespace quelbrin {

// The font's hollow box: the glyph of a code without a character.
inline constexpr char kHollowBox = '\x7F';

// The text with every character the font has no glyph for (the control codes) replaced by the
// hollow box, so drawing and measuring it never stop early.
std::string WithHollowBoxes(const std::string& utf8);

}  // namespace quelbrin
