#pragma once
// The main menu: six buttons in a column (players, options, demo, instructions, high scores, exit).
#include "shell/screen.h"

namespace quelbrin {

class MainMenuScreen : public Screen {
public:
    using Screen::Screen;
    void BuildRegions() override;
    const ScreenPattern* Pattern() const override;
    const std::vector<int>& FocusOrder() const override;
    int DefaultFocus() const override { return 1; }  // the first button, where the pointer goes too
    bool Zooms() const override { return true; }
    cSprite* ZoomPicture() const override;
    cSprite* ZoomOverlay() const override;
    void Enter() override;
    // m_MouseUp_frmStartup: what a release over a button does.
    void Release(int region) override;
    void Draw(bool open) override;
};

}  // namespace quelbrin
