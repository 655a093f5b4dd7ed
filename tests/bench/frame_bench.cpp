// The cost of one frame, update and draw, with the software renderer at 640 x 480. The busy frame:
// background 1 with all its scenery and the attractor, 30 bombs, a full set of 100 explosion pieces
// and a text screen (a message box with a wrapped text and the demo caption). The main-menu frame:
// the menu over the space background, as the game idles there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "core/random.h"
#include "presentation/textures.h"
#include "support/headless_game.h"
#include "support/stand_in_images.h"

namespace quelbrin {
namespace {

std::shared_ptr<cSprite> Piece(int slot, int index, float x, float y, float size) {
    auto s = std::make_shared<cSprite>();
    s->Init(TextureOf(slot));
    s->FramesPerRow = 4;
    s->FramesTotal = 16;
    s->AnimDimensions = 0.25f;
    s->Width = s->Height = size;
    s->LocationX = x;
    s->LocationY = y;
    s->Color = 0x00FFFFFF;
    s->RHW = 1;
    s->ScaleSize = 1;
    s->Active = true;
    s->Clip = true;
    s->Index = static_cast<int16_t>(index);
    return s;
}

// The pixels a frame's recorded quads cover on the scene, in whole scenes (overdraw counted).
double ScenesFilled(const std::vector<DrawRecord>& records) {
    double pixels = 0;
    for (const DrawRecord& r : records) {
        float left = r.vertices[0].x, right = left, top = r.vertices[0].y, bottom = top;
        for (const ScreenVertex& v : r.vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
        const float w = std::min(right, float(kSceneWidth)) - std::max(left, 0.0f);
        const float h = std::min(bottom, float(kSceneHeight)) - std::max(top, 0.0f);
        if (w > 0 && h > 0) pixels += static_cast<double>(w) * h;
    }
    return pixels / (kSceneWidth * kSceneHeight);
}

// The game's own pictures, or stand-ins where this build generated none.
std::string PictureFolder(const testing::TempDir& dir) {
    const std::string folder = QUELBRIN_GAME_DIR;
    if (std::filesystem::exists(folder + "/Images/Fonts.PNG")) return folder;
    testing::WriteStandInImages(dir.path);
    return dir.path;
}

// What one frame hands the renderer: the quads drawn, those that reach it, and the pixels they cover;
// and, over the timed frames, how much of the scene a frame draws again on average (in whole scenes).
struct FrameCounts {
    double quads = 0, drawn = 0, scenes = 0;
    uint64_t redrawnBefore = 0;
    void Report(benchmark::State& state, const SdlGraphicsDevice& device) const {
        state.counters["quads"] = quads;
        state.counters["drawn"] = drawn;
        state.counters["scenes"] = scenes;
        const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["redrawn"] = static_cast<double>(device.PixelsRedrawn() - redrawnBefore) / frames /
                                    (kSceneWidth * kSceneHeight);
    }
};

// The game's pictures loaded as the loading screen loads them, for a frame of the mode.
void LoadForFrames(testing::HeadlessGame& g, const testing::TempDir& dir, int16_t mode) {
    g.system.SetProgramFolder(PictureFolder(dir));
    SeedRandom(1);
    g_intMode = mode;
    for (int32_t step = 1; step <= 51; ++step) g.form->LoadDeviceObjects(step);
    g.form->screens_.BuildRegions();
}

// The counters reported, the form and its textures let go.
void Finish(benchmark::State& state, testing::HeadlessGame& g, const FrameCounts& counts) {
    counts.Report(state, *g.device);
    g.form.reset();
    ReleaseTextures();
}

FrameCounts RecordOneFrame(testing::HeadlessGame& g) {
    g.device->SetRecording(true);
    const auto sentBefore = g.device->QuadsSent();
    g.form->RenderScene();
    FrameCounts c;
    c.quads = static_cast<double>(g.device->Records().size());
    c.scenes = ScenesFilled(g.device->Records());
    c.drawn = static_cast<double>(g.device->QuadsSent() - sentBefore);
    g.device->SetRecording(false);
    return c;
}

void BM_BusyFrame(benchmark::State& state) {
    testing::TempDir dir;
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    f.m_session.Play().m_intEnvEffect = 1;
    LoadForFrames(g, dir, kModeClassic);
    for (cSprite& a : f.m_objBackgrounds.m_colAsteroids) a.LocationX = static_cast<float>(RandomInteger(15, 500, false));
    for (int i = 1; i <= 30; ++i)
        f.m_session.Classic().m_colClassicFalling.Add(Piece(1, i, static_cast<float>(20 * i), static_cast<float>(40 + 10 * i), 32));
    f.m_intGameState = GetReady;
    f.messageBox_.Open("Would you like to save your game before you go? Your level and score will be kept.", 0, {});
    f.m_blnDemo = true;
    f.demo_.m_lngDemoLevelStart = 1 << 30;  // the demo's level change never comes
    f.m_session.Play().m_strLevelCaption = "Level 12 - The Busy Frame";

    auto refill = [&] {
        f.m_session.Effects().m_colExplosions.Clear();
        for (int i = 0; i < 100; ++i) {
            auto p = Piece(16, i, static_cast<float>(50 + (i * 37) % 500), static_cast<float>(60 + (i * 53) % 300), 32);
            p->AnimSpeed = 0.5f;
            p->MaxLife = 1000;
            f.m_session.Effects().m_colExplosions.Add(p);
        }
    };

    // One frame recorded, to tell how many quads a busy frame draws.
    refill();
    FrameCounts counts = RecordOneFrame(g);
    counts.redrawnBefore = g.device->PixelsRedrawn();

    for (auto _ : state) {
        // Keep a full set of explosion pieces in play.
        state.PauseTiming();
        refill();
        state.ResumeTiming();
        f.RenderScene();
    }
    Finish(state, g, counts);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
    testing::TempDir dir;
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    LoadForFrames(g, dir, kModeModern);
    f.SetGameState(MainMenu);
    // The menu's entrance is over.
    for (int i = 0; i < 60; ++i) f.RenderScene();

    FrameCounts counts = RecordOneFrame(g);
    counts.redrawnBefore = g.device->PixelsRedrawn();

    for (auto _ : state) f.RenderScene();
    Finish(state, g, counts);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelbrin
