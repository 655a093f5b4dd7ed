/*
 * Loads the game's pictures and sprites on a headless game whose program folder is a temporary
 * folder, and checks the outcome. The main form's numbered loading steps fill the global texture
 * slots and build the sprite catalogue; single steps can be run out of order to test what they do
 * with state already set. Broken picture files must end in a GameError whose number and text name
 * the trouble and the file, and the decoded pictures together are capped in size. A full start-up
 * through a fake render system is traced frame by frame through its progress bar. Texture slots,
 * the music player, the render factory and the windowed flag are globals, so the fixture and tests
 * reset them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "audio_input/music_player.h"
#include "platform/headless_relative_mouse.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "presentation/textures.h"
#include "support/fake_render_system.h"
#include "support/headless_game.h"
#include "support/stand_in_images.h"

namespace quelbrin {
namespace {

// Gives "" for a sprite without a texture, so catalogue rows can expect an untextured sprite by an
// empty file name.
std::string TextureName(const cSprite& s) { return s.Texture() ? s.Texture()->Name() : std::string(); }

// Step 71 is the last: loading may only report done after it, so a step that finished early fails
// the check of the step after it.
void LoadAllSteps(frmMain& form) {
    for (int32_t step = 1; step <= 71; ++step) {
        EXPECT_FALSE(form.m_blnLoadDone) << "done before step " << step;
        form.LoadDeviceObjects(step);
    }
    EXPECT_TRUE(form.m_blnLoadDone);
}

// Texture slots are globals that outlive a test, so they are emptied both before and after each
// one.
class AssetLoadingTest : public ::testing::Test {
protected:
    // The program folder is set before anything is loaded, so every picture is looked for in the
    // temporary folder.
    void SetUp() override {
        g.system.SetProgramFolder(dir.path);
        ReleaseTextures();
    }
    // Drops the form, the texture slots and the global music player, so the next test starts with
    // none of them.
    void TearDown() override {
        g.form.reset();
        ReleaseTextures();
        g_objMP3Player.reset();
    }
    // Declared before g, so it is built first and destroyed last: the headless game ends before
    // its folder is removed.
    testing::TempDir dir;
    testing::HeadlessGame g;
};

TEST_F(AssetLoadingTest, StepsLoadEveryTextureOfTheTableAndLeaveTheOtherSlotsEmpty) {
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    LoadAllSteps(*g.form);
    // A slot without a table entry must stay empty; one with an entry must hold a texture named
    // after that entry's file.
    for (int slot = 1; slot <= kTextureSlots; ++slot) {
        const TextureFile* file = TextureFileOfSlot(slot);
        if (!file || slot == 3) {
            // Slot 3 (the progress bar) is the start-up's own; the others hold no picture.
            EXPECT_EQ(TextureOf(slot), nullptr) << "slot " << slot;
        } else {
            ASSERT_NE(TextureOf(slot), nullptr) << "slot " << slot;
            EXPECT_EQ(TextureOf(slot)->Name(), file->file);
        }
    }
    // One texture per step: steps 1 to 44 load 42 of them, the backgrounds at 42 to 44.
    EXPECT_EQ(LoadingStepTextureSlot(1), 18);
    // 0 stands for a step that loads no texture.
    EXPECT_EQ(LoadingStepTextureSlot(7), 0);
    EXPECT_EQ(LoadingStepTextureSlot(12), 0);
    EXPECT_EQ(LoadingStepTextureSlot(25), 35);
    EXPECT_EQ(LoadingStepTextureSlot(41), 55);
    EXPECT_EQ(LoadingStepTextureSlot(44), 30);
    // A pointer comparison: the background uses the very texture loaded into slot 4.
    EXPECT_EQ(g.form->m_objBackgrounds.m_texBackground, TextureOf(4));
}

// The sprite catalogue after loading, one row per sprite.
TEST_F(AssetLoadingTest, CatalogueSpritesHaveTheirValues) {
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    frmMain& f = *g.form;
    LoadAllSteps(f);

    // One expected sprite per row; the getter is a lambda so the sprite is looked up only after
    // the steps made it. In the rows, dims is one over perRow (16 per row gives 0.0625), and a
    // frame of -1 means the current frame is random and checked separately below.
    struct Row {
        const char* name;
        std::function<cSprite*()> sprite;
        const char* file;
        int32_t perRow, total;
        float dims, dimsY, w, h, x, y, frame;
        bool active, clip;
    };
    const Row rows[] = {
        {"font", [&] { return f.m_objText.m_sprFont.get(); }, "Fonts.PNG", 16, 255, 0.0625f, 0.0625f, 16, 16, 50, 50, 1, false, true},
        {"lock", [&] { return f.m_objSprites.m_sprLockMark.get(); }, "X.png", 1, 1, 1, 1, 32, 32, 0, 0, 1, true, false},
        {"zoom digit", [&] { return f.m_objScorePanel.m_sprZoomDigit.get(); }, "Scores.png", 4, 10, 0.25f, 0.25f, 32, 32, 0, 0, 1, false, true},
        {"digit", [&] { return f.m_objScorePanel.m_sprDigit.get(); }, "Scores.png", 4, 10, 0.25f, 0.25f, 32, 32, 0, 0, 1, true, false},
        {"pointer", [&] { return f.m_objSprites.m_sprPointer.get(); }, "Pointer.png", 1, 1, 1, 1, 32, 32, 0, 0, 1, true, false},
        {"bomber", [&] { return f.m_objSprites.m_sprClassicBomber.get(); }, "Dropper1.png", 4, 15, 0.25f, 0.25f, 64, 64, 200, 25, 0, true, true},
        {"check", [&] { return f.m_objSprites.m_sprCheck.get(); }, "checks.png", 2, 2, 0.5f, 0.5f, 16, 16, 0, 0, 0, true, true},
        {"get ready", [&] { return f.m_objSprites.m_sprGetReady.get(); }, "GetReady.png", 1, 1, 1, 1, 256, 256, 189, 71, 1, false, true},
        {"game over", [&] { return f.m_objSprites.m_sprGameOver.get(); }, "GameOver.png", 1, 1, 1, 1, 256, 256, 189, 61, 1, false, true},
        {"paddle 1", [&] { return f.m_session.Paddles().Sprites[1].get(); }, "Paddlegrid.png", 4, 64, 0.25f, 0.0625f, 64, 16, 288, 352, -1, true, true},
        {"paddle 2", [&] { return f.m_session.Paddles().Sprites[2].get(); }, "Paddlegrid.png", 4, 64, 0.25f, 0.0625f, 64, 16, 288, 373, -1, true, true},
        {"paddle 3", [&] { return f.m_session.Paddles().Sprites[3].get(); }, "Paddlegrid.png", 4, 64, 0.25f, 0.0625f, 64, 16, 288, 394, -1, true, true},
        {"main menu", [&] { return f.m_objSprites.m_sprMenuStartup.get(); }, "frmStartup.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"main overlay", [&] { return f.m_objSprites.m_sprOverlayStartup.get(); }, "frmOverlayStartup.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"options", [&] { return f.m_objSprites.m_sprMenuOptions.get(); }, "frmOptions.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"options overlay", [&] { return f.m_objSprites.m_sprOverlayOptions.get(); }, "frmOverlayOptions.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"players", [&] { return f.m_objSprites.m_sprMenuPlayers.get(); }, "frmPlayers.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"players overlay", [&] { return f.m_objSprites.m_sprOverlayPlayers.get(); }, "frmOverlayPlayers.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"levels", [&] { return f.m_objSprites.m_sprMenuLevels.get(); }, "frmLevels.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"levels overlay", [&] { return f.m_objSprites.m_sprOverlayLevels.get(); }, "frmOverlayLevels.png", 1, 1, 1, 1, 256, 256, 189, 88, 1, false, true},
        {"new player", [&] { return f.m_objSprites.m_sprMenuNewPlayer.get(); }, "frmNewPlayer.png", 1, 1, 1, 1, 256, 256, 189, 152, 1, false, true},
        {"new player overlay", [&] { return f.m_objSprites.m_sprOverlayNewPlayer.get(); }, "frmOverlayNewPlayer.png", 1, 1, 1, 1, 256, 256, 189, 152, 1, false, true},
        {"message box", [&] { return f.m_objSprites.m_sprMessageBox.get(); }, "frmMessageBox.png", 1, 1, 1, 1, 256, 256, 189, 152, 1, false, true},
        {"knob 1", [&] { return f.m_objSprites.m_asprSliderKnobs[1].get(); }, "Slider.png", 1, 1, 1, 1, 16, 16, 300, 300, 0, false, true},
        {"knob 3", [&] { return f.m_objSprites.m_asprSliderKnobs[3].get(); }, "Slider.png", 1, 1, 1, 1, 16, 16, 300, 300, 0, false, true},
        {"bar 2", [&] { return f.m_objSprites.m_asprSliderBars[2].get(); }, "", 1, 1, 1, 1, 16, 16, 300, 300, 0, true, true},
        {"box part 0", [&] { return f.m_objSprites.m_asprMsgBoxParts[0].get(); }, "frmOverlayMessageBox.png", 4, 16, 0.25f, 0.25f, 64, 64, 0, 0, 0, false, true},
        {"box part 4", [&] { return f.m_objSprites.m_asprMsgBoxParts[4].get(); }, "frmOverlayMessageBox.png", 4, 16, 0.25f, 0.25f, 64, 64, 0, 0, 4, false, true},
        {"highlight", [&] { return f.m_objSprites.m_sprHighlight.get(); }, "frmHighLights.png", 2, 8, 0.5f, 0.125f, 64, 16, 189, 88, 0, false, true},
        {"panel", [&] { return f.m_objSprites.m_sprPanel.get(); }, "frmHighLights.png", 2, 8, 0.5f, 0.125f, 64, 16, 189, 88, 2, false, true},
        {"city 1", [&] { return f.m_objBackgrounds.m_asprCities[1].get(); }, "Cities.png", 1, 4, 1, 0.25f, 256, 64, 15, 425, 0, false, true},
        {"city 2", [&] { return f.m_objBackgrounds.m_asprCities[2].get(); }, "Cities.png", 1, 4, 1, 0.25f, 256, 64, 270, 425, 0, false, true},
        {"city 3", [&] { return f.m_objBackgrounds.m_asprCities[3].get(); }, "Cities.png", 1, 4, 1, 0.25f, 256, 64, 525, 425, 0, false, true},
        {"labels", [&] { return f.m_objBackgrounds.m_sprLabels.get(); }, "Labels.png", 2, 4, 0.5f, 0.5f, 64, 64, 0, 0, 0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Called only after LoadAllSteps, since the steps create these sprites.
        const cSprite* s = r.sprite();
        // An ASSERT failure returns from the whole test, so one missing sprite ends every later
        // row too.
        ASSERT_NE(s, nullptr);
        // The slider bars use the progress bar's picture, which the start-up loads (not these steps).
        EXPECT_EQ(TextureName(*s), r.file);
        EXPECT_EQ(s->FramesPerRow, r.perRow);
        EXPECT_EQ(s->FramesTotal, r.total);
        EXPECT_FLOAT_EQ(s->AnimDimensions, r.dims);
        // A zero AnimDimensionsY counts as equal to AnimDimensions; for example the font's grid
        // compares 0.0625 with 0.0625 either way.
        EXPECT_FLOAT_EQ(s->AnimDimensionsY == 0 ? s->AnimDimensions : s->AnimDimensionsY, r.dimsY);
        EXPECT_EQ(s->Width, r.w);
        EXPECT_EQ(s->Height, r.h);
        EXPECT_EQ(s->LocationX, r.x);
        EXPECT_EQ(s->LocationY, r.y);
        // Skipped for the paddles, whose frame is random.
        if (r.frame >= 0) {
            EXPECT_EQ(s->FrameCurrent, r.frame);
        }
        EXPECT_EQ(s->Active, r.active);
        EXPECT_EQ(s->Clip, r.clip);
        // Every catalogue sprite starts with this colour and no horizontal velocity.
        EXPECT_EQ(s->Color, 0x00FFFFFFu);
        EXPECT_EQ(s->VelocityX, 0);
    }
    // Cities 1 and 2 share one picture; only city 2 is drawn mirrored.
    EXPECT_TRUE(f.m_objBackgrounds.m_asprCities[2]->Mirror);
    EXPECT_FALSE(f.m_objBackgrounds.m_asprCities[1]->Mirror);
    // Paddles show a random frame of their own band.
    EXPECT_GE(f.m_session.Paddles().Sprites[1]->FrameCurrent, 0);
    // Each paddle's random frame lies in its own band, 0 to 5, 6 to 10 or 11 to 15, while all of
    // them end at frame 15.
    EXPECT_LE(f.m_session.Paddles().Sprites[1]->FrameCurrent, 5);
    EXPECT_GE(f.m_session.Paddles().Sprites[2]->FrameCurrent, 6);
    EXPECT_LE(f.m_session.Paddles().Sprites[2]->FrameCurrent, 10);
    EXPECT_GE(f.m_session.Paddles().Sprites[3]->FrameCurrent, 11);
    EXPECT_LE(f.m_session.Paddles().Sprites[3]->FrameCurrent, 15);
    EXPECT_EQ(f.m_session.Paddles().Sprites[1]->EndFrame, 15);
    EXPECT_FLOAT_EQ(f.m_session.Paddles().Sprites[1]->AnimSpeed, 0.25f);
    EXPECT_FLOAT_EQ(f.m_objSprites.m_sprClassicBomber->AnimSpeed, 0.3f);
    EXPECT_FLOAT_EQ(f.m_objSprites.m_sprCheck->AnimSpeed, 0.15f);
    // Background 1 at start: stars and asteroids, no attractor without an environment effect.
    EXPECT_EQ(f.m_objBackgrounds.m_colStars.Count(), 10u);
    EXPECT_EQ(f.m_objBackgrounds.m_colAsteroids.Count(), 10u);
    EXPECT_EQ(f.m_session.Play().m_sprAttractor, nullptr);
}

TEST_F(AssetLoadingTest, AttractorOnlyWithAnEnvironmentEffect) {
    frmMain& f = *g.form;
    // Steps are run singly and out of order; with no environment effect set, step 48 leaves no
    // attractor.
    f.LoadDeviceObjects(48);
    EXPECT_EQ(f.m_session.Play().m_sprAttractor, nullptr);

    f.m_session.Play().m_intEnvEffect = 1;
    f.LoadDeviceObjects(51);
    // With effect 1, step 51 creates the attractor.
    ASSERT_NE(f.m_session.Play().m_sprAttractor, nullptr);
    cSprite* first = f.m_session.Play().m_sprAttractor.get();
    EXPECT_EQ(first->Mass, 50);
    EXPECT_FLOAT_EQ(first->AnimSpeed, 0.2f);
    EXPECT_EQ(first->LocationX, 100);
    // Each velocity part is random; the check takes any value from -2 to 2 except 0.
    EXPECT_TRUE(first->VelocityX != 0 && first->VelocityX >= -2 && first->VelocityX <= 2);
    EXPECT_TRUE(first->VelocityY != 0 && first->VelocityY >= -2 && first->VelocityY <= 2);

    // Without an effect the earlier attractor stays as it was.
    f.m_session.Play().m_intEnvEffect = 0;
    // Running both steps again with effect 0 must neither drop nor replace the attractor: the same
    // pointer remains.
    f.LoadDeviceObjects(48);
    f.LoadDeviceObjects(51);
    EXPECT_EQ(f.m_session.Play().m_sprAttractor.get(), first);
}

TEST_F(AssetLoadingTest, MissingPicturesLeaveEmptySlotsButTextStillMeasures) {
    // No images at all: every step still runs, loading ends, text is measured with the width table.
    LoadAllSteps(*g.form);
    // With no pictures in the folder, every slot stays empty even though every step ran.
    for (int slot = 1; slot <= kTextureSlots; ++slot) EXPECT_EQ(TextureOf(slot), nullptr);
    ASSERT_NE(g.form->m_objText.m_sprFont, nullptr);
    // No font texture is needed: "A" measures 11 from the width table.
    EXPECT_EQ(g.form->MeasureString("A"), 11);
    // Sprites on empty slots are drawn untextured.
    g.device->SetRecording(true);
    g.form->m_objSprites.m_sprGetReady->Render();
    ASSERT_EQ(g.device->Records().size(), 1u);
    EXPECT_EQ(g.device->Records()[0].texture, "");
}

// Slot 11 is the pointer's picture, as the InitSprites test below shows.
TEST_F(AssetLoadingTest, APictureThatIsThereButCannotBeDecodedIsNotReportedAsMissing) {
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    const TextureFile* file = TextureFileOfSlot(11);
    ASSERT_NE(file, nullptr);
    const std::string path = ImagePath(dir.path, file->file);
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The cut-short case keeps a third of the file and the enormous case rewrites bytes 17 to 19,
    // so the picture must be longer than that.
    ASSERT_GT(png.size(), 40u);
    struct Case {
        const char* what;
        std::function<void()> make;
        int32_t number;
        const char* text;
    };
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(path); }, kErrFileNotFound, "File not found"},
        {"garbage", [&] { std::ofstream(path, std::ios::binary) << "not a picture at all"; }, kErrInvalidPicture,
         "cannot be decoded"},
        {"cut short", [&] { std::ofstream(path, std::ios::binary) << png.substr(0, png.size() / 3); }, kErrInvalidPicture,
         "cannot be decoded"},
        {"a folder", [&] { std::filesystem::create_directory(path); }, kErrInvalidPicture, "is not a file"},
        // A header claiming 100000 x 8 pixels: refused before the decoder asks for the memory.
        {"enormous", [&] { std::string big = png; big[17] = '\x01'; big[18] = '\x86'; big[19] = '\xA0';
                           std::ofstream(path, std::ios::binary) << big; }, kErrInvalidPicture, "larger than 4096 pixels"},
        {"a pipe (never opened, so nothing waits on it)", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         kErrInvalidPicture, "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left, whether a file, a folder or a pipe, before this
        // case makes its own.
        std::filesystem::remove_all(path);
        c.make();
        try {
            // Every case must throw; reaching the next line means the picture loaded.
            LoadTexture(11, dir.path);
            ADD_FAILURE() << "loaded";
        } catch (const GameError& e) {
            // The number tells a missing file from one that is present but unusable; the text must
            // also name the file.
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_NE(e.Description().find(c.text), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find(file->file), std::string::npos) << e.Description();
        }
        // A failed load leaves the slot empty rather than holding a partial texture.
        EXPECT_EQ(TextureOf(11), nullptr);
    }
}

// Each picture may be up to 4096 pixels on a side, but not every one: the decoded pictures together are
// capped, and the one that would pass the cap is refused before it is decoded.
TEST_F(AssetLoadingTest, TheDecodedPicturesTogetherAreCapped) {
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    // 4096 × 4096 texels of 4 bytes are 67,108,864 bytes; four of them reach exactly the 256 MB
    // named in the error, so the fifth would pass it.
    const int side = 4096;  // 64 MB decoded: four fit in the cap, the fifth does not
    const std::vector<uint32_t> pixels(static_cast<size_t>(side) * side, 0xFF204060);
    const std::string big = dir.File("big.png");
    ASSERT_TRUE(testing::WritePng(big, side, side, pixels.data()));
    // All five slots get the large picture; the error below names Dropper3.png, the file of slot
    // 7.
    const int slots[] = {1, 2, 5, 6, 7};
    for (int slot : slots)
        std::filesystem::copy_file(big, ImagePath(dir.path, TextureFileOfSlot(slot)->file),
                                   std::filesystem::copy_options::overwrite_existing);
    // These four loads fill the cap exactly and must all succeed.
    for (int k = 0; k < 4; ++k) {
        LoadTexture(slots[k], dir.path);
        EXPECT_NE(TextureOf(slots[k]), nullptr);
    }
    try {
        LoadTexture(slots[4], dir.path);
        ADD_FAILURE() << "loaded";
    } catch (const GameError& e) {
        EXPECT_EQ(e.Number(), kErrInvalidPicture);
        EXPECT_NE(e.Description().find("Dropper3.png would take the game's pictures over 256 MB in all"),
                  std::string::npos)
            << e.Description();
    }
    // The refused picture leaves its slot empty.
    EXPECT_EQ(TextureOf(slots[4]), nullptr);
    // Loading a slot again counts its new picture in place of the old; emptying the slots frees the room.
    LoadTexture(slots[3], dir.path);
    ReleaseTextures();
    // With every slot released, the same picture that was refused now fits.
    LoadTexture(slots[4], dir.path);
    EXPECT_NE(TextureOf(slots[4]), nullptr);
    ReleaseTextures();
}

TEST_F(AssetLoadingTest, InitSpritesMakesEverySpriteAnew) {
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    frmMain& f = *g.form;
    LoadAllSteps(f);
    // These values are changed so that InitSprites can be seen to set them back.
    f.m_objSprites.m_sprPointer->LocationX = 300;
    f.m_objSprites.m_sprGameOver->Active = true;
    const cSprite* oldPaddle = f.m_session.Paddles().Sprites[2].get();
    f.InitSprites();
    EXPECT_EQ(f.m_objSprites.m_sprPointer->LocationX, 0);
    EXPECT_FALSE(f.m_objSprites.m_sprGameOver->Active);
    // A new paddle object, not the old one reset in place.
    EXPECT_NE(f.m_session.Paddles().Sprites[2].get(), oldPaddle);
    EXPECT_EQ(f.m_objBackgrounds.m_colStars.Count(), 10u);
    // Textures are kept, not loaded again.
    EXPECT_EQ(f.m_objSprites.m_sprPointer->Texture(), TextureOf(11));
}

// The whole start-up on a headless device: the loading screen draws its steps with a growing bar,
// then the game is at the main menu.
TEST_F(AssetLoadingTest, StartUpDrawsTheLoadingStepsThenShowsTheMainMenu) {
    ASSERT_TRUE(testing::WriteStandInImages(dir.path));
    // The factory hands this object to a unique_ptr, which owns and deletes it; the test keeps
    // only the raw pointer.
    auto* fake = new testing::FakeRenderSystem();
    // A single display mode is offered: 640 × 480 at 60 Hz.
    fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
    fake->recordDevices = true;
    g_fnCreateRenderSystem = [fake] { return std::unique_ptr<RenderSystem>(fake); };
    // Both globals are restored at the end; full screen here is what makes the mouse device be
    // taken.
    const bool oldWindowed = g_blnWindowed;
    g_blnWindowed = false;

    HeadlessMouse mouse;
    // Installed before StartUp, so start-up takes the headless mouse instead of a real one.
    g.form->m_fnMouseDevice = mouse.Factory();
    g.StartUp();
    ASSERT_NE(g_objDevice, nullptr);
    EXPECT_TRUE(mouse.Held());  // full screen: the mouse device is taken at the end of loading
    EXPECT_EQ(g.form->m_platform.device, g_objDevice);
    EXPECT_EQ(g.form->m_intGameState, MainMenu);
    EXPECT_FALSE(g.form->m_blnLoading);
    EXPECT_EQ(g.form->m_surfSplash, nullptr);  // let go once the loading steps are over

    // One frame per step from 0 to 71, each drawing the bar at (406, 363), 11 high, step / 71 of 211 wide.
    EXPECT_EQ(g_objDevice->FramesPresented(), 72u);
    std::vector<const DrawRecord*> bars;
    for (const DrawRecord& r : g_objDevice->Records())
        if (r.texture == "Progress.png") bars.push_back(&r);
    // Each presented frame draws the bar once.
    ASSERT_EQ(bars.size(), 72u);
    // (Step 0 has width 0: the bar keeps the vertices it had, so nothing shows.)
    for (size_t step = 1; step < bars.size(); ++step) {
        // v[1] is the top left at (406, 363), v[0] lies 11 lower at 374, and v[2] is on the right
        // edge.
        const ScreenVertex* v = bars[step]->vertices;
        EXPECT_FLOAT_EQ(v[1].x, 406);
        EXPECT_FLOAT_EQ(v[1].y, 363);
        EXPECT_FLOAT_EQ(v[0].y, 374);
        // The width grows linearly: step 1 gives about 2.972, step 71 the full 211.
        EXPECT_NEAR(v[2].x - v[1].x, step / 71.0 * 211, 1e-3);
    }

    // Drops the form and the device, then puts back the factory and the windowed flag, so later
    // tests get the real render system and the earlier setting.
    g.form.reset();
    ReleaseRenderDevice();
    g_fnCreateRenderSystem = nullptr;
    g_blnWindowed = oldWindowed;
}

}  // namespace
}  // namespace quelbrin
