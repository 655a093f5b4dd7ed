/*
 * Tests of the render device module run against a fake render system: the fixture installs a
 * factory that hands the module a FakeRenderSystem, points the debug log at a temporary file and
 * restores the globals afterwards. Each test sets the fake's modes or failure flags, calls
 * D3DUtil_Init or a reset function, and then checks three things: the creations and resets the
 * fake recorded, the globals the module filled in (mode indices, device type, adapters, caps) and
 * the exact log lines. The last test instead drives SdlRenderSystem against real SDL video.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "persistence/debug_log.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "platform/sdl_render_system.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "core/game_globals.h"
#include "support/fake_render_system.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

using testing::FakeRenderSystem;
using testing::FakeWindow;

// Sets up a fake render system, logs into a temporary file and cleans the module up afterwards.
class RenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        NewFake();
        // Release hands ownership to the module, so pending is empty after the first device
        // creation and fake stays only a non-owning pointer; a second creation needs NewFake
        // first.
        g_fnCreateRenderSystem = [this] { return std::unique_ptr<RenderSystem>(pending.release()); };
        // The old values are kept so TearDown can put them back; logging is forced on because
        // several tests assert on log lines.
        oldLogging = g_blnLogging;
        oldPath = DebugLog().FilePath();
        g_blnLogging = true;
        DebugLog().SetFilePath(dir.File("DebugLog.txt"));
        oldWindowed = g_blnWindowed;
    }
    void TearDown() override {
        // The device is released before the factory hook is cleared and the globals restored, so
        // no device outlives the test.
        ReleaseRenderDevice();
        g_fnCreateRenderSystem = nullptr;
        g_blnLogging = oldLogging;
        DebugLog().SetFilePath(oldPath);
        g_blnWindowed = oldWindowed;
    }
    // A fresh render system for the next device creation.
    void NewFake() {
        pending = std::make_unique<FakeRenderSystem>();
        fake = pending.get();
    }
    std::vector<std::string> LogLines() {
        std::ifstream in(dir.File("DebugLog.txt"), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<std::string> lines;
        std::string text = ss.str(), line;
        // Splits only on CRLF and drops any trailing text without one: "a\r\nb\r\nc" gives just a
        // and b.
        for (size_t p; (p = text.find("\r\n")) != std::string::npos; text.erase(0, p + 2)) lines.push_back(text.substr(0, p));
        return lines;
    }
    bool Logged(const std::string& line) {
        auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    testing::TempDir dir;
    std::unique_ptr<FakeRenderSystem> pending;  // until the module asks for it
    FakeRenderSystem* fake = nullptr;
    FakeWindow window;
    bool oldLogging = false, oldWindowed = false;
    std::string oldPath;
};

TEST_F(RenderDeviceTest, FullScreenPrefersThe32BitModeAndReportsTheAdapter) {
    // The desktop figures in the report below (format 22, 1024 x 768, 60 Hz) are the fake's own,
    // not taken from this list.
    fake->modes = {{800, 600, 60, kFormatX8R8G8B8},
                   {640, 480, 60, kFormatR5G6B5},
                   {640, 480, 60, kFormatX8R8G8B8},
                   {320, 240, 60, kFormatX8R8G8B8},
                   {640, 480, 75, kFormatX8R8G8B8}};  // same size and format again: listed once
    g_blnWindowed = false;
    ASSERT_TRUE(D3DUtil_Init(&window, 0, kDeviceTypeHardware, nullptr));

    // The 640 x 480 modes are numbered from 1 in list order: the R5G6B5 entry is 1 and the
    // X8R8G8B8 entry is 2, and the 75 Hz repeat adds no third index.
    EXPECT_EQ(g_lngMode32, 2);
    EXPECT_EQ(g_lngMode16, 1);
    ASSERT_EQ(fake->creations.size(), 1u);
    const auto& c = fake->creations[0];
    EXPECT_EQ(c.type, kDeviceTypeHardware);
    EXPECT_EQ(c.behavior, kBehaviorSoftwareVertexProcessing);
    EXPECT_FALSE(c.params.Windowed);
    EXPECT_EQ(c.params.BackBufferWidth, 640);
    EXPECT_EQ(c.params.BackBufferHeight, 480);
    EXPECT_EQ(c.params.BackBufferFormat, kFormatX8R8G8B8);
    EXPECT_EQ(c.params.AutoDepthStencilFormat, kFormatDepth16);
    EXPECT_EQ(c.params.SwapEffect, kSwapEffectFlip);
    EXPECT_NE(g_objDevice, nullptr);
    EXPECT_EQ(g_Caps.TextureCaps & kTextureCapsAlpha, kTextureCapsAlpha);

    // The log must begin with exactly these lines, including the blank " " separator and the
    // misspelt "Sucessfully"; anything after them is not checked.
    const std::vector<std::string> report = {
        "In D3DUtil_Init", "Building Adapter List", "DEVICE CAPABILITIES ===================", "Desktop Mode:",
        "  Format = 22", "  Width = 1024", "  Height = 768", "  Refresh = 60", " ", "640 X 480 Modes:",
        "  ModeIndex= 1", "  Format = 23", "  Vertex Behaviour = 0", "  ModeIndex= 2", "  Format = 22",
        "  Vertex Behaviour = 0", "=======================================", "In InitFullScreen", "Format = 22",
        "Sucessfully create device!", "In SetRenderStates"};
    auto lines = LogLines();
    ASSERT_GE(lines.size(), report.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(report.size())), report);

    // The fixed render states: blending by source alpha over inverse source alpha, no lighting.
    EXPECT_EQ(g_objDevice->GetRenderState(19), 5u);
    EXPECT_EQ(g_objDevice->GetRenderState(20), 6u);
    EXPECT_EQ(g_objDevice->GetRenderState(137), 0u);
    EXPECT_EQ(g_objDevice->VertexShader(), kScreenVertexFormat);
}

TEST_F(RenderDeviceTest, FailingHardwareFallsBackToTheSoftwareRenderer) {
    // Only the hardware creation fails, so the module has to retry with the reference type and
    // mark adapter 0 as reference.
    fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
    fake->hardwareFails = true;
    g_blnWindowed = false;
    ASSERT_TRUE(D3DUtil_Init(&window, 0, kDeviceTypeHardware, nullptr));
    EXPECT_TRUE(Logged("No hardware support found. Switching to reference rasterizer."));
    EXPECT_TRUE(Logged("Sucessfully create device! (REF)"));
    EXPECT_EQ(g_lngDeviceType, kDeviceTypeReference);
    EXPECT_TRUE(g_aAdapters[0].Reference);

    // In a window the same fallback has its own lines.
    g_blnWindowed = true;
    // The first init used up the pending fake, so a new one is supplied before the windowed
    // attempt.
    ReleaseRenderDevice();
    NewFake();
    fake->hardwareFails = true;
    ASSERT_TRUE(D3DUtil_Init(&window, 0, kDeviceTypeHardware, nullptr));
    EXPECT_TRUE(Logged("Sucessfully created device! (REF)"));
    EXPECT_EQ(fake->creations.back().type, kDeviceTypeReference);
    EXPECT_TRUE(fake->creations.back().params.Windowed);
    EXPECT_EQ(fake->creations.back().params.BackBufferFormat, kFormatX8R8G8B8);
}

TEST_F(RenderDeviceTest, NoDeviceInAWindowSwitchesToFullScreen) {
    testing::HeadlessGame g;
    fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
    fake->windowedFails = true;
    g_blnWindowed = true;
    // Stored as true first, so the "False" read back afterwards can only come from the fallback.
    settings::Save(g_objDataFile, settings::kWindowed, kTrue);
    ASSERT_TRUE(D3DUtil_Init(&window, 0, kDeviceTypeHardware, g.form.get()));
    EXPECT_FALSE(g_blnWindowed);
    // The preference is stored back, so the next start goes full screen at once.
    EXPECT_EQ(settings::Get(g_objDataFile, settings::kWindowed), "False");
    // Removed again because g_objDataFile is shared with other tests.
    g_objDataFile.DeleteSetting(std::string(settings::kWindowed.Section), std::string(settings::kWindowed.Key));
    EXPECT_TRUE(Logged("Could not initialize Windowed in any mode"));
    ASSERT_FALSE(fake->creations.empty());
    EXPECT_FALSE(fake->creations.back().params.Windowed);
    EXPECT_TRUE(fake->creations.back().made);
    // With the form given, the windowed attempt asked for hardware vertex processing.
    EXPECT_EQ(fake->creations.front().behavior, kBehaviorHardwareVertexProcessing);
    g.form.reset();
}

TEST_F(RenderDeviceTest, WithoutA640By480ModeFullScreenIsRefused) {
    fake->modes = {{800, 600, 60, kFormatX8R8G8B8}};
    g_blnWindowed = false;
    // With no 640 x 480 mode neither the 16-bit nor the 32-bit index is found, so init fails
    // before any device creation is attempted.
    EXPECT_FALSE(D3DUtil_Init(&window, 0, kDeviceTypeHardware, nullptr));
    EXPECT_TRUE(Logged("There was no valid 16 or 32 Bit Mode Index"));
    EXPECT_TRUE(fake->creations.empty());
}

TEST_F(RenderDeviceTest, SwitchingBetweenWindowAndFullScreenKeepsTheWindowPlace) {
    fake->modes = {{640, 480, 60, kFormatX8R8G8B8}};
    g_blnWindowed = true;
    ASSERT_TRUE(D3DUtil_Init(&window, 0, kDeviceTypeHardware, nullptr));
    // The windowed place is recorded so it can be compared after the round trip through full
    // screen.
    const ScreenRect before = window.outer;

    ASSERT_TRUE(ResetFullScreen());
    EXPECT_FALSE(fake->resets.back().Windowed);
    EXPECT_EQ(fake->resets.back().BackBufferWidth, 640);
    // Full screen saves a 640 x 480 client size, which is the size the windowed reset later
    // restores.
    EXPECT_EQ(g_lngSavedClientWidth, 640);
    EXPECT_EQ(g_lngSavedClientHeight, 480);

    // The window is moved to cover the fake desktop, so the test can only pass if ResetWindowed
    // moves it back to the place it had before.
    window.outer = ScreenRect{0, 0, 1024, 768};
    ASSERT_TRUE(ResetWindowed());
    EXPECT_TRUE(fake->resets.back().Windowed);
    EXPECT_EQ(fake->resets.back().BackBufferFormat, kFormatX8R8G8B8);
    EXPECT_EQ(window.outer.left, before.left);
    EXPECT_EQ(window.outer.bottom, before.bottom);
    EXPECT_FALSE(window.topmost);
}

TEST_F(RenderDeviceTest, ResizeMakesTheClientArea640By480AndCentresTheWindow) {
    window.outer = ScreenRect{10, 10, 10 + 500, 10 + 400};
    g_hWndFocus = &window;
    // Worked numbers: the 500-wide outer rectangle logs a client width of 494, so the border adds
    // 6 and the new outer width is 640 + 6 = 646; the height becomes 505. Centred on the fake's
    // 1024 x 768 desktop, that gives left = (1024 − 646) / 2 = 189 and top = (768 − 505) / 2 =
    // 131.
    ResizeWindowedForm();
    const ScreenRect client = window.ClientRect();
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    EXPECT_EQ(window.outer.left, (1024 - 646) / 2);
    EXPECT_EQ(window.outer.top, (768 - 505) / 2);
    EXPECT_TRUE(Logged("lngClientWidth = 494"));
    EXPECT_TRUE(Logged("frmmain.width = 646"));
    EXPECT_TRUE(Logged("frmmain.height = 505"));
}

// The SDL render system offers 640 x 480 in the desktop format even on a display without that mode,
// since full screen shows the scene scaled on the desktop's own mode.
TEST(SdlRenderSystem, AlwaysOffersA640By480ModeInTheDesktopFormat) {
    // Needs a real SDL video driver; the subsystem is shut down again at the end of the test.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlRenderSystem system(nullptr);
    ASSERT_GE(system.AdapterCount(), 1);
    const AdapterMode desktop = system.AdapterDisplayMode(0);
    ASSERT_NE(desktop.Format, 0);
    bool found = false;
    for (int32_t i = 0; i < system.AdapterModeCount(0); ++i) {
        const AdapterMode m = system.EnumAdapterMode(0, i);
        // Only width, height and format are compared; the refresh rate of the offered mode does
        // not matter.
        found = found || (m.Width == 640 && m.Height == 480 && m.Format == desktop.Format);
    }
    EXPECT_TRUE(found);
    // Windowed hardware rendering has to accept the desktop format as both the display format and
    // the back-buffer format.
    EXPECT_TRUE(system.CheckDeviceType(0, kDeviceTypeHardware, desktop.Format, desktop.Format, true));
    EXPECT_EQ(system.GetDeviceCaps(0, kDeviceTypeReference).TextureCaps & kTextureCapsAlpha, kTextureCapsAlpha);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quelbrin
