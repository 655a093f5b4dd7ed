// What the start-up leaves in the debug log and on screen: the settings file it set aside, the order of
// its steps, and the log's link to the graphics device.
#include <gtest/gtest.h>

#include "persistence/settings_store.h"
#include "presentation/device_errors.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "presentation/textures.h"
#include "support/fake_render_system.h"
#include "support/headless_game.h"
#include "support/log_capture.h"
#include "support/stand_in_images.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(StartUp, ADamagedSettingsFileIsLoggedAndShownOnceAndTheLogKnowsTheDevice) {
    test::TempDir data;
    const std::string oldDataFile = g_objDataFile.FileName();
    test::WriteBytes(data.File(kDataFileName), test::Hex("0C 20 00 00 05 00 00 00 02 00"));  // cut short
    ASSERT_EQ(g_objDataFile.Init(data.File(kDataFileName)), cDataFileManager::LoadResult::Damaged);

    test::LogCapture log;  // switched on after the store was opened, as the game does
    testing::HeadlessGame g;
    testing::TempDir folder;
    ASSERT_TRUE(testing::WriteStandInImages(folder.path));
    g.system.SetProgramFolder(folder.path);
    auto* fake = new testing::FakeRenderSystem();
    fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
    g_fnCreateRenderSystem = [fake] { return std::unique_ptr<RenderSystem>(fake); };
    const bool oldWindowed = g_blnWindowed;
    g_blnWindowed = true;
    g.form->scroll_.m_lngHighScoresTop = 0;
    g.form->m_objScorePanel.m_intZoomSize = 3;
    g.StartUp();
    ASSERT_NE(g_objDevice, nullptr);

    const std::string text = log.Contents();
    EXPECT_NE(text.find("In InitApp\r\n" + g_objDataFile.SetAsideLine() + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("moved to " + data.File(kDataFileName) + ".bad"), std::string::npos) << text;
    EXPECT_EQ(Occurrences(text, "In InitGeometry"), 1u) << text;  // from InitApp only, not from the form's making
    // The sliding texts and the zoom start where they should.
    EXPECT_EQ(g.form->scroll_.m_lngHighScoresTop, -403);
    EXPECT_EQ(g.form->scroll_.m_lngInstructionsTop, 420);
    EXPECT_EQ(g.form->m_objScorePanel.m_intZoomSize, 16);
    // A device error gets its name on a line of its own.
    DebugLog().WriteError("form.ResetDevice", kDeviceErrInvalidCall, "Reset failed", 2);
    EXPECT_NE(log.Contents().find("Reset failed at Line 2\r\nDXErr = D3DERR_INVALIDCALL\r\n"), std::string::npos)
        << log.Contents();

    // The player is told once, in the scene.
    int boxes = 0;
    std::string shown;
    g.system.OnPump = [&](HeadlessSystem&) {
        if (g.form->messageBox_.IsOpen() && g.form->messageBox_.Answer() == 0) {
            ++boxes;
            shown = g.form->messageBox_.Text();
            g.form->messageBox_.Give(kMsgOk);
        }
    };
    g.form->BeginMainLoop();
    g.form->NoticeSetAsideSettings();
    g.form->NoticeSetAsideSettings();
    g.SettleBoxes();
    EXPECT_EQ(boxes, 1);
    EXPECT_NE(shown.find("Quelbrin.Dat.bad"), std::string::npos) << shown;
    g.system.OnPump = nullptr;

    g.form.reset();
    ReleaseRenderDevice();
    ReleaseTextures();
    g_fnCreateRenderSystem = nullptr;
    g_blnWindowed = oldWindowed;
    g_objDataFile.Open(oldDataFile);
}

}  // namespace
}  // namespace quelbrin
