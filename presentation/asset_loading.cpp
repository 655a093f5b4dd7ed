// Loading while the loading screen runs: one asset per step, 71 steps, so the progress bar and the
// intro music stay alive. Also the rebuild of every sprite after the device is reset.
#include "audio_input/music_player.h"
#include "audio_input/sound_effects.h"
#include "level_data/level_file.h"
#include "level_data/variant.h"
#include "persistence/debug_log.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "presentation/graphics_globals.h"
#include "presentation/render_device.h"
#include "presentation/textures.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

// The texture slot a loading step loads (0 for the steps that load no texture).
int TextureSlotOfStep(int32_t step) {
    // Each table holds the slots of consecutive steps and is indexed by the step minus the first
    // step of its range. Steps 7 and 12, and every step from 45 on, map to 0.
    static const int kSteps3to6[] = {28, 5, 9, 10};
    static const int kSteps8to11[] = {11, 12, 13, 24};
    static const int kSteps13to25[] = {16, 17, 6, 7, 1, 19, 20, 23, 33, 31, 32, 34, 35};
    static const int kSteps26to41[] = {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53, 54, 55};
    static const int kSteps42to44[] = {4, 29, 30};
    if (step == 1) return 18;
    if (step == 2) return 2;
    if (step >= 3 && step <= 6) return kSteps3to6[step - 3];
    if (step >= 8 && step <= 11) return kSteps8to11[step - 8];
    if (step >= 13 && step <= 25) return kSteps13to25[step - 13];
    if (step >= 26 && step <= 41) return kSteps26to41[step - 26];
    if (step >= 42 && step <= 44) return kSteps42to44[step - 42];
    return 0;
}

}  // namespace

// Exposes the same mapping that the texture steps below use.
int32_t LoadingStepTextureSlot(int32_t step) { return TextureSlotOfStep(step); }

// Runs one loading step. Steps with their own case come first, then 53 to 65 load sound effects,
// 66 to 70 store music paths, and any other step loads its texture slot if it has one. Every error
// is logged and swallowed, so one missing asset does not stop the loading screen.
void frmMain::LoadDeviceObjects(int32_t step) {
    try {
        const std::string folder = GameFolder();
        switch (step) {
            case 1:
                // The width table is built even when the font picture is missing.
                try {
                    LoadTexture(18, folder);
                } catch (const GameError&) {
                    InitFont();
                    // The error is rethrown after the font is set up so that the outer catch logs
                    // the missing picture.
                    throw;
                }
                InitFont();
                return;
            case 2:
                InitLevelFile();
                LoadTexture(2, folder);
                return;
            case 47:
                InitBackGround(m_intBackground);
                return;
            case 48:
                CreateLockMarkSprite();
                CreateAttractorSprite();
                CreateMenuSprites();
                CreateCheckSprite();
                CreateCityRow(0);
                return;
            case 49:
                CreateClassicBomberSprite();
                CreatePaddleSprites();
                CreateDigitSprite();
                CreateZoomDigitSprite();
                return;
            case 50:
                CreateGetReadySprite();
                CreateGameOverSprite();
                CreatePointerSprite();
                return;
            case 51:
                CreateAttractorSprite();
                CreateBackgroundScenery();
                return;
            case 52:
                InitSounds();
                return;
            case 71:
                LoadMusicFiles();
                // This is set only when LoadMusicFiles returns normally. The catches below set it
                // on failure as well.
                m_blnLoadDone = true;
                return;
            default:
                break;
        }
        if (step >= 53 && step <= 65) {
            // These steps need the sound object made at step 52, and without it they do nothing.
            LoadSoundEffectOfStep(step);
            return;
        }
        if (step >= 66 && step <= 70) {
            // Step 66 stores track 1 and step 70 stores track 5.
            StoreMusicTrackPath(static_cast<int16_t>(step - 65));
            return;
        }
        // Slot 0 means the step loads nothing, which covers steps 7, 12, 45 and 46.
        if (const int slot = TextureSlotOfStep(step)) LoadTexture(slot, folder);
    } catch (const GameError& e) {
        DebugLog().WriteError("LoadDeviceObjects", e.Number(), e.Description());
        // The last step still ends the loading.
        if (step == 71) m_blnLoadDone = true;
    } catch (const std::exception& e) {
        // Errors that are not GameError are logged with number 0.
        DebugLog().WriteError("LoadDeviceObjects", 0, e.what());
        if (step == 71) m_blnLoadDone = true;
    }
}

std::string frmMain::GameFolder() const {
    // Without a system object the folder falls back to the current directory.
    return m_platform.system ? m_platform.system->ProgramFolder() : std::string(".");
}

void frmMain::InitLevelFile() { quelbrin::InitLevelFile(GameFolder(), g_objLevelFile); }

void frmMain::SaveWindowedSetting(bool windowed) {
    settings::Save(g_objDataFile, settings::kWindowed, windowed ? kTrue : kFalse);
}

void frmMain::InitSounds() {
    // Each call makes a new sound object and drops any earlier one.
    m_objDS = std::make_unique<clsDirectSound8>();
    quelbrin::InitSounds(*m_objDS, static_cast<WindowHandle>(m_platform.window));
}

void frmMain::LoadSoundEffectOfStep(int32_t step) {
    const int16_t slot = SoundSlotOfLoadingStep(step);
    // Steps that map to no sound slot are skipped quietly, as are all steps when the sound object
    // is missing.
    if (slot == 0 || !m_objDS) return;
    LoadSoundEffect(*m_objDS, slot, GameFolder());
}

void frmMain::StoreMusicTrackPath(int16_t track) {
    // Tracks outside 1..kMusicTrackCount are ignored.
    if (track < 1 || track > kMusicTrackCount) return;
    g_astrMusicFiles[static_cast<size_t>(track)] = MusicFilePath(GameFolder(), track);
}

void frmMain::LoadMusicFiles() {
    // Reuses the player that LoadSplashMusic made and creates one only when none exists.
    if (!g_objMP3Player) g_objMP3Player = std::make_unique<clsDSMP32>();
    g_objMP3Player->LoadFiles();
}

void frmMain::LoadSplashMusic() {
    // The intro loop plays while everything else loads.
    g_objMP3Player = std::make_unique<clsDSMP32>();
    g_astrMusicFiles[kTrackIntro] = MusicFilePath(GameFolder(), kTrackIntro);
    g_objMP3Player->LoadSplashFile();
    g_objMP3Player->PlaySound(kTrackIntro);
    // The stored volume text is parsed and rounded to the nearest integer.
    int32_t volume = NearestInt(Val(settings::Get(g_objDataFile, settings::kVolMusic)));
    g_objMP3Player->SetVolume(volume);
}

void frmMain::CreateBackgroundScenery() {
    // Backgrounds 1 to 3 each have their own scenery, and any other number gets none.
    switch (m_intBackground) {
        case 1:
            CreateStars();
            CreateAsteroids();
            break;
        case 2:
            CreateBubbles();
            CreateSharks();
            break;
        case 3:
            CreateJunk();
            break;
        default:
            break;
    }
}

// Remakes in one call what steps 48 to 51 make, plus the font. Only GameError is caught, so the
// first failing sprite skips the rest of the list but is logged.
void frmMain::InitSprites() {
    try {
        DebugLog().WriteToLog("In InitSprites");
        CreateLockMarkSprite();
        CreateAttractorSprite();
        CreateMenuSprites();
        CreateCheckSprite();
        CreateCityRow(0);
        CreateClassicBomberSprite();
        CreatePaddleSprites();
        CreateDigitSprite();
        CreateZoomDigitSprite();
        CreateGetReadySprite();
        CreateGameOverSprite();
        CreatePointerSprite();
        InitFont();
        CreateAttractorSprite();
        CreateBackgroundScenery();
    } catch (const GameError& e) {
        DebugLog().WriteError("InitSprites", e.Number(), e.Description());
    }
}

void frmMain::InitSplashScreenSurface() {
    try {
        GraphicsDevice* device = m_platform.device;
        if (!device) throw GameError(kErrObjectMissing, "InitSplashScreenSurface", "Object variable or With block variable not set");
        // Without the Direct3D object the display format reads as 0.
        m_lngDisplayFormat = g_objD3D ? g_objD3D->AdapterDisplayMode(g_lngAdapter).Format : 0;
        const std::string folder = GameFolder();
        const std::string splash = ImagePath(folder, "SplashScreen.jpg");
        // The picture is checked before loading and again for a null result. Either failure is
        // only logged, so m_surfSplash may stay empty.
        if (!PictureCanBeLoaded(splash))
            throw PictureLoadError("InitSplashScreenSurface", splash, "SplashScreen.jpg");
        m_surfSplash = device->LoadSurfaceFromFile(splash);
        if (!m_surfSplash)
            throw PictureLoadError("InitSplashScreenSurface", splash, "SplashScreen.jpg");
    } catch (const GameError& e) {
        DebugLog().WriteError("InitSplashScreenSurface", e.Number(), e.Description());
    }
}

void frmMain::InitSplashScreen() {
    try {
        // The rectangle is set before the device check, so it holds even when the font cannot be
        // made.
        m_rcFrameRate = TextRect{1, 10, 640, 480};
        GraphicsDevice* device = m_platform.device;
        if (!device) throw GameError(kErrObjectMissing, "InitSplashScreen", "Object variable or With block variable not set");
        m_fntFrameRate = device->CreateTextFont("Verdana", 8, true);
        // A null font is logged as a missing file.
        if (!m_fntFrameRate) throw GameError(kErrFileNotFound, "InitSplashScreen", "Font not found");
    } catch (const GameError& e) {
        DebugLog().WriteError("InitSplashScreen", e.Number(), e.Description());
    }
}

}  // namespace quelbrin
