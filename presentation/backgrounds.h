#pragma once
// The three backgrounds and their scenery: space with twinkling stars, drifting asteroids and a city
// skyline rising from below the playfield; underwater with rising bubbles and swimming sharks; and
// drifting junk. Also the score-panel labels, drawn with the scenery. Backgrounds are numbered 1 to 3.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/graphics_device.h"
#include "presentation/sprite.h"
#include "presentation/sprite_collection.h"

namespace quelbrin {

class Backgrounds {
public:
    // The background's picture (the scene draws it under everything).
    void InitBackGround(int16_t background);
    // The drifting scenery of a background, made anew.
    void CreateBackgroundScenery(int16_t background);
    void CreateStars();
    void CreateAsteroids();
    void CreateBubbles();
    void CreateSharks();
    void CreateJunk();
    // The city row below the playfield (style is its frame) and the score-panel labels.
    void CreateCityRow(int16_t style);

    // A frame of the background's scenery; factor is the frame's length in 1/61 s.
    void UpdateBackground(int16_t background, float factor);
    void UpdateStars(float factor);
    void UpdateAsteroids(float factor);
    void UpdateBubbles(float factor);
    void UpdateSharks(float factor);
    void UpdateJunk(float factor);

    // The background's layers in their order; the attractor (null for none) is drawn among them, and
    // while the paddles show the asteroids stay small and dim.
    void DrawBackgroundLayers(int16_t background, cSprite* attractor, bool paddlesShown);
    void DrawStars();
    void DrawAsteroids(bool paddlesShown);
    void DrawBubbles();
    void DrawSharks();
    void DrawJunk();
    void RaiseCityRow();
    void DrawLabels();

    // Lets go of every sprite and the picture (the device is going).
    void Release();

    TextureRef m_texBackground;  // the current background's texture
    SpriteCollection m_colStars, m_colAsteroids, m_colBubbles, m_colSharks, m_colJunk;
    std::array<std::unique_ptr<cSprite>, 4> m_asprCities;  // 1..3
    std::unique_ptr<cSprite> m_sprLabels;
    int16_t m_intCityStyle = 0;
};

}  // namespace quelbrin
