/*
 * Keeps the attract demo's level list, padded to seven by repeating the chosen levels, and walks
 * through it. Index 0 is a placeholder, so positions count from 1, as m_intDemoIndex does.
 */
#include "shell/attract_demo.h"

#include <cstddef>

namespace quelbrin {

void AttractDemo::Begin(int16_t savedMode, int32_t frameNumber) {
    m_colDemoLevels.assign(1, 0);
    m_intSavedMode = savedMode;
    m_intDemoIndex = 1;
    m_lngDemoLevelStart = frameNumber;
}

bool AttractDemo::TakeLevels(const std::vector<int16_t>& chosen) {
    for (int16_t n : chosen) m_colDemoLevels.push_back(n);
    if (m_colDemoLevels.size() < 2) return false;
    const std::size_t count = m_colDemoLevels.size() - 1;
    // With {4, 9} chosen, count is 2 and the list grows to 0,4,9,4,9,4,9,4: eight entries, seven
    // levels.
    for (std::size_t k = 0; m_colDemoLevels.size() < kLevels + 1u; ++k) m_colDemoLevels.push_back(m_colDemoLevels[1 + k % count]);
    return true;
}

bool AttractDemo::NextLevel(int16_t& level) {
    m_intDemoIndex += 1;
    // Begin sets the index to 1, so six calls reach level 7 and the seventh call returns false.
    if (m_intDemoIndex > kLevels) return false;
    if (static_cast<std::size_t>(m_intDemoIndex) < m_colDemoLevels.size())
        level = m_colDemoLevels[static_cast<std::size_t>(m_intDemoIndex)];
    return true;
}

}  // namespace quelbrin
