#pragma once
// The game's palette and the shared looks of panels, plates and captions.
#include <string>

#include "tools/assets/canvas.h"
#include "tools/assets/text.h"

namespace quelbrin::assets {

namespace palette {
inline constexpr Color kInk = Hex(0x070A1C);        // the darkest blue-black
inline constexpr Color kNavy = Hex(0x0E1640);
inline constexpr Color kDeep = Hex(0x1A2560);
inline constexpr Color kSteel = Hex(0x33427A);
inline constexpr Color kSteelLight = Hex(0x7C90D0);
inline constexpr Color kIce = Hex(0xDCE8FF);
inline constexpr Color kCyan = Hex(0x38E8FF);
inline constexpr Color kMagenta = Hex(0xFF4FD8);
inline constexpr Color kAmber = Hex(0xFFB83A);
inline constexpr Color kLime = Hex(0x8DFF5A);
inline constexpr Color kRed = Hex(0xFF4A4A);
inline constexpr Color kViolet = Hex(0x9B6BFF);
inline constexpr Color kWhite = Hex(0xFFFFFF);
}  // namespace palette

// Font files (DejaVu from Debian's fonts-dejavu-core).
inline const char* kSansBold = "DejaVuSans-Bold.ttf";
inline const char* kCondensedBold = "DejaVuSansCondensed-Bold.ttf";
inline const char* kSerifBold = "DejaVuSerif-Bold.ttf";

// A panel of the interface: dark glassy body with a thin bright rim.
void PanelBody(Canvas& c, float x0, float y0, float x1, float y1, float radius, float alpha = 0.94f);
void PanelRim(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color rim);
// A recessed slot (button bed, text field, slider groove).
void Slot(Canvas& c, float x0, float y0, float x1, float y1, float radius, Color fill);
// Neon caption: light text with a coloured glow.
void Caption(Canvas& c, const Font& f, const std::string& text, float x, float midY, Align align, Color glow,
             Color fill = palette::kWhite);

}  // namespace quelbrin::assets
