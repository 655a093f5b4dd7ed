// The high-score screen's watch buttons: which entries have them, the pointer's and the keys' way to
// them, and watching the game an entry points at.
#include "shell/screens/high_score_screen.h"

#include <utility>

#include "core/conventions.h"
#include "level_data/variant.h"
#include "persistence/high_scores.h"
#include "persistence/settings_store.h"
#include "platform/system.h"
#include "presentation/info_text.h"
#include "presentation/sprite_catalogue.h"
#include "shell/game_state.h"

namespace quelbrin {

namespace {

// The keys that move and press the focus while there are buttons; any other key leaves.
bool FocusKey(int keyCode) {
    switch (keyCode) {
        case kKeyUp:
        case kKeyDown:
        case kKeyLeft:
        case kKeyRight:
        case kKeyTab:
        case kKeySpace:
        case kKeyReturn: return true;
        default: return false;
    }
}

}  // namespace

void HighScoreScreen::Enter() {
    rows_.clear();
    pressed_ = 0;
    resting_ = false;
    int32_t offset = kFirstRow;
    bool first = true;
    for (int16_t mode : {kModeModern, kModeClassic}) {
        if (!first) offset += kBetweenTables;
        first = false;
        for (const SectionEntry& entry : HighScore_Table(g_objDataFile, mode)) {
            const HighScoreValue value = SplitHighScoreValue(entry[1]);
            WatchRow row;
            row.offset = offset;
            row.file = value.replay;
            row.player = entry[0].empty() ? std::string() : entry[0].substr(1);
            offset += kRowStep;
            if (row.file.empty()) continue;
            try {
                row.score = Variant::String(value.score).ToLong();
            } catch (const GameError&) {
                continue;  // a score that is no number: nothing to compare the recording with
            }
            rows_.push_back(std::move(row));
        }
    }
    BuildRegions();
}

void HighScoreScreen::BuildRegions() {
    regions_.assign(1, Rect{});
    focusOrder_.clear();
    for (const WatchRow& row : rows_) {
        const int32_t top = kRestTop + row.offset - 1;
        regions_.push_back(Rect{kButtonLeft, top, kButtonLeft + kButtonWidth, top + kRowStep});
        focusOrder_.push_back(static_cast<int>(regions_.size()) - 1);
    }
    SetResting(resting_);
}

void HighScoreScreen::SetResting(bool resting) {
    resting_ = resting;
    if (resting && pattern_.hover.size() == focusOrder_.size()) return;
    pattern_.hover = pattern_.press = pattern_.release = resting ? focusOrder_ : std::vector<int>{};
}

bool HighScoreScreen::Press(int region) {
    pressed_ = region;
    // A press away from the buttons shows nothing: its release goes back to the menu.
    return pressed_ == 0;
}

void HighScoreScreen::Release(int region) {
    const int pressed = std::exchange(pressed_, 0);
    if (region != 0) {
        if (region == pressed) Watch(region);
        return;
    }
    // A click away from the buttons goes back, as it always has; a press on a button taken off it
    // before its release does nothing.
    if (pressed == 0) host_.SetGameState(MainMenu);
}

void HighScoreScreen::Key(int keyCode, int) {
    if (HasRecordings() && FocusKey(keyCode)) return;  // the focus's keys (shell/keyboard_controls.cpp)
    host_.SetGameState(MainMenu);
}

void HighScoreScreen::Watch(int region) {
    if (region < 1 || static_cast<size_t>(region) > rows_.size()) return;
    const WatchRow& row = rows_[static_cast<size_t>(region - 1)];
    host_.WatchKeptRecording(row.file, row.score);
}

void HighScoreScreen::DrawButtons(float top, bool showHighlight) {
    using namespace info;
    SetResting(top == static_cast<float>(kRestTop));
    if (resting_ && showHighlight) {
        cSprite* highlight = host_.Sprites().m_sprHighlight.get();
        if (highlight && highlight->Active && highlight->Region_HighLight >= 1 &&
            static_cast<size_t>(highlight->Region_HighLight) <= rows_.size())
            highlight->Render();
    }
    for (const WatchRow& row : rows_)
        host_.DrawString("Watch", static_cast<float>(kButtonLeft + kButtonWidth / 2), top + static_cast<float>(row.offset),
                         kCentred, kAction, false);
}

}  // namespace quelbrin
