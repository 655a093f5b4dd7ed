#include "core/game_globals.h"

namespace quelbrin {

// The playfield starts as the fixed kPlayfield, the mode as Classic, and the game in a window.
Rect g_rcPlayfield = kPlayfield;
int16_t g_intMode = kModeClassic;
bool g_blnWindowed = true;
std::string g_strPlayerSection;

}  // namespace quelbrin
