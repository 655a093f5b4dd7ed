/*
 * Builds the message-box text for a damaged level file: LevelList folds the missing level numbers
 * into runs, and LevelFileProblem picks the sentence, or returns an empty string when the file
 * loaded whole with nothing missing.
 */
#include "shell/level_file_problem.h"

#include <utility>

namespace quelbrin {

std::string LevelList(const std::vector<int16_t>& levels) {
    std::vector<std::pair<int16_t, int16_t>> runs;
    for (int16_t level : levels) {
        // Only a level one past the current run's end extends it; e.g. 3, 9, 10, 11, 12 gives the
        // runs 3 to 3 and 9 to 12, read as "3 and 9 to 12".
        if (!runs.empty() && runs.back().second + 1 == level) {
            runs.back().second = level;
        } else {
            runs.emplace_back(level, level);
        }
    }
    std::string text;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
        const auto [first, last] = runs[i];
        text += std::to_string(first);
        if (last == first + 1) text += " and " + std::to_string(last);
        if (last > first + 1) text += " to " + std::to_string(last);
    }
    return text;
}

std::string LevelFileProblem(bool loaded, const std::vector<int16_t>& missing) {
    constexpr size_t kCampaignLevels = 53;
    const std::string survival = " Survival can still be played.";
    // With 53 or more levels missing, the file gave no campaign level at all.
    if (missing.size() >= kCampaignLevels)
        return "Levels.dat holds no levels: Conquest needs a new copy of it." + survival;
    if (!missing.empty()) {
        const std::string which = missing.size() == 1 ? "level " + LevelList(missing) : "levels " + LevelList(missing);
        // A long list would not fit the box: the count says enough, the log has the rest.
        const std::string said =
            which.size() <= 40 ? which : std::to_string(missing.size()) + " of its 53 levels";
        return "Levels.dat is damaged: " + said + (missing.size() == 1 ? " is" : " are") + " missing." + survival;
    }
    if (!loaded) return "Levels.dat is damaged: part of it could not be read." + survival;
    return "";
}

}  // namespace quelbrin
