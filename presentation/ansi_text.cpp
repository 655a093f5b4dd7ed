/*
 * Walks UTF-8 text one character at a time with NextWindows1252Char, advancing by each character's
 * byte length, to give either each character's Windows-1252 code or the byte offset just after
 * each character.
 */
#include "presentation/ansi_text.h"

#include "level_data/text_codepage.h"

namespace quelbrin {

std::vector<int> AnsiCodes(const std::string& utf8) {
    std::vector<int> codes;
    codes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const Windows1252Char c = NextWindows1252Char(utf8, i);
        codes.push_back(c.code);
        i += c.length;
    }
    return codes;
}

std::vector<size_t> CharacterEnds(const std::string& utf8) {
    std::vector<size_t> ends;
    for (size_t i = 0; i < utf8.size();) {
        i += NextWindows1252Char(utf8, i).length;
        ends.push_back(i);
    }
    return ends;
}

}  // namespace quelbrin
