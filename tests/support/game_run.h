#pragma once
// The whole game on the real frame loop with scripted pointer and keys: everything loaded from the
// built game folder, at the main menu, with a fresh settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/headless_audio_device.h"
#include "presentation/textures.h"
#include "support/menu_fixture.h"
#include "shell/screens/options_screen.h"

namespace quelbrin::testing {

// One run of the game, at the main menu.
struct GameRun {
    HeadlessGame g;
    frmMain& f = *g.form;
    ScreenDriver driver{g};

    GameRun() {
        g.system.SetProgramFolder(QUELBRIN_GAME_DIR);
        g_intMode = static_cast<int16_t>(Val(settings::Get(g_objDataFile, settings::kMode)));
        for (int32_t step = 1; step <= 71; ++step) f.LoadDeviceObjects(step);
        f.screens_.BuildRegions();
        f.screens_.As<OptionsScreen>(Options).InitVolumeSliders();
        f.BeginMainLoop();
        f.SetGameState(MainMenu);
    }
    ~GameRun() {
        g.form.reset();
        ReleaseTextures();
    }
    // Runs the loop until the condition holds (false when it never did within the frames, or the
    // loop ended first).
    bool RunUntil(const std::function<bool()>& done, int frames = 300) {
        const uint64_t last = g.device->FramesPresented() + static_cast<uint64_t>(frames);
        while (!done()) {
            if (g.device->FramesPresented() >= last || !f.MainLoopPass()) return done();
            f.IdleUntilNextFrame();
        }
        return true;
    }
    void Frames(int n) {
        const uint64_t last = g.device->FramesPresented() + static_cast<uint64_t>(n);
        RunUntil([&] { return g.device->FramesPresented() >= last; }, n + 1);
    }
    // A click on a button, delivered by the message pump one event per pass.
    void Click(int screen, int region) {
        const Rect& r = f.RegionRect(screen, region);
        ClickAt(static_cast<float>(r.left + r.right) / 2, static_cast<float>(r.top + r.bottom) / 2);
    }
    void ClickAt(float x, float y) {
        g.system.MouseMove(x, y);
        g.system.Yield();
        g.system.MouseDown(x, y);
        g.system.Yield();
        g.system.MouseUp(x, y);
        g.system.Yield();
        RunUntil([&] { return !g.system.Pending(); });
        Frames(2);
    }
    void Type(const std::string& text) {
        for (char ch : text) g.system.KeyPress(ch);
        RunUntil([&] { return !g.system.Pending(); });
    }
    bool InState(int16_t state) {
        return RunUntil([&] { return f.m_intGameState == state; }, 30);
    }
};

// Tests that run the game: skipped where the build made no game data; effects and music go to a
// silent device.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string game = QUELBRIN_GAME_DIR;
        if (!std::filesystem::exists(game + "/Images/Fonts.PNG") || !std::filesystem::exists(game + "/Levels.dat"))
            GTEST_SKIP() << "no generated game data in this build";
        SetAudioDeviceFactory([](std::string&) -> std::shared_ptr<AudioDevice> {
            return std::make_shared<HeadlessAudioDevice>();
        });
        g_objDataFile.Open(dir.File("Quelbrin.Dat"));
        settings::Save(g_objDataFile, settings::kVolMusic, -1200);
        settings::Save(g_objDataFile, settings::kVolEffects, -2300);
        g_blnWindowed = true;
        g_strPlayerSection.clear();
    }
    void TearDown() override {
        SetAudioDeviceFactory(nullptr);
        g_strPlayerSection.clear();
        g_intMode = kModeModern;
        g_objDataFile.Open(dir.File("unused.Dat"));
    }
    TempDir dir;
};

}  // namespace quelbrin::testing
