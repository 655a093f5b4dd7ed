#pragma once
// The high-score tables (Conquest's, then Survival's), sliding down into the playfield. An entry whose
// game was recorded shows a "Watch" button at the end of its row: the pointer, the arrows or the pad
// pick one, a click, Enter or the pad's A watches the game, and the replay comes back here. A click
// anywhere else, Escape or any other key goes back to the main menu, as on a table without recordings.
#include <string>
#include <vector>

#include "shell/screen.h"

namespace quelbrin {

class HighScoreScreen : public Screen {
public:
    using Screen::Screen;

    // One entry with a recording: its row's top below the table's top, the recording's file name, and
    // the game it holds as the table shows it.
    struct WatchRow {
        int32_t offset = 0;
        std::string file;
        std::string player;
        int32_t score = 0;
    };
    // Where the tables come to rest, and the rows' place below it (the drawing uses the same numbers).
    static constexpr int32_t kRestTop = 37;
    static constexpr int32_t kFirstRow = 90, kRowStep = 15, kBetweenTables = 70;
    // The button at a row's end: left edge, width.
    static constexpr int32_t kButtonLeft = 468, kButtonWidth = 64;

    // Region n is the watch button of the n-th entry with a recording, top to bottom.
    void BuildRegions() override;
    const ScreenPattern* Pattern() const override { return &pattern_; }
    const std::vector<int>& FocusOrder() const override { return focusOrder_; }
    int DefaultFocus() const override { return focusOrder_.empty() ? 0 : focusOrder_.front(); }
    // Reads the tables again: the entries and which of them have recordings.
    void Enter() override;
    bool Press(int region) override;
    void Release(int region) override;
    void Key(int keyCode, int shift) override;

    const std::vector<WatchRow>& Rows() const { return rows_; }
    bool HasRecordings() const { return !rows_.empty(); }
    // The tables' drawing tells where they are: the buttons follow the pointer and act once the tables
    // are at rest (a click while they slide goes back to the menu, as it always has).
    void SetResting(bool resting);
    // Enter or Space while the tables slide does nothing.
    int PressFocus(int region) override { return resting_ ? region : 0; }
    // Draws the buttons (and, at rest and when `showHighlight`, the highlight under the one pointed at or
    // focused) with the tables at `top`.
    void DrawButtons(float top, bool showHighlight);

private:
    void Watch(int region);

    std::vector<WatchRow> rows_;
    std::vector<int> focusOrder_;
    ScreenPattern pattern_{{}, {}, {}, 0, 0, 0, 1, Placement::Exact};
    int pressed_ = 0;
    bool resting_ = false;
};

}  // namespace quelbrin
