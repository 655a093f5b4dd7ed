#pragma once
// The story and instructions, scrolling up into the playfield, with a page of credits behind its
// "Credits >" button.
#include "shell/screen.h"

namespace quelbrin {

class StoryScreen : public Screen {
public:
    using Screen::Screen;
    // Region 1 is the "Credits >" button, where the resting text draws it.
    void BuildRegions() override;
    bool Press(int region) override;
    // Clicks on the story: "Credits >" turns to the credits page; any other click goes back to the menu.
    void Release(int region) override;
    // Right (the pad's too) turns to the credits as "Credits >" does; any other key goes back.
    void Key(int keyCode, int shift) override;

    // The credits page shows instead of the story.
    bool& ShowCredits() { return showCredits_; }

private:
    bool showCredits_ = false;
};

}  // namespace quelbrin
