// The high-score tables: the Modern and the Classic all-time tables with each mode's best of the
// day, sliding down from above the playfield; the entries with recordings end in a watch button (the
// screen's, shell/screens/high_score_screen.*).
#include <string>
#include <vector>

#include "persistence/high_scores.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "presentation/info_text.h"
#include "presentation/player_text.h"
#include "shell/frm_main.h"
#include "shell/screens/high_score_screen.h"

namespace quelbrin {

using namespace info;

namespace {

constexpr int32_t kRestTop = HighScoreScreen::kRestTop;  // playfield top + 20
constexpr int32_t kNameColumnWidth = 110;  // from the names' left edge to clear of the widest score
// The way back and the way to a replay, when some entries have one.
constexpr char kClickToWatch[] = "(Click Watch to see a game, elsewhere for the menu)";
constexpr char kKeyToWatch[] = "(Enter watches the game picked, Esc goes to the menu)";

}  // namespace

void frmMain::DrawHighScores() {
    if (!m_blnShowHighScores || m_blnDemo) return;
    DrawHighScoreTables();
    // A message box waiting over the tables (a recording that cannot be watched).
    if (messageBox_.IsOpen()) ScreenOf(ScreenRegistry::kMessageBoxSlot).Draw(true);
}

void frmMain::DrawHighScoreTables() {
    const Rect& field = g_rcPlayfield;
    DrawTextPanel(static_cast<float>(field.left), static_cast<float>(field.top),
                  static_cast<float>(field.right - field.left), static_cast<float>(field.bottom - field.top));

    // A new day starts both daily bests from 0.
    HighScore_DayChange(g_objDataFile, m_fnToday ? m_fnToday() : TodaySerialDay());
    const std::vector<SectionEntry> modern = HighScore_Table(g_objDataFile, kModeModern);

    const float top = scroll_.SlideHighScores(kRestTop);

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
            const HighScoreValue value = SplitHighScoreValue(entry[1]);
            DrawPlayerText(name, 145, y, kLeft, kWhite, kNameColumnWidth);
            DrawPlayerText(value.score, 335, y, kRight, kWhite);
            DrawPlayerText(value.level, 450, y, kRight, kWhite);
            y += 15;
        }
    };
    table(kModernName, settings::kTodayModern, modern);
    y += 25;
    table(kClassicName, settings::kTodayClassic, HighScore_Table(g_objDataFile, kModeClassic));
    y += 30;
    HighScoreScreen& screen = screens_.As<HighScoreScreen>(HighScoreList);
    if (!screen.HasRecordings()) {
        DrawString(CallToAction(kClickToMenu), kCentreX, y, kCentred, kYellow);
        return;
    }
    DrawString(m_blnKeysLastUsed ? kKeyToWatch : kClickToWatch, kCentreX, y, kCentred, kYellow);
    // The highlight is the box's while one is open.
    screen.DrawButtons(top, !messageBox_.IsOpen());
}

}  // namespace quelbrin
