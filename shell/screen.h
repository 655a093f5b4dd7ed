#pragma once
// A screen of the game: its hit regions, the way its buttons follow the pointer (hover, press and
// release orders), the order its keyboard focus takes, what a release or a key does, what entering and
// leaving it do, its drawing and its per-frame update. The state machine asks the screen of the current
// state; the screen reaches the form through the narrow ScreenHost.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_globals.h"
#include "shell/message_box.h"

namespace quelbrin {

class PlaySession;
class SpriteCatalogue;
class cSprite;

// Where the highlight goes over a region's rectangle.
enum class Placement {
    Exact,     // the rectangle itself
    Inset,     // one pixel in on each side
    MsgButton  // left + 5, top + 4, width - 2, height 16
};

// How one screen runs the buttons' common pattern: the highlight follows the pointer over the buttons
// (hover), shows the pressed look on a press, and a release over the button pressed acts.
struct ScreenPattern {
    std::vector<int> hover;         // test order while moving
    std::vector<int> press;         // test order on a press
    std::vector<int> release;       // test order on a release
    int noHoverFirst, noHoverLast;  // regions the highlight does not follow (0, 0: none)
    float hoverFrame, pressedFrame;
    Placement placement;
};

// What a screen may ask of the form.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    virtual SpriteCatalogue& Sprites() = 0;
    virtual PlaySession& Session() = 0;
    virtual class Screen& ScreenOf(int16_t state) = 0;
    virtual void SetGameState(int16_t newState) = 0;
    virtual void ShowMessageBox(const std::string& text, int16_t buttons, MessageBoxOverlay::Continuation then) = 0;
    // True when the button of `region` was released over it after being pressed over it.
    virtual bool ReleaseActs(int region) const = 0;
    virtual void ResetHighlight() = 0;
    virtual void PlayEffect(int slot) = 0;
    virtual int32_t PointerX() const = 0;
    virtual int32_t PointerY() const = 0;
    // Moves the pointer to a place as a mouse would; presses and releases the button there.
    virtual void PointAt(int32_t x, int32_t y) = 0;
    virtual void DispatchMouseDown(int button) = 0;
    virtual void DispatchMouseUp(int button) = 0;
    virtual void ShowFocusOn(int region) = 0;
    virtual void MovePointerToRegionCentre(int screen, int number) = 0;
    // Text: measured, drawn, a player's text drawn safely and shortened to fit.
    virtual int16_t MeasureString(const std::string& text) = 0;
    virtual void DrawString(const std::string& text, float x, float y, int16_t alignment, uint32_t color,
                            bool wrap) = 0;
    virtual void DrawPlayerText(const std::string& text, float x, float y, int16_t alignment, uint32_t color,
                                int32_t maxWidth) = 0;
    virtual std::string FitToWidth(const std::string& text, int32_t maxWidth) = 0;
    // The game around the menus.
    virtual bool GameInProgress() const = 0;
    virtual bool Suspended() const = 0;
    virtual void SetSuspended(bool suspended) = 0;
    virtual void ResetGame() = 0;
    virtual void InitLevel() = 0;
    virtual void HighScoreCheck() = 0;
    virtual void SaveGamePrompt(std::function<void()> then) = 0;
    virtual void ResumeSavedGame() = 0;
    // A game begins here: it is recorded from this point (to be watched again).
    virtual void BeginGameRecording() = 0;
    // Watches a recording kept with the high scores (a file name of the replays folder) that should
    // hold a game of `score`; a message box says why when it cannot be watched.
    virtual void WatchKeptRecording(const std::string& file, int32_t score) = 0;
    virtual void SwitchWindowMode() = 0;
    virtual void Beep() = 0;
    // The main loop ends after this pass (the main menu's Exit).
    virtual void StopRunning() = 0;
};

class Screen {
public:
    explicit Screen(ScreenHost& host) : host_(host) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Builds the screen's hit rectangles, numbered from 1, from its pictures' positions at this moment.
    virtual void BuildRegions() {}
    // The rectangle of a numbered region (an empty one when it does not exist).
    const Rect& Region(int number) const;
    // The first region, in the given test order, that holds the point; 0 when none.
    int FindRegion(const std::vector<int>& order, int x, int y) const;
    std::vector<Rect>& Regions() { return regions_; }

    // The buttons' pattern; null for a screen whose buttons do not follow the pointer.
    virtual const ScreenPattern* Pattern() const { return nullptr; }
    // Where the keys' focus goes, in order; empty for a screen without a focus.
    virtual const std::vector<int>& FocusOrder() const;
    // The control that shows the focus when the screen is entered by keys or pad (0: none).
    virtual int DefaultFocus() const { return 0; }
    // The rectangle the focus marks on a region (the region's own unless the screen widens it).
    virtual Rect FocusRect(int region) const { return Region(region); }
    // The menu screens grow open from the playfield's centre and shrink closed when left.
    virtual bool Zooms() const { return false; }
    // The pictures that zoom (the screen and its overlay of captions).
    virtual cSprite* ZoomPicture() const { return nullptr; }
    virtual cSprite* ZoomOverlay() const { return nullptr; }
    // The zoom's phase (1 opening, 2 closing, 0 still) and the pictures' size while zooming.
    int16_t& ZoomPhase() { return zoomPhase_; }
    int32_t& ZoomSize() { return zoomSize_; }

    // Entering the screen (after the state has changed to it); leaving it (before the change).
    virtual void Enter() {}
    virtual void Leave() {}
    // The pointer moved (before the highlight follows it).
    virtual void PointerMoved(int32_t /*x*/, int32_t /*y*/) {}
    // A press over `region` (0: none); false lets the highlight show the pressed look.
    virtual bool Press(int /*region*/) { return false; }
    // A release over `region` (0: outside all its buttons).
    virtual void Release(int /*region*/) {}
    // The state's own keys, before the keyboard's controls.
    virtual void Key(int /*keyCode*/, int /*shift*/) {}
    // A control key the focus does not handle itself (sliders, deleting); true when it was used.
    virtual bool ControlKey(int /*keyCode*/, int /*focus*/) { return false; }
    // Whether Space presses the focus (a screen taking typed text keeps the blank).
    virtual bool SpacePresses() const { return true; }
    // Enter or Space on the focus: the region to press, 0 when the screen has done what the key does.
    virtual int PressFocus(int region) { return region; }
    // A typed character.
    virtual void Char(int /*charCode*/) {}
    // Draws the screen; `open` once it has finished opening.
    virtual void Draw(bool /*open*/) {}

protected:
    ScreenHost& host_;
    std::vector<Rect> regions_;

private:
    int16_t zoomPhase_ = 0;
    int32_t zoomSize_ = 0;
};

}  // namespace quelbrin
