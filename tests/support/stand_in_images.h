#pragma once
// Small pictures under every file name of the texture table, for tests that load the game's images
// without the generated art: each is an opaque 64 x 64 picture in one colour of its own.
#include <string>

namespace quelbrin::testing {

// Writes the pictures into folder/Images (created when missing), plus the splash picture.
bool WriteStandInImages(const std::string& folder);

}  // namespace quelbrin::testing
