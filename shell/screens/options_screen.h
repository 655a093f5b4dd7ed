#pragma once
// The options screen: the mode check boxes, the volume sliders, the window check box, back to the main
// menu and on to play.
#include "shell/screen.h"

namespace quelbrin {

class OptionsScreen : public Screen {
public:
    using Screen::Screen;
    void BuildRegions() override;
    const ScreenPattern* Pattern() const override;
    const std::vector<int>& FocusOrder() const override;
    int DefaultFocus() const override { return 7; }  // Play: on into the game (or back to it)
    Rect FocusRect(int region) const override;
    bool Zooms() const override { return true; }
    cSprite* ZoomPicture() const override;
    cSprite* ZoomOverlay() const override;
    void Enter() override;
    // While a volume knob is held, the pointer's movement drags it (DragVolumeSliders).
    void PointerMoved(int32_t x, int32_t y) override;
    bool Press(int region) override;
    // m_MouseUp_frmOptions: what a release over a button does.
    void Release(int region) override;
    bool ControlKey(int keyCode, int focus) override;
    void Draw(bool open) override;

    // Regions 8 and 9: the current bounds of the music and effects slider knobs.
    void SetKnobRegions();
    // The stored volumes shown as knob positions and applied to the music and the effects.
    void InitVolumeSliders();
    // Applies a volume (hundredths of a decibel) to every effect of a sound type; type 1 also the music.
    void SetVolumeByType(int16_t type, int32_t volume);
    void DrawVolumeSliders();
    // The check boxes of the mode in use and of the window mode, drawn.
    void SetChecks();
};

}  // namespace quelbrin
