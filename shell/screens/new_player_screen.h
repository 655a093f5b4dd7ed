#pragma once
// The new-player panel: a name typed in, OK and Cancel.
#include <string>

#include "shell/screen.h"

namespace quelbrin {

class NewPlayerScreen : public Screen {
public:
    using Screen::Screen;
    void BuildRegions() override;
    const ScreenPattern* Pattern() const override;
    // The name field first: pressed with no name typed it fills in "Player N".
    const std::vector<int>& FocusOrder() const override;
    int DefaultFocus() const override { return 1; }  // the name field
    void Enter() override;
    // m_MouseUp_frmNewPlayer: what a release over a button does.
    void Release(int region) override;
    // A blank belongs to the name.
    bool SpacePresses() const override { return false; }
    int PressFocus(int region) override;
    // Typing the name (m_KeyPress of the new-player panel).
    void Char(int charCode) override;
    void Draw(bool open) override;

    // The name typed so far.
    std::string& Name() { return name_; }
    void DrawNameBox();

private:
    std::string name_;
};

}  // namespace quelbrin
