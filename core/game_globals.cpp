#include "core/game_globals.h"

namespace quelbrin {

Rect g_rcPlayfield = kPlayfield;
float g_sngFrameFactor = 1.0f;
double g_dblElapsedMs = 0.0;
int16_t g_intMode = kModeClassic;
bool g_blnWindowed = true;
std::string g_strPlayerSection;

}  // namespace quelbrin
