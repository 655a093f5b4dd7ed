#pragma once
// What the information screens share: their colours, the three alignments of a text call, the
// playfield's centre line and the mode names the headings use.
#include <cstdint>

namespace quelbrin::info {

inline constexpr float kCentreX = 317;
inline constexpr uint32_t kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kBlue = 0x4040FF;
// On the dark text box: the call to action ("Click to ...") in a light sky blue, and the figures of a
// result box in a light blue, both well clear of the box's dark face.
inline constexpr uint32_t kAction = 0x66CCFF, kFigure = 0xA8B8FF;
inline constexpr int16_t kLeft = 1, kCentred = 2, kRight = 3;

// The modes as the headings name them.
inline constexpr char kModernName[] = "Conquest";
inline constexpr char kClassicName[] = "Survival";

inline constexpr char kClickToReturn[] = "(Click to return to game)";
// The screens that go back to the main menu say so; a player on the keys or a pad is told the key.
inline constexpr char kClickToMenu[] = "(Click to return to the menu)";
inline constexpr char kKeyToMenu[] = "(Press Enter to return to the menu)";
inline constexpr char kKeyToReturn[] = "(Press Enter to return to game)";
inline constexpr char kClickToContinue[] = "(Click to continue to the next level...)";
inline constexpr char kKeyToContinue[] = "(Press Enter to go on to the next level...)";
inline constexpr char kClickToBegin[] = "- Click to begin game -";
inline constexpr char kKeyToBegin[] = "- Press Enter to begin game -";
inline constexpr char kClickToResume[] = " - Click to return to game -";
inline constexpr char kKeyToResume[] = " - Press Enter to return to game -";
// Survival's get-ready line (Conquest's comes with each level).
inline constexpr char kSurvivalCaption[] = "Survival: catch every bomb";

}  // namespace quelbrin::info
