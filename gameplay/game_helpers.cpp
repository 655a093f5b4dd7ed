/*
 * Shared helpers: a swap, an in-place ascending sort of indices 1..n, and two splitters built on
 * one private Split.
 */
#include "gameplay/game_helpers.h"

#include <utility>

namespace quelbrin {

void SwapValues(int32_t& a, int32_t& b) { std::swap(a, b); }

void SortArray(std::vector<int16_t>& a) {
    // n is the last index, so an empty or one-element vector gives n = 0 and no pass, and element
    // 0 is never read or moved.
    const size_t n = a.empty() ? 0 : a.size() - 1;
    for (size_t i = 1; i <= n; ++i)
        for (size_t j = 1; j <= n; ++j)
            if (a[i] < a[j]) std::swap(a[i], a[j]);
}

namespace {
std::vector<std::string> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    // Adjacent or trailing separators give empty pieces: "a,,b," split at "," gives "a", "", "b",
    // "".
    for (size_t p; (p = text.find(sep, start)) != std::string_view::npos; start = p + sep.size())
        pieces.emplace_back(text.substr(start, p - start));
    pieces.emplace_back(text.substr(start));
    return pieces;
}
}  // namespace

int SplitToArray(std::string_view text, std::string_view sep, std::vector<std::string>& arr) {
    if (text.empty()) return 0;
    arr = Split(text, sep);
    return static_cast<int>(arr.size());
}

int SplitToCollection(std::string_view text, std::string_view sep, std::vector<std::string>& c) {
    if (text.empty()) return 0;
    for (std::string& piece : Split(text, sep)) c.push_back(std::move(piece));
    // Returns c's whole count, not the number of pieces added.
    return static_cast<int>(c.size());
}

}  // namespace quelbrin
