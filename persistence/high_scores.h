#pragma once
// The high-score records: the best score of the day per mode (section "Today") and the all-time
// tables of five entries per mode ("High Scores" for Classic, "High Scores Hard" for Modern).
//
// An entry is the place digit and the player's name as its key, "score|level" as its value; a game
// whose recording is kept adds the recording's file name: "score|level|modern-20240131-201502.replay".
// Readers take the score before the first "|" and the level up to the next, so an entry without a
// recording reads as it always has, and a name that is not one the game gives its recordings points at
// nothing.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "persistence/settings_store.h"

namespace quelbrin {

// The game a score comes from. The shell fills it from its own state when a game ends or is abandoned.
struct HighScoreGame {
    int16_t intMode = 0;             // g_intMode: 0 Classic, 1 Modern
    int32_t lngScore = 0;            // the game's score
    int16_t intLevel = 0;            // the level reached
    std::string strPlayerSection;    // g_strPlayerSection, the player's name
    bool blnScoreRecorded = false;   // g_blnScoreRecorded: set once the score is in a table
    int16_t intPlace = 0;            // the place the score took in the all-time table, 1 the best; 0 none
    std::string strReplay{};         // the recording kept of the game (a name of KeptReplayName's shape)
};

// The fields of an entry's value: the score and the level as text, and the recording it points at
// (empty when none, or when what is there is no name of a kept recording).
struct HighScoreValue {
    std::string score, level, replay;
};
HighScoreValue SplitHighScoreValue(const std::string& value);

// Whether `name` has the shape of the names the game gives the recordings it keeps with the tables:
// "classic-" or "modern-", the date and time as yyyymmdd-hhmmss, perhaps "-2" to "-99" when that was
// taken, then ".replay". Nothing else (no folder, no other file) is ever pointed at or removed.
bool IsKeptReplayName(const std::string& name);
// The name for a recording of a game of `mode` ended at local time `when`.
std::string KeptReplayName(int16_t mode, int64_t when, int copy = 1);

// Days since 30 December 1899 of a calendar date, and of today's local date.
int32_t SerialDay(int year, int month, int day);
int32_t TodaySerialDay();

// The section of a mode's all-time table.
const char* HighScoreSection(int16_t mode);

// Records the game's score: the day change of "Today", the daily best, and the all-time table (which
// sets game.blnScoreRecorded when the score enters it). Does nothing while blnScoreRecorded is set.
// Errors are written to the debug log, never raised. A game with strReplay set enters the table
// pointing at that recording.
void HighScore_Check(cDataFileManager& store, HighScoreGame& game, int32_t today = TodaySerialDay());
// Writes the five default entries of a mode's table. Does nothing without a store.
void HighScore_Defaults(cDataFileManager* store, int16_t mode);
// A mode's table as stored; a mode that has none gets its default table written first.
std::vector<SectionEntry> HighScore_Table(cDataFileManager& store, int16_t mode);
// Sorts a working table by score, lowest first (exchange sort over all pairs).
void HighScore_Sort(std::vector<SectionEntry>& table);
// Enters the game's score into its mode's all-time table and notes the place it took.
void HighScore_Insert(cDataFileManager& store, HighScoreGame& game);
// When "Today"/"Date" is not today: saves Date = today and both daily bests = 0.
void HighScore_DayChange(cDataFileManager& store, int32_t today = TodaySerialDay());
// Whether a score would enter its mode's all-time table (the default table when it has none yet);
// false for a table with a score that is no number.
bool HighScore_Enters(const cDataFileManager& store, int16_t mode, int32_t score);
// The recordings the entries of both tables point at.
std::set<std::string> HighScoreReplays(const cDataFileManager& store);

}  // namespace quelbrin
