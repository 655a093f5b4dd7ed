#pragma once
// The players screen: the list of players from the settings, the row marker, deleting a player,
// adding one, and choosing the marked player.
#include "shell/screen.h"

namespace quelbrin {

class PlayersScreen : public Screen {
public:
    using Screen::Screen;
    void BuildRegions() override;
    const ScreenPattern* Pattern() const override;
    const std::vector<int>& FocusOrder() const override;
    int DefaultFocus() const override { return 12; }  // OK, where the pointer goes too
    bool Zooms() const override { return true; }
    cSprite* ZoomPicture() const override;
    cSprite* ZoomOverlay() const override;
    void Enter() override;
    // A press on a player's row marks it.
    bool Press(int region) override;
    // m_MouseUp_frmPlayers: what a release over a button does.
    void Release(int region) override;
    // Delete: the focused player's delete box.
    bool ControlKey(int keyCode, int focus) override;
    void Draw(bool open) override;

    // The players from the settings (a guest when there is none), the stored player's row marked.
    void LoadPlayerList();
    // The row marker on a player row.
    void MarkPlayerRow(int row);
    void DrawPlayerNames();
};

}  // namespace quelbrin
