#pragma once
// What the game-over box tells the player about the game just ended: the mode, the level reached, the
// final score, today's best for the mode, and the place in the all-time table when the score entered it.
#include <cstdint>
#include <string>
#include <vector>

namespace quelbrin {

struct GameOverFigures {
    int16_t mode = 0;        // 0 Classic, 1 Modern
    int16_t level = 0;       // the level reached
    int32_t score = 0;       // the final score
    int32_t todayBest = 0;   // the best score of the day in this mode, this game included
    int16_t place = 0;       // the place taken in the all-time table, 1 the best; 0 when none
};

// A line of the summary; the news of a new high score is drawn to stand out.
struct SummaryLine {
    std::string text;
    bool highlight = false;
    bool operator==(const SummaryLine&) const = default;
};

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
std::string PlaceName(int place);

// The summary, one short line each, to fit the message box's text area.
std::vector<SummaryLine> GameOverSummary(const GameOverFigures& figures);

}  // namespace quelbrin
