#pragma once
// The real mouse device: SDL's relative mouse mode over the game window.
#include <memory>

#include "platform/relative_mouse.h"

namespace quelbrin {

// Throws GameError when the video system is not running or the window is missing.
std::unique_ptr<RelativeMouse> CreateSdlRelativeMouse(WindowHandle window);

// True while a device made here holds the mouse. The window's own pointer events are to be
// ignored meanwhile, the way an exclusive capture keeps them from the window.
bool SdlRelativeMouseHeld();

}  // namespace quelbrin
