#pragma once
// The message box's buttons as a screen: its regions, its pattern and focus order by button set, the
// answer a release gives, and its drawing over the scene.
#include "shell/screen.h"

namespace quelbrin {

class MessageBoxScreen : public Screen {
public:
    MessageBoxScreen(ScreenHost& host, MessageBoxOverlay& box) : Screen(host), box_(box) {}
    void BuildRegions() override;
    // The box tests only the buttons of the open set, the last one first.
    const ScreenPattern* Pattern() const override;
    const std::vector<int>& FocusOrder() const override;
    // m_MouseUp of the box: the answer of the button released over.
    void Release(int region) override;
    void Draw(bool open) override;

private:
    void DrawSummary();
    MessageBoxOverlay& box_;
};

}  // namespace quelbrin
