#pragma once

namespace quelbrin {

// The game window as the platform layer knows it (an SDL_Window on the real platform); the game
// side only passes it along.
using WindowHandle = void*;

}  // namespace quelbrin
