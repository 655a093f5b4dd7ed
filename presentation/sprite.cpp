/*
 * Builds and draws the textured quad of a cSprite. BuildVertexes turns the frame number, the sheet
 * fractions, Mirror/Flip and playfield clipping into four screen vertices, and SetVertexes wraps
 * it so errors are logged. Render sends the stored vertices to the global device, so owners must
 * rebuild them after moving a sprite or changing its frame. Collided and Age are per-sprite
 * checks, and AnimateSprite steps the frame and then rebuilds the vertices.
 */
#include "presentation/sprite.h"

#include "persistence/debug_log.h"
#include "presentation/graphics_globals.h"
#include "core/conventions.h"
#include "core/game_globals.h"

#include <algorithm>

namespace quelbrin {

// Clipping starts on; builders that want an unclipped sprite clear Clip after Init.
void cSprite::Init(TextureRef texture) {
    m_texture = std::move(texture);
    Clip = true;
}

// A failure (FramesPerRow 0) is logged and the vertices keep whatever they held before.
void cSprite::SetVertexes() {
    try {
        BuildVertexes();
    } catch (const GameError& e) {
        DebugLog().WriteError("cSprite.SetVertexes", e.Number(), e.Description());
    }
}

void cSprite::BuildVertexes() {
    // A sprite with no size keeps its old vertices.
    if (Height == 0 || Width == 0) return;
    // This writes the member, so a 0 height fraction is replaced for good by the width fraction.
    if (AnimDimensionsY == 0) AnimDimensionsY = AnimDimensions;
    if (FramesPerRow == 0) throw GameError(kErrDivisionByZero, "cSprite", "Division by zero");

    // The frame is laid out row by row: with FramesPerRow 4 and frame 6, row is 1 and column is 2,
    // so with AnimDimensions 0.25 u runs from 0.5 to 0.75.
    const int64_t n = Nearest(FrameCurrent);
    const int64_t row = n / FramesPerRow;
    const int64_t column = n % FramesPerRow;

    // RowOffset shifts only v, which moves the whole grid down the sheet.
    const float vTop = static_cast<float>(row) * AnimDimensionsY + RowOffset;
    const float vBottom = vTop + AnimDimensionsY;
    const float uLeft = static_cast<float>(column) * AnimDimensions;
    const float uRight = uLeft + AnimDimensions;

    float xLeft = LocationX, xRight = LocationX + Width;
    float yTop = LocationY, yBottom = LocationY + Height;

    float uL = Mirror ? uRight : uLeft;  // u of the left vertices
    float uR = Mirror ? uLeft : uRight;  // u of the right vertices
    float vT = Flip ? vBottom : vTop;    // v of the top vertices
    float vB = Flip ? vTop : vBottom;    // v of the bottom vertices

    // Each clipped edge moves the screen coordinate to the playfield border and the texture
    // coordinate by the same share: Width 64, AnimDimensions 0.25 and LocationX 10 left of a
    // border at 20 cut 10 pixels, so uL grows by 0.25 × 10 / 64.
    if (Clip) {
        const float L = static_cast<float>(g_rcPlayfield.left), T = static_cast<float>(g_rcPlayfield.top);
        const float R = static_cast<float>(g_rcPlayfield.right), B = static_cast<float>(g_rcPlayfield.bottom);
        if (L > LocationX) {
            const float cut = L - LocationX;
            xLeft = L;
            uL = uLeft + AnimDimensions * cut / Width;
            uR = uRight;
            xRight = LocationX + Width;
        }
        if (LocationX > R - Width) {
            const float over = LocationX + Width - R;
            xRight = R;
            uR = uRight - AnimDimensions * over / Width;
            uL = uLeft;
            xLeft = LocationX;
        }
        if (T > LocationY) {
            const float cut = T - LocationY;
            yTop = T;
            vT = vTop + AnimDimensionsY * cut / Height;
            vB = vBottom;
            yBottom = LocationY + Height;
        }
        if (LocationY > B - Height) {
            const float over = LocationY + Height - B;
            yBottom = B;
            vB = vBottom - AnimDimensionsY * over / Height;
            vT = vTop;
            yTop = LocationY;
        }
    }

    // Vertex order is bottom-left, top-left, bottom-right, top-right, with z 0 and the sprite's
    // rhw and colours.
    auto set = [&](int i, float x, float y, float u, float v) {
        ScreenVertex& sv = m_vertices[i];
        sv.x = x;
        sv.y = y;
        sv.z = 0;
        sv.rhw = RHW;
        sv.diffuse = Color;
        sv.specular = Specular;
        sv.u = u;
        sv.v = v;
    };
    set(0, xLeft, yBottom, uL, vB);
    set(1, xLeft, yTop, uL, vT);
    set(2, xRight, yBottom, uR, vB);
    set(3, xRight, yTop, uR, vT);
}

void cSprite::Render() {
    // Only sprites wholly outside the scene are skipped; a partly visible one is drawn.
    if (LocationX < -Width || LocationX > kSceneWidth || LocationY < -Height || LocationY > kSceneHeight) return;
    GraphicsDevice* device = g_objDevice;
    if (!device) return;
    // A failed draw is logged and costs only this sprite (its log location is spelled "cSpite.Render").
    try {
        device->SetTexture(m_texture);
        // Blending is switched on just for this quad and off again, so later draws start without
        // it.
        const bool blend = device->TextureAlphaSupported();
        if (blend) device->SetAlphaBlend(true);
        device->DrawQuad(m_vertices);
        if (blend) device->SetAlphaBlend(false);
    } catch (const GameError& e) {
        DebugLog().WriteError("cSpite.Render", e.Number(), e.Description());
    } catch (const std::exception& e) {
        DebugLog().WriteError("cSpite.Render", 0, e.what());
    }
}

// Rectangles come from the rounded location plus the size times ScaleSize. With Width 32 at x 10
// the right edge is 42, and a sprite starting at 42 does not collide because the test is strict.
bool cSprite::Collided(const cSprite& other) const {
    auto rect = [](const cSprite& s) {
        const int64_t left = Nearest(s.LocationX), top = Nearest(s.LocationY);
        const int64_t right = Nearest(static_cast<double>(left) + static_cast<double>(s.Width * s.ScaleSize));
        const int64_t bottom = Nearest(static_cast<double>(top) + static_cast<double>(s.Height * s.ScaleSize));
        return Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                    static_cast<int32_t>(bottom)};
    };
    const Rect a = rect(*this), b = rect(other);
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// With MaxLife 3, the fourth call turns the sprite inactive; nothing here turns it active again.
void cSprite::Age() {
    ++m_life;
    if (m_life > MaxLife) Active = false;
}

// With AnimSpeed 0.3 and frameFactor 1 the phase goes 0.3, 0.6, 0.9, 1.2, so the frame steps on
// the fourth call and any excess over 1 is dropped. In ping-pong mode the direction turns once the
// frame reaches FramesTotal or 0.
void AnimateSprite(cSprite& s, float frameFactor) {
    s.AnimTheta = s.AnimTheta + s.AnimSpeed * frameFactor;
    if (s.AnimTheta > 1) {
        s.AnimTheta = 0;
        if (!s.AnimPong) {
            s.FrameCurrent = s.FrameCurrent + 1;
            if (s.FrameCurrent >= static_cast<float>(s.FramesTotal)) s.FrameCurrent = 0;
        } else {
            s.FrameCurrent = s.AnimDirection == 1 ? s.FrameCurrent + 1 : s.FrameCurrent - 1;
            if (s.FrameCurrent >= static_cast<float>(s.FramesTotal)) s.AnimDirection = 0;
            else if (s.FrameCurrent <= 0) s.AnimDirection = 1;
        }
    }
    // The vertices are rebuilt on every call, even without a frame step, so movement made this
    // frame is taken in.
    s.SetVertexes();
}

}  // namespace quelbrin
