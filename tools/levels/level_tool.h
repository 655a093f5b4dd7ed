#pragma once
// The three commands of quelbrin-levels. Each returns the process exit code.
#include <string>
#include <string_view>
#include <vector>

#include "level_data/level_file.h"
#include "level_data/level_objects.h"

namespace quelbrin::levels_tool {

int Compile(const std::vector<std::string>& sources, const std::string& output);
// One source's text compiled into out; false (with file:line messages in errors) when it is refused.
bool CompileText(const std::string& name, std::string_view text, cLevelFile& out,
                 std::vector<std::string>* errors = nullptr);
int Dump(const std::string& file);
int Check(const std::string& file);

// The fields a game reader converts to a number (or to a Boolean), by class; everything else is read
// as text or by its numeric value, which accepts anything.
enum class FieldUse { Any, Text, Number, Boolean };
FieldUse UseOf(const FieldSchema& schema, const std::string& field);

// A Windows-1252 code the game's font has a glyph for: 32 to 255 but DEL and the five unassigned codes.
inline bool FontCanDraw(unsigned char code) {
    return code >= 32 && code != 127 && code != 129 && code != 141 && code != 143 && code != 144 && code != 157;
}

// The level numbers the game can play: its level counter is an Integer and starts at 1.
inline constexpr double kLowestLevelNumber = 1, kHighestLevelNumber = 32767;

// The file's own fields, fixed so that the same sources always give the same bytes.
inline constexpr double kFixedDate = 36526;  // 1 January 2000
inline constexpr char kFixedCreator[] = "quelbrin-levels";

}  // namespace quelbrin::levels_tool
