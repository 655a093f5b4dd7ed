#pragma once
// Writes pictures through libpng and libjpeg.
#include <string>

#include "tools/assets/canvas.h"

namespace quelbrin::assets {

// RGBA PNG. With `noOpaqueBlack` no pixel is opaque pure black (for pictures keyed on black).
void WritePng(const std::string& path, const Canvas& canvas, bool noOpaqueBlack);
// Baseline JPEG of the canvas' colour (alpha ignored).
void WriteJpeg(const std::string& path, const Canvas& canvas, int quality);

}  // namespace quelbrin::assets
