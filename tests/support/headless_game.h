#pragma once
// A whole game on the headless platform: manual clock, scripted input, software drawing into memory.
#include <memory>
#include <string>

#include "platform/headless_system.h"
#include "platform/sdl_graphics_device.h"
#include "presentation/graphics_globals.h"
#include "shell/frm_main.h"

namespace quelbrin::testing {

struct HeadlessGame {
    HeadlessGame();
    ~HeadlessGame();
    HeadlessSystem system;
    std::unique_ptr<SdlGraphicsDevice> device;
    std::unique_ptr<frmMain> form;

    // Runs loop passes until n frames have been drawn (the clock jumps to each due time).
    void RunFrames(int n);
    // The start-up up to the main menu: InitApp, then every loading step.
    void StartUp();
    // Steps main passes while a message box is open (their input answers it), at most `passes`.
    void SettleBoxes(int passes = 200);
    // Opens a message box and steps main passes until it is answered (by the input those passes take);
    // the answer, or 0 when none came within the passes.
    int16_t Ask(const std::string& text, int16_t buttons, int16_t defaultButton = 0, int passes = 200);
    // A texture from a picture of the test data folder (or of the generated game data when absent there).
    TextureRef LoadTexture(const std::string& file, bool withKey = true, uint32_t key = 0xFF000000);
};

// An untextured sprite on a sheet of two frames per row, placed and sized as given.
std::unique_ptr<cSprite> MakeSheetSprite(float x = 0, float y = 0, float w = 0, float h = 0);

// A folder for a test's files, removed afterwards.
struct TempDir {
    TempDir();
    ~TempDir();
    std::string path;
    std::string File(const std::string& name) const { return path + "/" + name; }
};

// Writes a small RGBA picture as PNG (pixels row by row, 0xAARRGGBB).
bool WritePng(const std::string& path, int w, int h, const uint32_t* argb);

}  // namespace quelbrin::testing
