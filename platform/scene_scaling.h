#pragma once
// Where the 640 x 480 scene lies in a window of any size, and how window pixels map back to scene
// pixels. By default the scene fills the window's height (or width) at 4:3; with whole-number
// scaling it is the largest whole multiple that fits. Either way it is centred on black.
namespace quelbrin {

struct ScenePlacement {
    int x = 0, y = 0, w = 0, h = 0;  // the scene's rectangle in window pixels
    int factor = 1;                  // the largest whole scale that fits inside that rectangle (at least 1)
    // True when the scene is drawn at a whole-number scale (no intermediate picture needed).
    bool Whole() const { return w == 640 * factor && h == 480 * factor; }
};

ScenePlacement PlaceScene(int windowWidth, int windowHeight, bool integerScale);

// A window pixel as a scene pixel, clamped into 0..639 and 0..479.
void WindowToScene(const ScenePlacement& placement, float windowX, float windowY, float& sceneX, float& sceneY);

}  // namespace quelbrin
