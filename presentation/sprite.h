#pragma once
// The one drawable of the game: a textured, axis-aligned quad showing a frame of a sprite sheet.
#include <cstdint>
#include <string>

#include "platform/graphics_device.h"

namespace quelbrin {

class cSprite {
public:
    // Texture and animation
    const TextureRef& Texture() const { return m_texture; }
    float AnimDimensions = 0;
    float AnimDimensionsY = 0;  // 0: same as AnimDimensions
    int32_t FramesPerRow = 0;
    int32_t FramesTotal = 0;
    float FrameCurrent = 0;
    int32_t FrameCounter = 0;
    float RowOffset = 0;
    int16_t StartFrame = 0, EndFrame = 0;
    float AnimSpeed = 0;
    float AnimTheta = 0;
    bool AnimPong = false;
    int16_t AnimDirection = 0;
    bool Mirror = false;
    bool Flip = false;

    // Placement and drawing
    float LocationX = 0, LocationY = 0;
    float Width = 0, Height = 0;
    float CenterX() const { return LocationX + Width / 2; }
    float CenterY() const { return LocationY + Height / 2; }
    float VelocityX = 0, VelocityY = 0;
    bool Clip = false;
    uint32_t Color = 0;
    bool Active = false;
    float ScaleSize = 0;
    float RHW = 0;
    uint32_t Specular = 0;
    float RotationAngle = 0;

    // Values gameplay and the menus keep on the sprite
    int16_t Index = 0;
    bool Dangerous = false, Reverse = false, Split = false;
    int16_t Score = 0, Style = 0, Hits = 0, HitCount = 0, Peg = 0, Sheild = 0, Bomber = 0;
    float AccelerationX = 0, AccelerationY = 0, Mass = 0;
    float StartX = 0, StartY = 0, StartVelocityX = 0, StartVelocityY = 0;
    int32_t MaxLife = 0;
    int32_t Region_HighLight = 0, Region_MouseDown = 0;

    // Stores the sheet and turns clipping on.
    void Init(TextureRef texture);
    // Rebuilds the four vertices from the members.
    void SetVertexes();
    // Draws the quad with the current vertices (alpha-blended when textures carry alpha).
    void Render();
    // True when the two sprites' whole-pixel rectangles overlap (touching edges do not).
    bool Collided(const cSprite& other) const;
    // Counts one more call; past MaxLife the sprite turns inactive.
    void Age();
    void SetFontVertexes() {}

    const ScreenVertex* Vertices() const { return m_vertices; }
    int32_t Life() const { return m_life; }

private:
    void BuildVertexes();
    TextureRef m_texture;
    ScreenVertex m_vertices[4]{};
    int32_t m_life = 0;
};

// The common animation rule, applied by every owner that animates a sprite, once per frame:
// the phase grows by AnimSpeed x frameFactor; past 1 it resets and the frame steps (wrap or ping-pong);
// then the vertices are rebuilt.
void AnimateSprite(cSprite& sprite, float frameFactor);

// The collection key of a sprite with the given index: the number in decimal followed by "K".
inline std::string SpriteKey(int index) { return std::to_string(index) + "K"; }

}  // namespace quelbrin
