#pragma once
// What the information screens share: their colours, the three alignments of a text call, the
// playfield's centre line and the mode names the headings use.
#include <cstdint>

namespace quelbrin::info {

inline constexpr float kCentreX = 317;
inline constexpr uint32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kBlue = 0x4040FF;
inline constexpr int16_t kLeft = 1, kCentred = 2, kRight = 3;

// The modes as the headings name them.
inline constexpr char kModernName[] = "Conquest";
inline constexpr char kClassicName[] = "Survival";

inline constexpr char kClickToReturn[] = "(Click to return to game)";

}  // namespace quelbrin::info
