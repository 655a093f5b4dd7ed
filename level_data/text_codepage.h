#pragma once
// Texts live in memory as UTF-8; the data files and the debug log hold one Windows-1252 byte per character.
#include <string>
#include <string_view>

namespace quelbrin {

// UTF-8 to Windows-1252. A character the code page cannot hold, or a broken UTF-8 sequence, becomes '?'.
std::string Utf8ToWindows1252(std::string_view utf8);

// One character of a UTF-8 text at a byte position: how many bytes it takes and its Windows-1252 code
// ('?' for a character the code page lacks). A byte that does not start a valid sequence counts as
// one character whose code is that byte.
struct Windows1252Char {
    size_t length;
    int code;
};
Windows1252Char NextWindows1252Char(std::string_view utf8, size_t pos);

// Windows-1252 to UTF-8. Every byte maps to one character; the five bytes the code page leaves
// undefined come back as the control characters U+0081, U+008D, U+008F, U+0090 and U+009D, so that
// any byte sequence survives a read and a write unchanged.
std::string Windows1252ToUtf8(std::string_view bytes);

// The text with its letters folded to lower case (ASCII and the letters of Windows-1252), for keys
// that are compared without regard to case. Other characters are left as they are.
std::string FoldCase(std::string_view utf8);

}  // namespace quelbrin
