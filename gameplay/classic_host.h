#pragma once
// What Classic play needs from the rest of the game besides the common play interface: the flag of a
// level in play, the scene and its scenery, the level-number zooms, the mouse and the effect bursts.
// The main form implements it for the game; the simulator and the tests with stand-ins.
#include <cstdint>

#include "gameplay/classic_rules.h"
#include "gameplay/play_host.h"
#include "presentation/sprite.h"

namespace quelbrin {

class ClassicHost : public PlayHost {
public:
    // A level is in play (bombs fall, the bomber roams).
    virtual bool RoundActive() const = 0;
    virtual void SetRoundActive(bool active) = 0;
    // Shows a level's scene: background with its scenery, city row, and the music track to play next.
    virtual void ShowClassicScene(const ClassicScene& scene) = 0;
    // A fresh field of stars (each new level after the first).
    virtual void CreateStars() = 0;
    // Hides the get-ready picture as play starts.
    virtual void HideGetReady() = 0;
    // The level number zooms in (the next level) or out (the drop back after a miss).
    virtual void StartLevelZoom(bool zoomIn) = 0;
    // Gives the mouse back to the system when the game runs in a window.
    virtual void ReleaseMouse() = 0;
    // A splash of droplets from the catching paddle, in the bomb's colours.
    virtual void SpawnBombSplash(const cSprite& bomb, int paddle) = 0;
    // An explosion (style 1 large, 2 small and standing, 3 large and flying) at a point.
    virtual void SpawnStyledExplosion(int32_t x, int32_t y, int style) = 0;
    // The computer's beep (a failed frame of play).
    virtual void Beep() = 0;
};

}  // namespace quelbrin
