#pragma once
// What Classic play needs from the rest of the game besides the common play interface: the flag of a
// level in play, the screens it moves to, the scene and its scenery, the level-number zooms and the
// mouse. The main form implements it for the game; the simulator and the tests with stand-ins.
#include <cstdint>

#include "gameplay/classic_rules.h"

namespace quelbrin {

class ClassicHost {
public:
    virtual ~ClassicHost() = default;
    // A level is in play (bombs fall, the bomber roams).
    virtual bool RoundActive() const = 0;
    virtual void SetRoundActive(bool active) = 0;
    // The get-ready screen before the next level (after a pass or a drop back).
    virtual void EnterGetReady() = 0;
    // Starts a music track now.
    virtual void PlayMusic(int16_t track) = 0;
    // Shows a level's scene: background with its scenery and the city row; the track it plays next.
    virtual void ShowClassicScene(const ClassicScene& scene) = 0;
    // A fresh field of stars (each new level after the first).
    virtual void CreateStars() = 0;
    // Hides the get-ready picture as play starts.
    virtual void HideGetReady() = 0;
    // The level number zooms in (the next level) or out (the drop back after a miss).
    virtual void StartLevelZoom(bool zoomIn) = 0;
    // Gives the mouse back to the system when the game runs in a window.
    virtual void ReleaseMouse() = 0;
};

}  // namespace quelbrin
