/*
 * Builds and tears down a whole game on the headless platform and steps its main loop for tests.
 * The constructor makes a headless SDL device, points the global g_objDevice at it and builds the
 * form over the scripted system. The helpers then run passes until frames are presented, loading
 * ends or a message box is answered. Small helpers follow: a temporary folder, an untextured
 * sprite and a PNG writer.
 */
#include "support/headless_game.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <cstring>
#include <random>

#include "audio_input/music_player.h"
#include "audio_input/sound_effects.h"

namespace quelbrin::testing {

HeadlessGame::HeadlessGame() {
    device = SdlGraphicsDevice::CreateHeadless();
    g_objDevice = device.get();
    form = std::make_unique<frmMain>(PlatformServices{&system, device.get(), nullptr});
}

HeadlessGame::~HeadlessGame() {
    // The form is reset first, before the sound globals below are released.
    form.reset();
    // The music player and the sound effects the game's loading made outlive the form, as in the game
    // until its unload: let them go with the game, so the sound output they hold is not held into the
    // tests that follow.
    g_objMP3Player.reset();
    ReleaseSounds();
    // Cleared only while it still holds this game's device, so a newer HeadlessGame that set the
    // global keeps it.
    if (g_objDevice == device.get()) g_objDevice = nullptr;
}

void HeadlessGame::RunFrames(int n) {
    const uint64_t target = device->FramesPresented() + static_cast<uint64_t>(n);
    int guard = 0;
    // The guard allows at most 1000 passes per frame wanted, so passes that never present cannot
    // spin forever; for n = 3 that is 3000 passes. With n = 0 the target is already met and
    // nothing runs.
    while (device->FramesPresented() < target && guard++ < n * 1000) {
        if (!form->MainLoopPass()) break;
        form->IdleUntilNextFrame();
    }
}

void HeadlessGame::StartUp() {
    form->InitApp();
    // Each call does one loading step, and the call after the last step returns false.
    while (form->LoadingStep()) {
    }
}

void HeadlessGame::SettleBoxes(int passes) {
    // Stops as soon as no box is open. A pass that ends the loop stops stepping only when the box
    // has also closed; otherwise stepping goes on up to the limit.
    for (int pass = 0; pass < passes && form->messageBox_.IsOpen(); ++pass)
        if (!form->MainLoopPass() && !form->messageBox_.IsOpen()) break;
}

int16_t HeadlessGame::Ask(const std::string& text, int16_t buttons, int16_t defaultButton, int passes) {
    int16_t answer = 0;
    bool answered = false;
    form->ShowMessageBox(text, buttons, defaultButton, [&](int16_t a) {
        answer = a;
        answered = true;
    });
    // The callback sets answered, which ends the stepping in the pass where the box's continuation
    // ran.
    for (int pass = 0; pass < passes && !answered; ++pass) form->MainLoopPass();
    // Unanswered: the box goes without its continuation (which points into this call).
    if (!answered && form->messageBox_.IsOpen()) form->messageBox_ = MessageBoxOverlay();
    return answer;
}

TextureRef HeadlessGame::LoadTexture(const std::string& file, bool withKey, uint32_t key) {
    return device->CreateTextureFromFile(file, withKey, key);
}

std::unique_ptr<cSprite> MakeSheetSprite(float x, float y, float w, float h) {
    auto s = std::make_unique<cSprite>();
    s->Init(nullptr);
    s->FramesPerRow = 2;
    s->AnimDimensions = 0.5f;
    s->LocationX = x;
    s->LocationY = y;
    s->Width = w;
    s->Height = h;
    return s;
}

TempDir::TempDir() {
    std::random_device rd;
    // The folder name carries a random_device number, so separate tests are unlikely to share it.
    // create_directories throws if the folder cannot be made.
    path = (std::filesystem::temp_directory_path() / ("quelbrin-test-" + std::to_string(rd()))).string();
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a missing or locked folder from throwing out of the
    // destructor.
    std::filesystem::remove_all(path, ec);
}

bool WritePng(const std::string& path, int w, int h, const uint32_t* argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, argb + y * w, static_cast<size_t>(w) * 4);
    // IMG_SavePNG returns 0 on success, and the surface is freed in either case.
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace quelbrin::testing
