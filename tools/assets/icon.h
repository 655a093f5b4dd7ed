#pragma once
// The game's desktop icon: a glowing bomb falling onto a stack of paddles, on a night-sky tile.
#include <array>
#include <string>

#include "tools/assets/canvas.h"

namespace quelbrin::assets {

// The sizes the desktop's icon theme takes, each painted at its own size.
inline constexpr std::array<int, 5> kIconSizes{32, 48, 64, 128, 256};

// A square icon of `size` pixels. The paddles sit on whole pixels and are at least two pixels thick,
// so the small sizes stay sharp.
Canvas PaintIcon(int size);

// The same icon as a scalable SVG picture of 256 units square, for the theme's scalable folder.
std::string IconSvg();

// The icon the game's window shows (task bars, window lists): written into the game's Images folder.
inline constexpr int kWindowIconSize = 64;
inline constexpr const char* kWindowIconFile = "Icon.png";

}  // namespace quelbrin::assets
