#pragma once
// The bitmap font is laid out by the Windows-1252 character codes; text in memory is UTF-8.
#include <string>
#include <vector>

namespace quelbrin {

// The Windows-1252 code of every character of a UTF-8 text. Characters the code page lacks become
// "?"; a byte that is not valid UTF-8 is taken as a code of its own.
std::vector<int> AnsiCodes(const std::string& utf8);
// The byte positions just after each character of a UTF-8 text (so a text can be cut between characters).
std::vector<size_t> CharacterEnds(const std::string& utf8);

}  // namespace quelbrin
