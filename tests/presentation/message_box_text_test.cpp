// Every message the game shows in its message box, drawn with the game's own art: the text stays on
// the box's white panel. The longest message of each button set is kept as a reference picture (the
// documentation keeps copies).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/level_file_problem.h"
#include "core/random.h"
#include "persistence/settings_store.h"
#include "presentation/textures.h"
#include "support/headless_game.h"
#include "support/reference_picture.h"

namespace quelbrin {
namespace {

using test::reference_detail::At;
using test::reference_detail::LoadArgb;
using test::reference_detail::SurfacePtr;

struct Message {
    std::string text;
    int16_t buttons;
    std::string reference;  // the name of its reference picture, when it is the longest of its set
};

// The longest player name: eleven of the widest letter.
const std::string kWidestName(11, 'W');

// The notice of a settings file that could not be read, as the store words it, with the longest name
// the kept copy can have (the last number there is room for).
std::string SetAsideNotice(const testing::TempDir& dir) {
    const std::string file = dir.File("Quelbrin.Dat");
    for (int number = 0; number < kMaxSetAsideCopies - 1; ++number) std::ofstream(SetAsideName(file, number)) << "x";
    std::ofstream(file) << "not a settings file";
    cDataFileManager store;
    store.Init(file);
    return store.TakeSetAsideNotice();
}

std::vector<int16_t> AllLevels() {
    std::vector<int16_t> all;
    for (int16_t level = 1; level <= 53; ++level) all.push_back(level);
    return all;
}

std::vector<Message> GameMessages(const testing::TempDir& dir) {
    return {
        {"Please Select a Player.", kButtonsOk, ""},
        {"Please enter a name.", kButtonsOk, ""},
        {"There is already a player with this name.", kButtonsOk, ""},
        {"Please Select a starting level.", kButtonsOk, ""},
        {"You have not progressed far enough in the game to start at this level.", kButtonsOk, ""},
        {"Level 32767 is missing from the level file.", kButtonsOk, ""},
        {"Your video card will not support Quelbrin in 'Windowed' mode.", kButtonsOk, ""},
        {SetAsideNotice(dir), kButtonsOk, "message_longest_ok"},
        {"", kButtonsYesNo, ""},  // play again?
        {"Would you like to save the game in progress?", kButtonsYesNo, ""},
        {"Overwrite your current saved game?", kButtonsYesNo, ""},
        {"End current game?", kButtonsYesNo, ""},
        {"Are you sure you want to delete " + kWidestName + "?", kButtonsYesNo, ""},
        {"Are you sure you want to delete your saved game?", kButtonsYesNo, "message_longest_yes_no"},
        {"Resume Saved Game?", kButtonsYesNoCancel, "message_longest_yes_no_cancel"},
        {"Level 32767 could not be set up from Levels.dat, which may be damaged.", kButtonsOk, ""},
        {LevelFileProblem(false, AllLevels()), kButtonsOk, ""},
        {LevelFileProblem(true, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21}), kButtonsOk, ""},
        {LevelFileProblem(true, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51}),
         kButtonsOk, ""},
        {LevelFileProblem(false, {}), kButtonsOk, ""},
        {"Your progress could not be saved (is the disk full?). The game goes on without saving.", kButtonsOk, ""},
    };
}

class MessageBoxText : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(QUELBRIN_GAME_DIR) + "/Images/Fonts.PNG"))
            GTEST_SKIP() << "no generated game pictures in this build";
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        g_objDataFile.Open(dir.File("Quelbrin.Dat"));
        SeedRandom(7);
        g_blnWindowed = true;
        for (int32_t step = 1; step <= 51; ++step) f.LoadDeviceObjects(step);
        f.screens_.BuildRegions();
        f.InitBackGround(1);
        f.CreateBackgroundScenery();
        f.m_intBackground = 0;  // the picture without its moving scenery, the same in every frame
        f.BeginMainLoop();
        f.m_intGameState = Options;
        f.ScreenOf(Options).ZoomPhase() = 0;
        f.RenderScene();  // the first frame sets up what the later ones reuse
    }
    void TearDown() override {
        g.form.reset();
        ReleaseTextures();
        g_objDataFile.Open(dir.File("unused.Dat"));
    }
    // A picture of the box as it waits with this text.
    SurfacePtr Picture(const std::string& text, int16_t buttons, const std::string& name) {
        f.messageBox_.Open(text, buttons, {});
        f.RenderScene();
        f.messageBox_.Finish();
        const std::string path = std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(g.device->SaveScreenshot(path));
        return LoadArgb(path);
    }
    testing::TempDir dir;
    testing::HeadlessGame g;
    frmMain& f = *g.form;
};

// The panel is white shading to a light blue; the box around it is dark.
bool OnPanel(uint32_t argb) { return ((argb >> 16) & 0xFF) > 150 && ((argb >> 8) & 0xFF) > 150 && (argb & 0xFF) > 150; }

TEST_F(MessageBoxText, EveryMessageStaysOnTheWhitePanel) {
    int number = 0;
    testing::TempDir files;
    const std::vector<Message> messages = GameMessages(files);
    ASSERT_NE(messages[7].text.find(".bad.999 "), std::string::npos) << messages[7].text;
    for (const Message& m : messages) {
        SCOPED_TRACE(m.text);
        const std::string name = m.reference.empty() ? "message_" + std::to_string(++number) : m.reference;
        const SurfacePtr bare = Picture("", m.buttons, name + "_bare");
        const SurfacePtr shown = Picture(m.text, m.buttons, name);
        ASSERT_TRUE(bare && shown);
        // Every pixel the text changes was on the panel before it was drawn.
        int changed = 0, offPanel = 0;
        for (int y = 0; y < shown->h; ++y)
            for (int x = 0; x < shown->w; ++x) {
                const uint32_t before = At(bare.get(), x, y), after = At(shown.get(), x, y);
                if ((before & 0xFFFFFF) == (after & 0xFFFFFF)) continue;
                ++changed;
                if (!OnPanel(before)) {
                    if (offPanel++ < 5) ADD_FAILURE() << "text off the panel at (" << x << ", " << y << ")";
                }
            }
        EXPECT_EQ(offPanel, 0);
        EXPECT_EQ(changed > 0, !m.text.empty());
        if (!m.reference.empty()) {
            EXPECT_TRUE(test::MatchesReference(std::string(QUELBRIN_TEST_OUTPUT_DIR) + "/" + name + ".png", m.reference));
            // And as the player sees it, over the moving scenery, to be looked at.
            f.m_intBackground = 1;
            Picture(m.text, m.buttons, name + "_in_scene");
            f.m_intBackground = 0;
        }
    }
}

}  // namespace
}  // namespace quelbrin
