#pragma once
// The rules for player names: a name is a key of "Players" and the name of the player's own section.
#include <string>
#include <string_view>
#include <vector>

#include "persistence/settings_store.h"

namespace quelbrin {

// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);

// Why a typed name cannot become a new player.
enum class NameRefusal {
    None,
    Empty,      // "Please enter a name."
    Duplicate,  // "There is already a player with this name."
};

// Checks a typed name against the listed players. A name that equals a listed name (trimmed) without
// regard to case is a duplicate; so is one the settings store cannot keep apart from its own sections
// ("Options", "Players", ...) or from a position (a name that reads as a number).
NameRefusal CheckNewPlayerName(const std::string& typed, const std::vector<SectionEntry>& players);

// "Player N" with the smallest N from 1 that is not a listed player's name (for a player without a
// keyboard).
std::string NextNumberedPlayerName(const std::vector<SectionEntry>& players);

// True when the name is one of the store's own sections, without regard to case.
bool IsReservedSectionName(std::string_view name);

}  // namespace quelbrin
