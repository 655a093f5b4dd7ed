// Headless pictures of the game's own art in use: the loading screen, the three backgrounds with
// their scenery, the score panel, a wrapped message, the level-number zoom and the main menu.
// They are written to the test output folder to be looked at, and compared with reference pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/random.h"
#include "presentation/textures.h"
#include "support/headless_game.h"
#include "support/reference_picture.h"

namespace quelbrin {
namespace {

uint32_t PixelAt(const std::string& png, int x, int y) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    const uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] & 0x00FFFFFF;
    SDL_FreeSurface(s);
    return p;
}

class PresentationScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/Fonts.PNG"))
            GTEST_SKIP() << "no generated game pictures in this build";
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        SeedRandom(2024);
        oldMode = g_intMode;
        oldWindowed = g_blnWindowed;
        g_intMode = kModeModern;
        g_blnWindowed = true;
    }
    void TearDown() override {
        g_intMode = oldMode;
        g_blnWindowed = oldWindowed;
        f.m_session.Progress().Level = 0;
        f.m_session.Progress().Score = 0;
        g.form.reset();
        ReleaseTextures();
    }
    // Every texture and sprite (the sound and music steps are left out).
    void LoadPictures() {
        for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
        f.screens_.BuildRegions();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) f.RenderScene();
    }
    // Saves the frame, and a half-size copy ("-small") for keeping beside the documentation.
    std::string Shot(const std::string& name) {
        const std::string path = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/" + name;
        EXPECT_TRUE(g.device->SaveScreenshot(path));
        SDL_Surface* full = IMG_Load(path.c_str());
        if (!full) return path;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(full, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(full);
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, argb->w / 2, argb->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(argb, nullptr, half, nullptr);
        const std::string small = path.substr(0, path.size() - 4) + "-small.png";
        EXPECT_EQ(IMG_SavePNG(half, small.c_str()), 0);
        SDL_FreeSurface(half);
        SDL_FreeSurface(argb);
        return path;
    }
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    int16_t oldMode = 0;
    bool oldWindowed = true;
};

TEST_F(PresentationScreenshot, LoadingScreenHalfway) {
    f.InitSplashScreenSurface();
    LoadTexture(3, QUELBRIN_GAME_DIR);
    f.CreateProgressBar();
    ASSERT_TRUE(f.DrawLoadingStep(0));
    const std::string empty = Shot("loading_start.png");
    ASSERT_TRUE(f.DrawLoadingStep(35));
    const std::string half = Shot("loading_halfway.png");
    // The bar covers 35/71 of its 211 pixels: its start changed, its far end did not.
    EXPECT_NE(PixelAt(half, 410, 368), PixelAt(empty, 410, 368));
    EXPECT_EQ(PixelAt(half, 600, 368), PixelAt(empty, 600, 368));
}

TEST_F(PresentationScreenshot, EachBackgroundWithItsScenery) {
    LoadPictures();
    f.m_intGameState = Playing;
    f.m_session.Play().m_intEnvEffect = 1;
    f.m_session.Progress().Level = 7;
    f.m_session.Progress().Score = 1234;
    f.m_session.Play().m_intBombsHandled = 15;
    for (int16_t background = 1; background <= 3; ++background) {
        f.m_intBackground = background;
        f.InitBackGround(background);
        f.CreateAttractorSprite();
        f.CreateBackgroundScenery();
        f.CreateCityRow(background - 1);
        // Long enough for the city row to rise and the drifting scenery to come in from the left.
        Frames(240);
        const std::string shot = Shot("background" + std::to_string(background) + ".png");
        // The score panel's first digit (a 0 of the score) is drawn over the panel at (74, 435).
        EXPECT_NE(PixelAt(shot, 90, 451), 0u);
        EXPECT_TRUE(test::MatchesReference(shot, "background" + std::to_string(background)));
    }
}

TEST_F(PresentationScreenshot, WrappedMessageAndZoom) {
    LoadPictures();
    f.m_intBackground = 2;
    f.InitBackGround(2);
    f.CreateBackgroundScenery();
    f.m_intGameState = GetReady;
    f.messageBox_.Open("Would you like to save your game before you go? Your level and score will be kept for next time.",
                       0, {});
    Frames(3);
    Shot("message_wrapped.png");

    f.messageBox_.Finish();
    f.m_session.Progress().Level = 12;
    f.m_objScorePanel.m_intZoomSize = 16;
    f.m_objScorePanel.m_blnZoomIn = true;
    Frames(8);
    EXPECT_TRUE(f.m_objScorePanel.m_blnZoomIn);
    Shot("zoom_in.png");
}

TEST_F(PresentationScreenshot, MainMenuOverSpace) {
    LoadPictures();
    f.SetGameState(MainMenu);
    Frames(60);
    const std::string shot = Shot("main_menu.png");
    EXPECT_EQ(f.ScreenOf(MainMenu).ZoomPhase(), 0);
    EXPECT_NE(PixelAt(shot, 317, 216), 0u);
    EXPECT_TRUE(test::MatchesReference(shot, "main_menu"));
}

}  // namespace
}  // namespace quelbrin
