#pragma once
// The level choice: ten groups of five levels, the group marker, and starting at the marked group.
#include "shell/screen.h"

namespace quelbrin {

class LevelSelectScreen : public Screen {
public:
    using Screen::Screen;
    void BuildRegions() override;
    const ScreenPattern* Pattern() const override;
    const std::vector<int>& FocusOrder() const override;
    int DefaultFocus() const override { return 11; }  // Start, where the pointer goes too
    bool Zooms() const override { return true; }
    cSprite* ZoomPicture() const override;
    cSprite* ZoomOverlay() const override;
    void Enter() override;
    // A press on a group marks it.
    bool Press(int region) override;
    // m_MouseUp_frmLevels: what a release over a button does.
    void Release(int region) override;
    void Draw(bool open) override;

    // The current player's highest allowed level group (1 when none is stored).
    static int16_t ReadMaxLevelGroup();
    // The group marker on the highest allowed group.
    void PlaceLevelMarker();
    void MarkLevelGroup(int group);
    // The groups not yet reached, each marked with a lock.
    void DrawLockMarks();
    // The highest group the player may start at, read on entering.
    int16_t& MaxLevelGroup() { return maxLevelGroup_; }

private:
    int16_t maxLevelGroup_ = 1;
};

}  // namespace quelbrin
