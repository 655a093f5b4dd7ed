#pragma once
// Limits a TOML level source must keep before it is parsed at all. A level needs a few levels of
// tables ([[level.bomber.color]]) and one of inline tables ({ Integer = 5 }); a source nested far deeper
// is refused here, with its line, rather than handed to a parser that recurses once per level.
#include <string>
#include <string_view>

namespace quelbrin::levels_tool {

inline constexpr int kMaxSourceNesting = 8;   // arrays and inline tables inside one another
inline constexpr int kMaxSourceKeyParts = 8;  // parts of one dotted key or table header

// Empty when the source keeps the limits; otherwise "LINE: what is wrong".
struct SourceProblem {
    int line = 0;
    std::string message;
};
bool CheckSourceLimits(std::string_view text, SourceProblem& problem);

}  // namespace quelbrin::levels_tool
