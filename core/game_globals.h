#pragma once
// Values of the game that many parts read: the playfield, mode and player (the level and
// the score are the play session's).
#include <cstdint>
#include <string>

namespace quelbrin {

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The playfield: sprites are clipped to it; its centre (317, 216) centres boxes and captions.
inline constexpr Rect kPlayfield{15, 17, 619, 415};
extern Rect g_rcPlayfield;

extern int16_t g_intMode;  // 0 Classic, 1 Modern
extern bool g_blnWindowed;
extern std::string g_strPlayerSection;
// The current game's score is already in an all-time table.
extern bool g_blnScoreRecorded;

inline constexpr int16_t kModeClassic = 0;
inline constexpr int16_t kModeModern = 1;

}  // namespace quelbrin
