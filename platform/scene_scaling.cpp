/*
 * Finds where the fixed-size scene sits, centred, in a window of any size, and maps window points
 * back to scene points through that rectangle's scale. With whole-number scaling the rectangle is
 * the largest whole multiple of the scene. Otherwise it is the largest 4:3 rectangle that fits,
 * and `factor` is computed afterwards for the intermediate enlargement.
 */
#include "platform/scene_scaling.h"

#include <algorithm>

#include "platform/graphics_device.h"

namespace quelbrin {

ScenePlacement PlaceScene(int windowWidth, int windowHeight, bool integerScale) {
    ScenePlacement p;
    // A zero or negative window size leaves an all-zero rectangle with factor 1.
    if (windowWidth <= 0 || windowHeight <= 0) return p;
    if (integerScale) {
        // Example: 1920 x 1080 gives min(3, 2) = 2, so 1280 x 960 at x 320, y 60. A window smaller
        // than the scene still gets factor 1, so the rectangle overflows and x, y go negative.
        p.factor = std::max(1, std::min(windowWidth / kSceneWidth, windowHeight / kSceneHeight));
        p.w = kSceneWidth * p.factor;
        p.h = kSceneHeight * p.factor;
    } else if (static_cast<long>(windowWidth) * kSceneHeight >= static_cast<long>(windowHeight) * kSceneWidth) {
        // Wider than 4:3: the full height, bars at the sides.
        p.h = windowHeight;
        p.w = windowHeight * kSceneWidth / kSceneHeight;
    } else {
        p.w = windowWidth;
        p.h = windowWidth * kSceneHeight / kSceneWidth;
    }
    // Example: 1920 x 1080 fills the height, 1440 x 1080, so factor min(2, 2) = 2.
    if (!integerScale) p.factor = std::max(1, std::min(p.w / kSceneWidth, p.h / kSceneHeight));
    p.x = (windowWidth - p.w) / 2;
    p.y = (windowHeight - p.h) / 2;
    return p;
}

void WindowToScene(const ScenePlacement& p, float windowX, float windowY, float& sceneX, float& sceneY) {
    // An empty placement maps at scale 1 rather than dividing by zero.
    const float sx = p.w > 0 ? static_cast<float>(kSceneWidth) / static_cast<float>(p.w) : 1.0f;
    const float sy = p.h > 0 ? static_cast<float>(kSceneHeight) / static_cast<float>(p.h) : 1.0f;
    sceneX = std::clamp((windowX - static_cast<float>(p.x)) * sx, 0.0f, static_cast<float>(kSceneWidth - 1));
    sceneY = std::clamp((windowY - static_cast<float>(p.y)) * sy, 0.0f, static_cast<float>(kSceneHeight - 1));
}

}  // namespace quelbrin
