#pragma once
// What the player is told when the level file cannot give the campaign all its levels.
#include <cstdint>
#include <string>
#include <vector>

namespace quelbrin {

// The message-box text for a level file that did not load whole or lacks campaign levels (the
// missing level numbers in order); "" when the file is whole. Short enough for the box's four lines:
// the file's full path and the reading's own words go to the debug log and standard error.
std::string LevelFileProblem(bool loaded, const std::vector<int16_t>& missing);

// The missing levels as a short list: "4", "4 and 7", "12 to 53", "3, 9 and 12 to 53".
std::string LevelList(const std::vector<int16_t>& levels);

}  // namespace quelbrin
