#pragma once
// Small helpers shared by the whole game: a shuffle, a swap, a sort of small integer arrays and two
// text splitters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"

namespace quelbrin {

void SwapValues(int32_t& a, int32_t& b);

// A new list with the same items in random order (Fisher-Yates over the positions, drawing with
// RandomInteger, so a seeded generator gives the same order every time).
template <class T>
std::vector<T> ShuffleCollection(const std::vector<T>& items) {
    const int32_t n = static_cast<int32_t>(items.size());
    std::vector<int32_t> order(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) order[static_cast<size_t>(i)] = i;
    for (int32_t k = n; k >= 1; --k) {
        const int32_t j = RandomInteger(1, k, false);
        SwapValues(order[static_cast<size_t>(k)], order[static_cast<size_t>(j)]);
    }
    std::vector<T> result;
    result.reserve(items.size());
    for (int32_t i = 1; i <= n; ++i) result.push_back(items[static_cast<size_t>(order[static_cast<size_t>(i)] - 1)]);
    return result;
}

// Sorts elements 1..n of the array ascending in place; element 0 is not touched.
void SortArray(std::vector<int16_t>& a);

// Splits text at every separator into arr (resized to the pieces) and returns their number; an empty
// text returns 0 and leaves arr as it was. An empty separator gives the whole text as one piece.
int SplitToArray(std::string_view text, std::string_view sep, std::vector<std::string>& arr);
// The same, adding the pieces to the end of c; returns c's count (0 and nothing added for an empty text).
int SplitToCollection(std::string_view text, std::string_view sep, std::vector<std::string>& c);

}  // namespace quelbrin
