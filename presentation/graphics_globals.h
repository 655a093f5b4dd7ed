#pragma once
// The one graphics device of the game and what the sprites read of its capabilities.
#include "platform/graphics_device.h"

namespace quelbrin {

// The device every drawing procedure uses; null until the render device is created.
extern GraphicsDevice* g_objDevice;

}  // namespace quelbrin
