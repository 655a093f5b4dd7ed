// The high-score tables: the Modern and the Classic all-time tables with each mode's best of the
// day, sliding down from above the playfield.
#include <string>
#include <vector>

#include "persistence/high_scores.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "presentation/info_text.h"
#include "presentation/player_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

using namespace info;

namespace {

constexpr int32_t kRestTop = 37;  // playfield top + 20
constexpr int32_t kNameColumnWidth = 110;  // from the names' left edge to clear of the widest score

std::vector<SectionEntry> TableOf(int16_t mode) {
    std::vector<SectionEntry> entries;
    if (g_objDataFile.GetSectionEntries(HighScoreSection(mode), entries) == 0) {
        HighScore_Defaults(&g_objDataFile, mode);
        g_objDataFile.GetSectionEntries(HighScoreSection(mode), entries);
    }
    return entries;
}

}  // namespace

void frmMain::DrawHighScores() {
    if (!m_blnShowHighScores || m_blnDemo) return;
    const Rect& field = g_rcPlayfield;
    DrawTextPanel(static_cast<float>(field.left), static_cast<float>(field.top),
                  static_cast<float>(field.right - field.left), static_cast<float>(field.bottom - field.top));

    // A new day starts both daily bests from 0.
    HighScore_DayChange(g_objDataFile, m_fnToday ? m_fnToday() : TodaySerialDay());
    const std::vector<SectionEntry> modern = TableOf(kModeModern);

    if (m_lngHighScoresTop <= kRestTop) m_lngHighScoresTop += m_lngSlideStep;
    const float top = static_cast<float>(m_lngHighScoresTop > kRestTop ? kRestTop : m_lngHighScoresTop);

    float y = top;
    DrawString("High Scores", kCentreX, y, kCentred, kYellow);
    y += 45;
    auto table = [&](const char* modeName, const settings::Setting& today, const std::vector<SectionEntry>& entries) {
        DrawString(std::string(modeName) + " Mode:", 130, y, kLeft, kFigure);
        DrawString("Today: " + settings::Get(g_objDataFile, today), 335, y, kLeft, kFigure);
        y += 25;
        DrawString("Name:", 145, y, kLeft, kYellow);
        DrawString("Score:", 335, y, kRight, kYellow);
        DrawString("Level:", 450, y, kRight, kYellow);
        y += 20;
        for (const SectionEntry& entry : entries) {
            // The key's first character only orders the table.
            const std::string name = entry[0].empty() ? std::string() : entry[0].substr(1);
            const std::string& value = entry[1];
            const size_t bar = value.find('|');
            DrawPlayerText(name, 145, y, kLeft, kWhite, kNameColumnWidth);
            DrawPlayerText(value.substr(0, bar), 335, y, kRight, kWhite);
            DrawPlayerText(bar == std::string::npos ? std::string() : value.substr(bar + 1), 450, y, kRight, kWhite);
            y += 15;
        }
    };
    table(kModernName, settings::kTodayModern, modern);
    y += 25;
    table(kClassicName, settings::kTodayClassic, TableOf(kModeClassic));
    y += 30;
    DrawString(CallToAction(kClickToMenu), kCentreX, y, kCentred, kYellow);
}

}  // namespace quelbrin
