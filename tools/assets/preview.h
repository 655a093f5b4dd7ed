#pragma once
// Scenes of the game put together from the generated pictures, for review.
#include <vector>

#include "tools/assets/catalogue.h"

namespace quelbrin::assets {

Canvas PreviewScenes(const std::vector<PictureEntry>& entries, const std::vector<Canvas>& pictures);

}  // namespace quelbrin::assets
