#include "shell/player_names.h"

#include "level_data/text_codepage.h"
#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"

namespace quelbrin {

std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool IsReservedSectionName(std::string_view name) {
    const std::string folded = FoldCase(TrimBlanks(name));
    for (const char* reserved : {settings::kOptions, settings::kPlayers, settings::kToday, settings::kHighScores,
                                 settings::kHighScoresHard})
        if (folded == FoldCase(reserved)) return true;
    return false;
}

NameRefusal CheckNewPlayerName(const std::string& typed, const std::vector<SectionEntry>& players) {
    if (typed.empty()) return NameRefusal::Empty;
    // The store takes a key that reads as a number for a position, and its own sections by name.
    if (IsReservedSectionName(typed) || TextIsNumeric(typed) || TextIsNumeric(TrimBlanks(typed)))
        return NameRefusal::Duplicate;
    const std::string folded = FoldCase(typed);
    for (const SectionEntry& player : players)
        // (An untrimmed name that is already a key would only overwrite that player.)
        if (FoldCase(TrimBlanks(player[0])) == folded || FoldCase(player[0]) == folded) return NameRefusal::Duplicate;
    return NameRefusal::None;
}

std::string NextNumberedPlayerName(const std::vector<SectionEntry>& players) {
    for (int n = 1;; ++n) {
        std::string name = "Player " + std::to_string(n);
        if (CheckNewPlayerName(name, players) == NameRefusal::None) return name;
    }
}

}  // namespace quelbrin
