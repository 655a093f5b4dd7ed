/*
 * Turns the ended game's figures into the game-over box's lines, adding a highlighted high-score
 * line only when a place was taken.
 */
#include "shell/game_summary.h"

#include "presentation/info_text.h"

namespace quelbrin {

std::string PlaceName(int place) {
    const int lastTwo = place % 100, last = place % 10;
    const char* suffix = "th";
    // Eleven to thirteen always take "th": 112 gives "112th", while 22 gives "22nd".
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) suffix = "st";
        else if (last == 2) suffix = "nd";
        else if (last == 3) suffix = "rd";
    }
    return std::to_string(place) + suffix;
}

std::vector<SummaryLine> GameOverSummary(const GameOverFigures& figures) {
    const char* mode = figures.mode == 0 ? info::kClassicName : info::kModernName;
    std::vector<SummaryLine> lines = {
        {std::string(mode) + " - Level " + std::to_string(figures.level)},
        {"Final Score: " + std::to_string(figures.score)},
        {"Today's Best: " + std::to_string(figures.todayBest)},
    };
    if (figures.place > 0) lines.push_back({"New high score! " + PlaceName(figures.place) + " place", true});
    return lines;
}

}  // namespace quelbrin
