#include <gtest/gtest.h>

#include "presentation/textures.h"
#include "support/headless_game.h"
#include "support/stand_in_images.h"

namespace quelbrin {
namespace {

// A game with every picture and sprite loaded (stand-in pictures), drawing with recording on.
class LayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::WriteStandInImages(dir.path));
        g.system.SetProgramFolder(dir.path);
        for (int32_t step = 1; step <= 71; ++step) f.LoadDeviceObjects(step);
        oldWindowed = g_blnWindowed;
        oldMode = g_intMode;
    }
    void TearDown() override {
        g_blnWindowed = oldWindowed;
        g_intMode = oldMode;
        g.form.reset();
        ReleaseTextures();
    }
    std::vector<std::string> Textures() const {
        std::vector<std::string> names;
        for (const DrawRecord& r : g.device->Records()) names.push_back(r.texture);
        return names;
    }
    testing::TempDir dir;
    testing::HeadlessGame g;
    frmMain& f = *g.form;
    bool oldWindowed = false;
    int16_t oldMode = 0;
};

TEST_F(LayersTest, MenuScreenOpensInStepsOfTheFrameFactor) {
    struct Case { float factor; int framesToOpen; };
    for (const Case c : {Case{0.5f, 32}, Case{1.03f, 16}, Case{1.0f, 16}}) {
        SCOPED_TRACE(c.factor);
        f.clock_.SetFactor(c.factor);
        f.m_intGameState = Options;
        f.ScreenOf(Options).ZoomPhase() = 1;
        f.ScreenOf(Options).ZoomSize() = 0;
        f.m_intPrevMenuState = 0;
        int frames = 0;
        while (f.ScreenOf(Options).ZoomSize() < 256) {
            f.AnimateMenuOverlays();
            ++frames;
            const float size = static_cast<float>(f.ScreenOf(Options).ZoomSize());
            EXPECT_EQ(f.m_objSprites.m_sprMenuOptions->Width, size);
            EXPECT_EQ(f.m_objSprites.m_sprOverlayOptions->Height, size);
            EXPECT_EQ(f.m_objSprites.m_sprMenuOptions->LocationX, 317 - size / 2);
            EXPECT_EQ(f.m_objSprites.m_sprMenuOptions->LocationY, 216 - size / 2);
        }
        EXPECT_EQ(frames, c.framesToOpen);
        EXPECT_EQ(f.ScreenOf(Options).ZoomPhase(), 1);
        f.AnimateMenuOverlays();
        EXPECT_EQ(f.ScreenOf(Options).ZoomPhase(), 0);
    }
}

TEST_F(LayersTest, LeftScreenShrinksUnderTheNewOneAndEndsInvisible) {
    // Leaving the main menu for the options: the main menu closes from 256 while the options open.
    f.m_intGameState = MainMenu;
    f.SetGameState(Options);
    f.ScreenOf(MainMenu).ZoomSize() = 256;
    g.device->SetRecording(true);
    f.AnimateMenuOverlays();
    EXPECT_EQ(Textures(), (std::vector<std::string>{"frmStartup.png", "frmOverlayStartup.png"}));
    EXPECT_EQ(f.ScreenOf(MainMenu).ZoomSize(), 240);
    EXPECT_EQ(f.ScreenOf(Options).ZoomSize(), 16);

    // A closing screen at size 10 with step 16 reaches 0 and is not seen; its phase ends the next frame.
    f.ScreenOf(MainMenu).ZoomSize() = 10;
    g.device->ClearRecords();
    f.AnimateMenuOverlays();
    EXPECT_EQ(f.ScreenOf(MainMenu).ZoomSize(), 0);
    EXPECT_TRUE(g.device->Records().empty());
    EXPECT_EQ(f.ScreenOf(MainMenu).ZoomPhase(), 2);
    f.AnimateMenuOverlays();
    EXPECT_EQ(f.ScreenOf(MainMenu).ZoomPhase(), 0);
}

// One whole frame in the main menu over background 1, full screen: the layers in their fixed order.
TEST_F(LayersTest, FrameDrawsTheLayersInOrder) {
    g_blnWindowed = false;
    g_intMode = kModeClassic;
    f.m_intGameState = MainMenu;
    f.ScreenOf(MainMenu).ZoomPhase() = 0;
    f.ScreenOf(MainMenu).ZoomSize() = 256;
    f.m_objSprites.m_sprGameOver->Active = true;
    auto bomb = std::make_shared<cSprite>(*f.m_objSprites.m_sprPointer);
    bomb->Init(TextureOf(1));
    bomb->Active = false;  // a Classic bomb is drawn whatever its flag
    bomb->Index = 1;
    f.m_session.Classic().m_colClassicFalling.Add(bomb);
    for (cSprite& a : f.m_objBackgrounds.m_colAsteroids) a.LocationX = 100;  // they start off the screen, to the left
    g.device->SetRecording(true);
    f.BeginMainLoop();
    g.RunFrames(1);

    std::vector<std::string> expected = {"Background1.jpg"};
    for (int i = 0; i < 10; ++i) expected.push_back("Star.png");
    for (int i = 0; i < 3; ++i) expected.push_back("Cities.png");
    for (int i = 0; i < 3; ++i) expected.push_back("Labels.png");
    for (int i = 0; i < 10; ++i) expected.push_back("asteroids.png");
    expected.push_back("OrbSheet.png");   // Classic bombs
    expected.push_back("Dropper1.png");   // the Classic bomber
    expected.push_back("frmStartup.png");  // the menu screen
    expected.push_back("frmOverlayStartup.png");
    for (int i = 0; i < 7 + 2 + 3; ++i) expected.push_back("Scores.png");  // score, level, bombs
    expected.push_back("GameOver.png");
    expected.push_back("Pointer.png");     // last of all, in full screen
    EXPECT_EQ(Textures(), expected);
    // The background quad is opaque, every sprite blended.
    EXPECT_FALSE(g.device->Records().front().blended);
    EXPECT_TRUE(g.device->Records().back().blended);

    // In a window the pointer is the system's own cursor.
    g_blnWindowed = true;
    g.device->ClearRecords();
    g.RunFrames(1);
    EXPECT_NE(Textures().back(), "Pointer.png");
}

TEST_F(LayersTest, EachBackgroundDrawsItsSceneryInItsOrder) {
    f.m_session.Play().m_intEnvEffect = 1;
    f.CreateAttractorSprite();
    struct Case { int16_t background; std::vector<std::string> order; };
    const Case cases[] = {
        {1, {"EnvEff1.png", "Star.png", "Cities.png", "Labels.png", "asteroids.png"}},
        {2, {"Labels.png", "EnvEff1.png", "DropBlue.png", "Shark.png"}},
        {3, {"Labels.png", "Junk.png", "EnvEff1.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        f.m_intBackground = c.background;
        f.CreateBackgroundScenery();
        for (cSprite& a : f.m_objBackgrounds.m_colAsteroids) a.LocationX = 100;  // these start off the screen, to the left
        for (cSprite& j : f.m_objBackgrounds.m_colJunk) j.LocationX = 100;
        g.device->SetRecording(true);
        f.DrawBackgroundLayers();
        std::vector<std::string> distinct;
        for (const std::string& t : Textures())
            if (distinct.empty() || distinct.back() != t) distinct.push_back(t);
        EXPECT_EQ(distinct, c.order);
        g.device->SetRecording(false);
    }
    // The labels of the score panel: frames 0 to 2 at x 5, 312 and 450, y 440.
    g.device->SetRecording(true);
    f.m_objBackgrounds.DrawLabels();
    const auto& r = g.device->Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].vertices[1].x, 5);
    EXPECT_EQ(r[1].vertices[1].x, 312);
    EXPECT_EQ(r[2].vertices[1].x, 450);
    EXPECT_EQ(r[2].vertices[1].y, 440);
    EXPECT_FLOAT_EQ(r[2].vertices[1].v, 0.5f);  // frame 2: second row of the 2 x 2 sheet
}

}  // namespace
}  // namespace quelbrin
