#pragma once
// Everything the game keeps in the settings store: each section and key with the type it is saved as
// and the default it is read with. Every reader and writer names its setting through these.
#include <cstdint>
#include <string>
#include <string_view>

#include "level_data/variant.h"

namespace quelbrin {

class cDataFileManager;

namespace settings {

inline constexpr char kOptions[] = "Options";
inline constexpr char kPlayers[] = "Players";
inline constexpr char kToday[] = "Today";
inline constexpr char kHighScores[] = "High Scores";           // Classic all-time table
inline constexpr char kHighScoresHard[] = "High Scores Hard";  // Modern all-time table

// One setting. An empty section means the current player's section (g_strPlayerSection).
struct Setting {
    std::string_view Section;
    std::string_view Key;
    VarType SavedAs;       // the type writers save it with
    VarType DefaultType;   // Empty: read without a default
    int32_t DefaultNumber;
    std::string_view DefaultText;  // for a text default
};

// Section "Options".
inline constexpr Setting kLogging{kOptions, "Logging", VarType::Boolean, VarType::Boolean, 0, ""};
inline constexpr Setting kFrameRate{kOptions, "FrameRate", VarType::Boolean, VarType::Boolean, 0, ""};
inline constexpr Setting kMode{kOptions, "Mode", VarType::Integer, VarType::Integer, 1, ""};
inline constexpr Setting kTest{kOptions, "Test", VarType::Integer, VarType::Empty, 0, ""};
inline constexpr Setting kWindowed{kOptions, "Windowed", VarType::Boolean, VarType::Boolean, 0, ""};
// Full screen at whole-number scales only (otherwise the scene fills the display's height).
inline constexpr Setting kIntegerScale{kOptions, "IntegerScale", VarType::Boolean, VarType::Boolean, 0, ""};
// The captured mouse's speed, a percentage of its motion (25 to 400).
inline constexpr Setting kMouseSpeed{kOptions, "MouseSpeed", VarType::Integer, VarType::Integer, 100, ""};
inline constexpr int32_t kMouseSpeedMin = 25;
inline constexpr int32_t kMouseSpeedMax = 400;
// The captured mouse follows the system pointer's moves (for pointers that move by absolute positions).
inline constexpr Setting kAbsolutePointer{kOptions, "AbsolutePointer", VarType::Boolean, VarType::Boolean, 0, ""};
inline constexpr Setting kVolMusic{kOptions, "VolMusic", VarType::Long, VarType::Integer, -1700, ""};
inline constexpr Setting kVolEffects{kOptions, "VolEffects", VarType::Long, VarType::Integer, -1700, ""};
inline constexpr Setting kPlayerIndex{kOptions, "PlayerIndex", VarType::Integer, VarType::Integer, 1, ""};

// Volumes are hundredths of a decibel in this range, 0 loudest.
inline constexpr int32_t kVolumeMin = -5000;
inline constexpr int32_t kVolumeMax = 0;

// Section "Players": one key per player (the name, trimmed), value the same name as a String.
inline constexpr char kGuestPlayer[] = "Guest";

// The current player's own section.
inline constexpr Setting kLevelGroup{"", "LevelGroup", VarType::Integer, VarType::Integer, 1, ""};
inline constexpr Setting kSavedGameLevel{"", "SavedGameLevel", VarType::Long, VarType::String, 0, "0"};
inline constexpr Setting kSavedGameScore{"", "SavedGameScore", VarType::Long, VarType::Empty, 0, ""};

// Section "Today": the best score of the day per mode. The scores are saved as Integer 0 after a day
// change and as Long otherwise.
inline constexpr Setting kTodayDate{kToday, "Date", VarType::Long, VarType::Integer, 0, ""};
inline constexpr Setting kTodayClassic{kToday, "Classic", VarType::Long, VarType::Integer, 0, ""};
inline constexpr Setting kTodayModern{kToday, "Modern", VarType::Long, VarType::Integer, 0, ""};

// The default a reader passes for this setting (empty when it has none).
Variant DefaultValue(const Setting& s);
// A value of the setting's saved type (numbers rounded to whole numbers; Booleans non-zero = True).
Variant SavedValue(const Setting& s, double number);
// The section a setting lives in: its own, or the given player section when it has none.
std::string SectionOf(const Setting& s, std::string_view playerSection = {});

// Reading and writing through the catalogue.
std::string Get(const cDataFileManager& store, const Setting& s, std::string_view playerSection = {});
void Save(cDataFileManager& store, const Setting& s, double number, std::string_view playerSection = {});

// The start-up's write-access probe: saves "Options"/"Test" = 1 and says whether the write succeeded.
bool ProbeWriteAccess(cDataFileManager& store);

}  // namespace settings
}  // namespace quelbrin
