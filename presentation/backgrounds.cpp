/*
 * Builds, moves and draws the scenery for the three numbered backgrounds, and keeps the background
 * texture, the city row and the score-panel labels. Create fills each background's sprite
 * collections with randomly sized, placed and paced pieces. Update moves them by a frame factor
 * and wraps them back to their entry side. DrawBackgroundLayers renders them back to front around
 * an optional attractor. Create must run before Update or Draw for the same background, because
 * each collection is only filled by its own Create call.
 */
#include "presentation/backgrounds.h"

#include <algorithm>
#include <vector>

#include "persistence/debug_log.h"
#include "presentation/sprite_builder.h"
#include "presentation/textures.h"
#include "core/conventions.h"
#include "core/game_globals.h"
#include "core/random.h"

namespace quelbrin {

namespace {

float L() { return static_cast<float>(g_rcPlayfield.left); }
float T() { return static_cast<float>(g_rcPlayfield.top); }
float R() { return static_cast<float>(g_rcPlayfield.right); }
float B() { return static_cast<float>(g_rcPlayfield.bottom); }
// The lowest top edge of scenery that drifts across: four fifths down the playfield (335).
int16_t YMax() {
    // Nearest rounds the result; for example, a top of 15 and a bottom of 415 give 15 + 400 / 1.25
    // = 335.
    return static_cast<int16_t>(Nearest(g_rcPlayfield.top + (g_rcPlayfield.bottom - g_rcPlayfield.top) / 1.25));
}
int16_t I16(float v) { return static_cast<int16_t>(v); }

// n values drawn from the choices, sorted ascending.
std::vector<int> SortedDraws(int n, const std::vector<int>& choices) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(choices[static_cast<size_t>(RandomInteger(1, static_cast<int16_t>(choices.size()), false) - 1)]);
    // Sorting puts the smallest sizes first, so sprite index i gets the i-th smallest size.
    std::sort(v.begin(), v.end());
    return v;
}

// For each size a speed (drawn or fixed by the size), sorted ascending: small pieces are slow.
template <class SpeedOf>
std::vector<float> SortedSpeeds(const std::vector<int>& sizes, SpeedOf speedOf) {
    std::vector<float> v;
    for (int size : sizes) v.push_back(speedOf(size));
    // The speeds are drawn per size in bands that do not overlap, such as 1-2 for 8 and 3-4 for
    // 16. Sorting them therefore keeps every speed paired with a size of its own band.
    std::sort(v.begin(), v.end());
    return v;
}

std::shared_ptr<cSprite> Piece(const SpriteSetup& setup, int index) {
    std::shared_ptr<cSprite> s = BuildSprite(setup);
    // Index runs from 1 to n, in the same order as the sorted sizes.
    s->Index = static_cast<int16_t>(index);
    return s;
}

void Add(SpriteCollection& set, std::shared_ptr<cSprite> s) {
    // Vertices are set before the first draw so that the sprite appears at its starting location.
    s->SetVertexes();
    set.Add(std::move(s));
}

void RenderAll(const SpriteCollection& set) {
    for (cSprite& s : set) s.Render();
}

}  // namespace

void Backgrounds::InitBackGround(int16_t background) {
    // If TextureOf fails, the error is logged and m_texBackground keeps its previous texture. An
    // unknown background number also leaves the texture unchanged.
    try {
        switch (background) {
            case 1: m_texBackground = TextureOf(4); break;
            case 2: m_texBackground = TextureOf(29); break;
            case 3: m_texBackground = TextureOf(30); break;
            default: break;
        }
    } catch (const GameError& e) {
        DebugLog().WriteError("InitBackGround", e.Number(), e.Description());
    }
}

void Backgrounds::CreateBackgroundScenery(int16_t background) {
    // Only the chosen background's collections are rebuilt; the others keep whatever they held
    // until Release clears them.
    switch (background) {
        case 1:
            CreateStars();
            CreateAsteroids();
            break;
        case 2:
            CreateBubbles();
            CreateSharks();
            break;
        case 3:
            CreateJunk();
            break;
        default:
            break;
    }
}

void Backgrounds::CreateStars() {
    m_colStars.Clear();
    for (int i = 1; i <= 10; ++i) {
        const float size = RandomInteger(4, 8, false);
        const float x = RandomInteger(I16(L()), I16(R()), false);
        const float y = RandomInteger(I16(T()), YMax(), false);
        auto s = Piece({19, 4, 15, 0.25f, 0, size, size, x, y, 0, true, true}, i);
        // A random start frame keeps the stars from twinkling in step.
        s->FrameCurrent = RandomInteger(0, 15, false);
        s->AnimPong = true;
        s->AnimSpeed = RandomSingle(1, 6, 10);
        Add(m_colStars, s);
    }
}

void Backgrounds::CreateAsteroids() {
    m_colAsteroids.Clear();
    const std::vector<int> sizes = SortedDraws(10, {8, 16, 32});
    const std::vector<float> speeds = SortedSpeeds(sizes, [](int size) {
        return static_cast<float>(size == 8 ? RandomInteger(1, 2, false)
                                  : size == 16 ? RandomInteger(3, 4, false) : RandomInteger(5, 6, false));
    });
    for (int i = 1; i <= 10; ++i) {
        const auto size = static_cast<float>(sizes[static_cast<size_t>(i - 1)]);
        // Starting between -1000 and -32 spreads the asteroids out to the left, so they enter one
        // after another rather than together.
        const float x = RandomInteger(-1000, -32, false);
        const float y = RandomInteger(I16(T()), YMax(), false);
        auto s = Piece({20, 4, 16, 0.25f, 0, size, size, x, y, 0, true, true}, i);
        // Index i - 1 pairs this sprite with its sorted size, so the smaller rocks move more
        // slowly.
        s->VelocityX = speeds[static_cast<size_t>(i - 1)];
        s->FrameCurrent = RandomInteger(0, 15, false);
        s->AnimSpeed = 0.15f;
        Add(m_colAsteroids, s);
    }
}

void Backgrounds::CreateBubbles() {
    m_colBubbles.Clear();
    const std::vector<int> sizes = SortedDraws(30, {2, 4, 8, 16});
    const std::vector<float> speeds = SortedSpeeds(sizes, [](int size) {
        return static_cast<float>(size == 2 ? 1 : size == 4 ? 2 : size == 8 ? 3 : 4);
    });
    for (int i = 1; i <= 30; ++i) {
        const auto size = static_cast<float>(sizes[static_cast<size_t>(i - 1)]);
        // Bubbles rise in a narrow column around x = 80 to 100.
        const float x = RandomInteger(80, 100, false);
        // Bubbles start between the playfield bottom and 200 pixels below it, then rise because
        // VelocityY is negative.
        const float y = RandomInteger(I16(B()), I16(B() + 200), false);
        auto s = Piece({13, 1, 1, 1, 0, size, size, x, y, 1, true, true}, i);
        // StartX is the centre of the sideways wobble that UpdateBubbles reverses at 10 pixels
        // either side.
        s->StartX = x;
        s->VelocityY = -speeds[static_cast<size_t>(i - 1)];
        s->VelocityX = RandomSingle(1, 3, 10);
        s->AnimSpeed = 0.3f;
        Add(m_colBubbles, s);
    }
}

void Backgrounds::CreateSharks() {
    m_colSharks.Clear();
    const std::vector<int> sizes = SortedDraws(15, {16, 32, 64});
    const std::vector<float> speeds =
        SortedSpeeds(sizes, [](int size) { return static_cast<float>(size == 16 ? 1 : size == 32 ? 2 : 3); });
    for (int i = 1; i <= 15; ++i) {
        const auto size = static_cast<float>(sizes[static_cast<size_t>(i - 1)]);
        const float x = RandomInteger(-64, 0, false);
        const float y = RandomInteger(I16(T()), YMax(), false);
        // A shark is half as tall as it is wide; a size of 64 gives 64 x 32.
        auto s = Piece({34, 4, 16, 0.25f, 0.25f, size, size / 2, x, y, 0, true, true}, i);
        // StartY anchors the 15-pixel vertical bob in SwimAcross.
        s->StartY = y;
        s->FrameCurrent = RandomInteger(0, 10, false);
        s->VelocityX = speeds[static_cast<size_t>(i - 1)];
        s->VelocityY = RandomSingle(1, 2, 10);
        s->EndFrame = 16;
        s->AnimSpeed = 0.1f;
        s->AnimDirection = 1;
        Add(m_colSharks, s);
    }
}

void Backgrounds::CreateJunk() {
    m_colJunk.Clear();
    const std::vector<int> sizes = SortedDraws(10, {8, 16, 32});
    const std::vector<float> speeds =
        SortedSpeeds(sizes, [](int size) { return static_cast<float>(size == 8 ? 1 : size == 16 ? 2 : 3); });
    for (int i = 1; i <= 10; ++i) {
        const auto size = static_cast<float>(sizes[static_cast<size_t>(i - 1)]);
        const float x = RandomInteger(-100, 0, false);
        const float y = RandomInteger(I16(T()), YMax(), false);
        auto s = Piece({55, 4, 15, 0.25f, 0.25f, size, size, x, y, 0, true, true}, i);
        // As with sharks, StartY anchors the bob.
        s->StartY = y;
        s->FrameCurrent = RandomInteger(0, 15, false);
        s->VelocityX = speeds[static_cast<size_t>(i - 1)];
        s->VelocityY = RandomSingle(1, 2, 10);
        s->EndFrame = 16;
        s->AnimSpeed = 0.2f;
        s->AnimDirection = 1;
        Add(m_colJunk, s);
    }
}

void Backgrounds::CreateCityRow(int16_t style) {
    m_intCityStyle = style;
    // The row starts 10 pixels below the playfield bottom; RaiseCityRow then lifts it into view.
    const float y = B() + 10;
    // Each 256-pixel tile starts one pixel before the previous one ends, at L, L+255 and L+510, so
    // the joins overlap.
    const float xs[3] = {L(), L() + 256 - 1, L() + 512 - 2};
    for (size_t i = 1; i <= 3; ++i) {
        auto c = BuildSprite({23, 1, 4, 1, 0.25f, 256, 64, xs[i - 1], y, static_cast<float>(style), false, true});
        // The middle city is the first one mirrored, so the row does not repeat.
        if (i == 2) c->Mirror = true;
        c->SetVertexes();
        // Slots 1 to 3 are used and slot 0 stays empty.
        m_asprCities[i] = std::move(c);
    }
    // One sprite is shared by all three labels; DrawLabels moves it between frames.
    m_sprLabels = BuildSprite({24, 2, 4, 0.5f, 0, 64, 64, 0, 0, 0, false, false});
}

void Backgrounds::UpdateStars(float factor) {
    for (cSprite& s : m_colStars) {
        if (!s.Active) continue;
        AnimateSprite(s, factor);
        s.SetVertexes();
    }
}

void Backgrounds::UpdateAsteroids(float factor) {
    for (cSprite& s : m_colAsteroids) {
        if (!s.Active) continue;
        s.LocationX += s.VelocityX * factor;
        // A rock past the right edge re-enters from the left at a new height and keeps its speed.
        if (s.LocationX > R()) {
            s.LocationX = RandomInteger(-1000, -32, false);
            s.LocationY = RandomInteger(I16(T()), YMax(), false);
        }
        AnimateSprite(s, factor);
        s.SetVertexes();
    }
}

void Backgrounds::UpdateBubbles(float factor) {
    for (cSprite& s : m_colBubbles) {
        if (!s.Active) continue;
        s.LocationY += s.VelocityY * factor;
        s.LocationX += s.VelocityX * factor;
        // For example, with StartX at 90, reaching 100 flips VelocityX, and so does reaching 80.
        if (s.LocationX <= s.StartX - 10 || s.LocationX >= s.StartX + 10) s.VelocityX = -s.VelocityX;
        // A bubble is recycled once it is twice its height above the top, which puts it fully out
        // of view. It gets a new column and start.
        if (s.LocationY <= T() - 2 * s.Height) {
            s.LocationY = RandomInteger(I16(B()), I16(B() + 200), false);
            s.LocationX = RandomInteger(80, 100, false);
            s.StartX = s.LocationX;
        }
        s.SetVertexes();
    }
}

namespace {

// Sharks and junk: drift right, bob 15 pixels about the start height, wrap back to the left.
void SwimAcross(SpriteCollection& set, float factor) {
    for (cSprite& s : set) {
        if (!s.Active) continue;
        s.LocationY += s.VelocityY * factor;
        s.LocationX += s.VelocityX * factor;
        // The bob reverses at 15 pixels above or below StartY.
        if (s.LocationY <= s.StartY - 15 || s.LocationY >= s.StartY + 15) s.VelocityY = -s.VelocityY;
        if (s.LocationX > R()) {
            // Wrapped pieces re-enter from -1000 to -32, further left than the -64 to -100 range
            // where they were first placed.
            s.LocationX = RandomInteger(-1000, -32, false);
            s.LocationY = RandomInteger(I16(T()), YMax(), false);
            // The new height becomes the centre of the bob.
            s.StartY = s.LocationY;
        }
        AnimateSprite(s, factor);
        s.SetVertexes();
    }
}

}  // namespace

void Backgrounds::UpdateSharks(float factor) { SwimAcross(m_colSharks, factor); }
void Backgrounds::UpdateJunk(float factor) { SwimAcross(m_colJunk, factor); }

void Backgrounds::DrawStars() { RenderAll(m_colStars); }
void Backgrounds::DrawAsteroids(bool paddlesShown) {
    if (!paddlesShown) {
        RenderAll(m_colAsteroids);
        return;
    }
    // While the paddles are out the rocks stay in the distance: at most half a bomb's size, and
    // dimmed, so that none can be taken for a bomb.
    constexpr float kLargestInPlay = 16;
    constexpr uint32_t kDimmed = 0x5A5A66;
    for (cSprite& s : m_colAsteroids) {
        if (!s.Active) continue;
        const float x = s.LocationX, y = s.LocationY, w = s.Width, h = s.Height;
        const uint32_t color = s.Color;
        // For example, a 32-pixel rock is drawn at 16 and shifted by 8 on each axis, so it stays
        // centred.
        const float size = std::min(w, kLargestInPlay);
        s.LocationX = x + (w - size) / 2;
        s.LocationY = y + (h - size) / 2;
        s.Width = s.Height = size;
        s.Color = kDimmed;
        s.SetVertexes();
        s.Render();
        // Restoring the real size, place and colour keeps UpdateAsteroids and later undimmed draws
        // working on the true values.
        s.LocationX = x, s.LocationY = y, s.Width = w, s.Height = h, s.Color = color;
        s.SetVertexes();
    }
}
void Backgrounds::DrawBubbles() { RenderAll(m_colBubbles); }
void Backgrounds::DrawSharks() { RenderAll(m_colSharks); }
void Backgrounds::DrawJunk() { RenderAll(m_colJunk); }

void Backgrounds::RaiseCityRow() {
    // Climbs 3 pixels a frame whatever the frame rate, then rests 60 pixels above the playfield bottom.
    const float rest = B() - 60;
    for (size_t i = 1; i <= 3; ++i) {
        if (!m_asprCities[i]) continue;
        cSprite& c = *m_asprCities[i];
        // Movement happens while drawing, so the row rises only on frames where background 1 is
        // drawn.
        if (c.LocationY > rest) c.LocationY = c.LocationY - 3;
        else c.LocationY = rest;
        c.SetVertexes();
        c.Render();
    }
}

void Backgrounds::DrawLabels() {
    if (!m_sprLabels) return;
    cSprite& s = *m_sprLabels;
    // The three label frames sit at fixed x positions, 25 pixels below the playfield bottom.
    const float xs[3] = {5, 312, 450};
    for (int frame = 0; frame < 3; ++frame) {
        s.FrameCurrent = static_cast<float>(frame);
        s.LocationX = xs[frame];
        s.LocationY = B() + 25;
        // The shared sprite needs its vertices rebuilt for each label before rendering.
        s.SetVertexes();
        s.Render();
    }
}

void Backgrounds::UpdateBackground(int16_t background, float factor) {
    // The background numbers match CreateBackgroundScenery. Each background updates only the
    // collections that call created.
    switch (background) {
        case 1:
            UpdateStars(factor);
            UpdateAsteroids(factor);
            break;
        case 2:
            UpdateBubbles(factor);
            UpdateSharks(factor);
            break;
        case 3:
            UpdateJunk(factor);
            break;
        default:
            break;
    }
}

void Backgrounds::DrawBackgroundLayers(int16_t background, cSprite* attractor, bool paddlesShown) {
    const auto DrawAttractor = [attractor] {
        if (attractor) attractor->Render();
    };
    // Each case draws back to front, so the attractor sits under the stars on background 1 but
    // over the junk on background 3.
    switch (background) {
        case 1:
            DrawAttractor();
            DrawStars();
            RaiseCityRow();
            DrawLabels();
            DrawAsteroids(paddlesShown);
            break;
        case 2:
            DrawLabels();
            DrawAttractor();
            DrawBubbles();
            DrawSharks();
            break;
        case 3:
            DrawLabels();
            DrawJunk();
            DrawAttractor();
            break;
        default:
            break;
    }
}

void Backgrounds::Release() {
    // This also resets the unused slot 0.
    for (auto& s : m_asprCities) s.reset();
    m_sprLabels.reset();
    // The collections are emptied rather than destroyed, so a later Create can refill them.
    for (auto* c : {&m_colStars, &m_colAsteroids, &m_colBubbles, &m_colSharks, &m_colJunk}) c->Clear();
    m_texBackground.reset();
}

}  // namespace quelbrin
