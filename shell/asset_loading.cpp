// Loading while the loading screen runs: one asset per step, 71 steps, so the progress bar and the
// intro music stay alive. Also the rebuild of every sprite after the device is reset.
#include <cstdio>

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
#include "core/file_reading.h"
#include "shell/frm_main.h"
#include "shell/level_file_problem.h"

namespace quelbrin {

// Runs one numbered step of the loading. Steps 1, 2 and 47 to 52 and 71 are spelled out; 53 to 65
// load sound effects, 66 to 70 store music paths, and every other step loads the texture slot
// LoadingStepTextureSlot gives, or nothing when that is 0. A failing step is logged and not
// rethrown, so the loading goes on with the next step and the asset of that step stays missing.
void frmMain::LoadDeviceObjects(int32_t step) {
    try {
        const std::string folder = GameFolder();
        switch (step) {
            case 1:
                // The width table is built even when the font picture is missing.
                try {
                    LoadTexture(18, folder);
                } catch (const GameError&) {
                    m_objText.InitFont();
                    // The error is thrown again so that the outer catch logs it.
                    throw;
                }
                m_objText.InitFont();
                return;
            case 2:
                // The level file is read in the same step as texture slot 2.
                InitLevelFile();
                LoadTexture(2, folder);
                return;
            case 47:
                InitBackGround(m_intBackground);
                return;
            case 48:
                m_objSprites.CreateLockMarkSprite();
                CreateAttractorSprite();
                m_objSprites.CreateMenuSprites();
                m_objSprites.CreateCheckSprite();
                // Style 0, the plain row.
                CreateCityRow(0);
                return;
            case 49:
                m_objSprites.CreateClassicBomberSprite();
                CreatePaddleSprites();
                m_objScorePanel.CreateDigitSprite();
                m_objScorePanel.CreateZoomDigitSprite();
                return;
            case 50:
                m_objSprites.CreateGetReadySprite();
                m_objSprites.CreateGameOverSprite();
                m_objSprites.CreatePointerSprite();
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
                m_blnLoadDone = true;
                return;
            default:
                break;
        }
        // Thirteen sound steps; SoundSlotOfLoadingStep maps each to a slot, and a step it maps to
        // 0 loads nothing.
        if (step >= 53 && step <= 65) {
            LoadSoundEffectOfStep(step);
            return;
        }
        if (step >= 66 && step <= 70) {
            // Step 66 stores track 1, and so on up to step 70, which stores track 5. Only the
            // paths are stored here; step 71 loads the files.
            StoreMusicTrackPath(static_cast<int16_t>(step - 65));
            return;
        }
        // For example, steps 3 to 46 end up here.
        if (const int slot = LoadingStepTextureSlot(step)) LoadTexture(slot, folder);
    } catch (const GameError& e) {
        DebugLog().WriteError("LoadDeviceObjects", e.Number(), e.Description());
        // The last step still ends the loading.
        if (step == 71) m_blnLoadDone = true;
    } catch (const std::exception& e) {
        DebugLog().WriteError("LoadDeviceObjects", 0, e.what());
        if (step == 71) m_blnLoadDone = true;
    }
}

std::string frmMain::GameFolder() const {
    // Without system services the folder falls back to ".", the current folder.
    return m_platform.system ? m_platform.system->ProgramFolder() : std::string(".");
}

void frmMain::InitLevelFile() {
    std::string why;
    // The free function is named with its namespace, since an unqualified call inside this member
    // would find the member itself.
    const bool loaded = quelbrin::InitLevelFile(GameFolder(), g_objLevelFile, &why);
    // No file at all is refused before the game starts; this tells of a file that is there but damaged.
    m_strLevelFileProblem.clear();
    // A missing file is recognised by comparing the reason text with the one DescribeFileRead
    // gives for Missing; it then leaves the problem empty.
    if (!loaded && why == DescribeFileRead(FileRead::Missing)) return;
    const std::vector<int16_t> missing = MissingCampaignLevels(g_objLevelFile);
    m_strLevelFileProblem = LevelFileProblem(loaded, missing);
    // An empty problem means the file loaded with all campaign levels, and nothing is told.
    if (m_strLevelFileProblem.empty()) return;
    // The whole story, with the file's place, for whoever reads the log or started the game from a terminal.
    std::string detail = GameFolder() + "/" + kLevelFileName + ": ";
    if (!why.empty()) detail += why + "; ";
    // For example: "<folder>/<level file>: <why>; campaign levels missing: <list>".
    detail += missing.empty() ? "all campaign levels present" : "campaign levels missing: " + LevelList(missing);
    DebugLog().WriteToLog(detail);
    std::fprintf(stderr, "quelbrin: %s\n", detail.c_str());
}

void frmMain::Beep() {
    if (m_platform.system) m_platform.system->Beep();
}

// The window keeps answering; what it delivers is queued for the loop's input point, not handled here.
void frmMain::PumpMessages() {
    if (m_platform.system) m_platform.system->PumpEvents();
}

void frmMain::SaveWindowedSetting(bool windowed) {
    settings::Save(g_objDataFile, settings::kWindowed, windowed ? kTrue : kFalse);
}

void frmMain::InitSounds() {
    // Each call makes a new sound object. Step 52 must come before steps 53 to 65, since
    // LoadSoundEffectOfStep skips its work while m_objDS is null.
    m_objDS = std::make_unique<clsDirectSound8>();
    quelbrin::InitSounds(*m_objDS, static_cast<WindowHandle>(m_platform.window));
}

void frmMain::LoadSoundEffectOfStep(int32_t step) {
    const int16_t slot = SoundSlotOfLoadingStep(step);
    if (slot == 0 || !m_objDS) return;
    LoadSoundEffect(*m_objDS, slot, GameFolder());
}

void frmMain::StoreMusicTrackPath(int16_t track) {
    // Tracks outside 1 to kMusicTrackCount are ignored.
    if (track < 1 || track > kMusicTrackCount) return;
    g_astrMusicFiles[static_cast<size_t>(track)] = MusicFilePath(GameFolder(), track);
}

void frmMain::LoadMusicFiles() {
    // A player is made here only when LoadSplashMusic has not already made one; otherwise the
    // intro's player is kept.
    if (!g_objMP3Player) g_objMP3Player = std::make_unique<MusicPlayer>();
    g_objMP3Player->LoadFiles();
}

void frmMain::LoadSplashMusic() {
    // The intro loop plays while everything else loads.
    g_objMP3Player = std::make_unique<MusicPlayer>();
    g_astrMusicFiles[kTrackIntro] = MusicFilePath(GameFolder(), kTrackIntro);
    g_objMP3Player->LoadSplashFile();
    g_objMP3Player->PlaySound(kTrackIntro);
    // The stored text is read as a number and rounded to the nearest integer.
    int32_t volume = NearestInt(Val(settings::Get(g_objDataFile, settings::kVolMusic)));
    g_objMP3Player->SetVolume(volume);
}

void frmMain::CreatePaddleSprites() { quelbrin::CreatePaddleSprites(m_session.Paddles().Sprites); }
void frmMain::CreateProgressBar() { m_objSprites.CreateProgressBar(); }

void frmMain::CreateBackgroundScenery() { m_objBackgrounds.CreateBackgroundScenery(m_intBackground); }

void frmMain::InitSprites() {
    // The first GameError stops the rebuild: the sprites after the failing call are not made
    // again, and the error is only logged. Other exceptions leave this method.
    try {
        DebugLog().WriteToLog("In InitSprites");
        m_objSprites.CreateLockMarkSprite();
        CreateAttractorSprite();
        m_objSprites.CreateMenuSprites();
        m_objSprites.CreateCheckSprite();
        CreateCityRow(0);
        m_objSprites.CreateClassicBomberSprite();
        CreatePaddleSprites();
        m_objScorePanel.CreateDigitSprite();
        m_objScorePanel.CreateZoomDigitSprite();
        m_objSprites.CreateGetReadySprite();
        m_objSprites.CreateGameOverSprite();
        m_objSprites.CreatePointerSprite();
        m_objText.InitFont();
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
        // 0 when there is no Direct3D object.
        m_lngDisplayFormat = g_objD3D ? g_objD3D->AdapterDisplayMode(g_lngAdapter).Format : 0;
        const std::string folder = GameFolder();
        const std::string splash = ImagePath(folder, "SplashScreen.jpg");
        // The file is checked before it is handed to the device. Both failures are described by
        // PictureLoadError, which tells a missing file apart from one that cannot be decoded.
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
        GraphicsDevice* device = m_platform.device;
        if (!device) throw GameError(kErrObjectMissing, "InitSplashScreen", "Object variable or With block variable not set");
        // A font that cannot be made is reported as file not found and logged; the splash screen
        // goes on without it.
        if (!frameRate_.MakeFont(*device)) throw GameError(kErrFileNotFound, "InitSplashScreen", "Font not found");
    } catch (const GameError& e) {
        DebugLog().WriteError("InitSplashScreen", e.Number(), e.Description());
    }
}

}  // namespace quelbrin
