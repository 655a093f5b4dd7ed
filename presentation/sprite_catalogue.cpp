// Every sprite is set up in the one order: texture, frame layout, size, position, velocity, frame,
// colour, active, clipping, then the vertices when the builder builds them.
#include "presentation/sprite_catalogue.h"

#include "core/game_globals.h"
#include "core/random.h"
#include "presentation/sprite_builder.h"
#include "presentation/textures.h"

namespace quelbrin {

// Init has already turned clipping on, so setup.clip only ever turns it off.
std::unique_ptr<cSprite> BuildSprite(const SpriteSetup& setup) {
    auto s = std::make_unique<cSprite>();
    s->Init(TextureOf(setup.slot));
    s->FramesPerRow = setup.framesPerRow;
    s->FramesTotal = setup.framesTotal;
    s->RowOffset = 0;
    s->AnimDimensions = setup.dims;
    s->AnimDimensionsY = setup.dimsY;
    s->Width = setup.width;
    s->Height = setup.height;
    s->LocationX = setup.x;
    s->LocationY = setup.y;
    s->VelocityX = 0;
    s->VelocityY = 0;
    s->FrameCurrent = setup.frame;
    // The colour the header calls white; the vertices are left for the caller to build.
    s->Color = 0x00FFFFFF;
    s->Active = setup.active;
    if (!setup.clip) s->Clip = false;
    s->ScaleSize = 1;
    s->RHW = 1;
    s->RotationAngle = 0;
    return s;
}

namespace {

// The playfield's centred 256-pixel box: x 189, y 88 (or 152 for the smaller screens).
float CentredX() { return static_cast<float>(g_rcPlayfield.left + (g_rcPlayfield.right - g_rcPlayfield.left) / 2 - 128); }
// Both centring helpers take the middle of g_rcPlayfield: for a playfield 0–480 high,
// CentredY(128) is 112 and CentredY(64) is 176, so the lower screens sit 64 pixels down.
float CentredY(int up) {
    return static_cast<float>(g_rcPlayfield.top + (g_rcPlayfield.bottom - g_rcPlayfield.top) / 2 - up);
}

// A menu screen is one 256-pixel frame, created inactive and clipped, with its vertices built at
// once.
std::unique_ptr<cSprite> Screen(int slot, float y) {
    auto s = BuildSprite({slot, 1, 1, 1, 0, 256, 256, CentredX(), y, 1, false, true});
    s->SetVertexes();
    return s;
}

}  // namespace

void SpriteCatalogue::CreateLockMarkSprite() {
    // Created active and unclipped, with no vertices built; its owner places it and builds them.
    m_sprLockMark = BuildSprite({28, 1, 1, 1, 0, 32, 32, 0, 0, 1, true, false});
}

// The slider arrays are filled from 1, so element 0 stays null. Knobs (slot 54) start inactive and
// bars (slot 3) active, both at a placeholder 300, 300 until the menu places them.
void SpriteCatalogue::CreateMenuSprites() {
    const float top = CentredY(128), lower = CentredY(64);
    m_sprMenuStartup = Screen(38, top);
    m_sprOverlayStartup = Screen(45, top);
    m_sprMenuOptions = Screen(39, top);
    m_sprOverlayOptions = Screen(46, top);
    for (int i = 1; i <= 3; ++i) {
        auto k = BuildSprite({54, 1, 1, 1, 0, 16, 16, 300, 300, 0, false, true});
        k->SetVertexes();
        m_asprSliderKnobs[static_cast<size_t>(i)] = std::move(k);
    }
    for (int i = 1; i <= 3; ++i) {
        auto b = BuildSprite({3, 1, 1, 1, 0, 16, 16, 300, 300, 0, true, true});
        b->SetVertexes();
        m_asprSliderBars[static_cast<size_t>(i)] = std::move(b);
    }
    m_sprMenuPlayers = Screen(40, top);
    m_sprOverlayPlayers = Screen(47, top);
    m_sprMenuNewPlayer = Screen(41, lower);
    m_sprOverlayNewPlayer = Screen(48, lower);
    m_sprMenuLevels = Screen(42, top);
    m_sprOverlayLevels = Screen(49, top);
    m_sprMessageBox = Screen(43, lower);
    for (int i = 0; i <= 4; ++i) {
        // Message-box parts take frames 0 to 4 of a sheet laid out four to a row, each a quarter
        // of the sheet wide.
        auto p = BuildSprite({50, 4, 16, 0.25f, 0, 64, 64, 0, 0, static_cast<float>(i), false, true});
        p->SetVertexes();
        m_asprMsgBoxParts[static_cast<size_t>(i)] = std::move(p);
    }
    // Highlight and panel share one sheet two frames wide and eight high. Frame 0 is the top-left
    // cell; the panel's frame 2 is row 1, column 0, so v runs from 0.125 to 0.25.
    m_sprHighlight = BuildSprite({44, 2, 8, 0.5f, 0.125f, 64, 16, CentredX(), top, 0, false, true});
    m_sprHighlight->SetVertexes();
    m_sprPanel = BuildSprite({44, 2, 8, 0.5f, 0.125f, 64, 16, CentredX(), top, 2, false, true});
    m_sprPanel->SetVertexes();
}

void SpriteCatalogue::CreateCheckSprite() {
    m_sprCheck = BuildSprite({5, 2, 2, 0.5f, 0, 16, 16, 0, 0, 0, true, true});
    // At 0.15 a step with frameFactor 1, the frame changes on the seventh call.
    m_sprCheck->AnimSpeed = 0.15f;
}

void SpriteCatalogue::CreateClassicBomberSprite() {
    // Fifteen frames, four to a row, so the last row holds three.
    m_sprClassicBomber = BuildSprite({17, 4, 15, 0.25f, 0, 64, 64, 200, 25, 0, true, true});
    m_sprClassicBomber->AnimSpeed = 0.3f;
}

// Only entries 1 to 3 are set; entry 0 is left as it was. Each band gives its paddle a y of 21, 42
// or 63 pixels above the playfield bottom and a starting frame from RandomInteger over its range.
// All three sit at x 288, whatever the playfield.
void CreatePaddleSprites(std::array<std::unique_ptr<cSprite>, 4>& paddles) {
    struct Band { int index; float y; int16_t lo, hi; };
    const float bottom = static_cast<float>(g_rcPlayfield.bottom);
    const Band bands[3] = {{3, bottom - 21, 11, 15}, {2, bottom - 42, 6, 10}, {1, bottom - 63, 0, 5}};
    for (const Band& b : bands) {
        auto p = BuildSprite({2, 4, 64, 0.25f, 0.0625f, 64, 16, 320 - 64 / 2, b.y, 0, true, true});
        p->FrameCurrent = RandomInteger(b.lo, b.hi, false);
        p->EndFrame = 15;
        p->AnimSpeed = 0.25f;
        p->SetVertexes();
        paddles[static_cast<size_t>(b.index)] = std::move(p);
    }
}

void SpriteCatalogue::CreateGetReadySprite() {
    const Rect& r = g_rcPlayfield;
    const float x = static_cast<float>(r.left + (r.right - r.left) / 2 - 128);
    // For a playfield 480 high this puts the picture at y 112.
    const float y = static_cast<float>((r.bottom - r.top) / 2 - 128);  // the playfield top is not added
    m_sprGetReady = BuildSprite({9, 1, 1, 1, 0, 256, 256, x, y, 1, false, true});
    m_sprGetReady->SetVertexes();
}

void SpriteCatalogue::CreateGameOverSprite() {
    const Rect& r = g_rcPlayfield;
    // Neither playfield edge is added: a 640 by 480 playfield gives x 207 and y 102.
    const float x = static_cast<float>((r.right - r.left) / 2 - 128 + 15);
    const float y = static_cast<float>((r.bottom - r.top) / 2 - 128 - 10);
    m_sprGameOver = BuildSprite({10, 1, 1, 1, 0, 256, 256, x, y, 1, false, true});
    m_sprGameOver->SetVertexes();
}

void SpriteCatalogue::CreatePointerSprite() {
    // Pointer and progress bar are unclipped and active, and their vertices are built by whoever
    // moves them.
    m_sprPointer = BuildSprite({11, 1, 1, 1, 0, 32, 32, 0, 0, 1, true, false});
}

void SpriteCatalogue::CreateProgressBar() {
    m_sprProgress = BuildSprite({3, 1, 1, 1, 0, 140, 16, 0, 0, 1, true, false});
}

// After this every sprite is null until its builder runs again.
void SpriteCatalogue::Release() {
    for (auto* s : {&m_sprLockMark, &m_sprProgress, &m_sprPointer, &m_sprClassicBomber, &m_sprCheck, &m_sprGetReady,
                    &m_sprGameOver, &m_sprMenuStartup, &m_sprOverlayStartup, &m_sprMenuOptions, &m_sprOverlayOptions,
                    &m_sprMenuPlayers, &m_sprOverlayPlayers, &m_sprMenuLevels, &m_sprOverlayLevels,
                    &m_sprMenuNewPlayer, &m_sprOverlayNewPlayer, &m_sprMessageBox, &m_sprHighlight, &m_sprPanel})
        s->reset();
    // The arrays are cleared whole, including their unused entries.
    for (auto& s : m_asprSliderKnobs) s.reset();
    for (auto& s : m_asprSliderBars) s.reset();
    for (auto& s : m_asprMsgBoxParts) s.reset();
}

}  // namespace quelbrin
