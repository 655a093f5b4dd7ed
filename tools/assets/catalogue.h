#pragma once
// The list of every file the generator writes, with the frame grid each picture is cut into.
#include <functional>
#include <string>
#include <vector>

#include "tools/assets/canvas.h"

namespace quelbrin::assets {

struct PictureEntry {
    std::string file;            // under Images/
    int columns = 1, rows = 1;   // the frame grid the game's sprites cut it into
    bool keyedOnBlack = false;   // the game drops opaque pure black from this picture
    bool jpeg = false;
    std::function<Canvas()> paint;
};

const std::vector<PictureEntry>& Pictures();

}  // namespace quelbrin::assets
