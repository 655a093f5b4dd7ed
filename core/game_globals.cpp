#include "core/game_globals.h"

namespace quelbrin {

Rect g_rcPlayfield = kPlayfield;
float g_sngFrameFactor = 1.0f;
double g_dblElapsedMs = 0.0;
int16_t g_intMode = kModeClassic;
bool g_blnWindowed = true;
int32_t g_lngScore = 0;
int16_t g_intStartLevel = 0;
int32_t g_lngStartScore = 0;
int16_t g_intLevelGroup = 1;
std::string g_strPlayerSection;

}  // namespace quelbrin
