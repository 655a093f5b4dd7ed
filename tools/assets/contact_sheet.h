#pragma once
// One review picture of every generated picture, each with its frame grid drawn over it.
#include <vector>

#include "tools/assets/catalogue.h"

namespace quelbrin::assets {

Canvas ContactSheet(const std::vector<PictureEntry>& entries, const std::vector<Canvas>& pictures);

}  // namespace quelbrin::assets
