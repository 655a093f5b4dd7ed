/*
 * Defines the shared device pointer, which starts null until a device is created.
 */
#include "presentation/graphics_globals.h"

namespace quelbrin {
GraphicsDevice* g_objDevice = nullptr;
}
