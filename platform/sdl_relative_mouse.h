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

// True: the captured mouse's motion is read from the system pointer's own positions in the window (the
// cursor hidden and kept inside it) rather than from the mouse device, so that a pointer moved by
// absolute positions (a tablet, a virtual machine with mouse integration, a remote desktop, a program)
// still moves it, by exactly as far as it went. Set before the mouse is taken.
void SdlRelativeMouseFollowsPointer(bool on);
// The game moved the system pointer itself: a device following the pointer does not count that as motion.
void SdlRelativeMousePointerWarped();

// Hands a mouse button event of the window (SDL's button number) to the device that holds the mouse;
// the message pump calls it for every press and release while SdlRelativeMouseHeld().
void SdlRelativeMouseButtonEvent(int sdlButton, bool pressed);

}  // namespace quelbrin
