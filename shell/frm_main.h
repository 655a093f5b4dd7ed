#pragma once
// The main form: owns the whole game, holds its state as members, and runs the frame loop.
// Its procedures are spread over files by responsibility (main loop, game states, input, menus, ...).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio_input/mouse_device.h"
#include "audio_input/sound_device.h"
#include "gameplay/play_session.h"
#include "platform/graphics_device.h"
#include "platform/system.h"
#include "platform/window.h"
#include "presentation/sprite.h"
#include "presentation/sprite_collection.h"
#include "core/game_globals.h"
#include "shell/game_state.h"
#include "shell/game_summary.h"
#include "shell/paddle_key_drive.h"
#include "presentation/backgrounds.h"
#include "presentation/bitmap_text.h"
#include "presentation/loss_flash.h"
#include "presentation/presentation_host.h"
#include "presentation/score_panel.h"
#include "presentation/sprite_catalogue.h"

namespace quelbrin {

// What the form runs on: the platform services (real or headless).
struct PlatformServices {
    System* system = nullptr;
    GraphicsDevice* device = nullptr;
    Window* window = nullptr;  // null when headless
};

class frmMain;
// The form's side of the play interface (the sound, the log, the settings, the states, the scene).
std::unique_ptr<PlayHost> MakeFormPlayHost(frmMain& form);
// The form's side of what Classic play needs besides the common play interface.
std::unique_ptr<ClassicHost> MakeFormClassicHost(frmMain& form);

class frmMain : public WindowEvents, public PresentationHost {
public:
    explicit frmMain(PlatformServices platform);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // ---- Window mode, device loss and shutdown ----------------------------------------------------
    // Switches between a window and full screen (the options screen's check box, Alt+Enter, F11).
    void SwitchWindowMode();
    // Rebuilds what depends on the device after a switch: window size, background, sprites, regions.
    void RestoreDeviceObjects();
    // The keys that switch the window mode (Alt+Enter, F11); true when the key was one of them.
    bool WindowModeKey(int keyCode, int shift);
    // Whether a close request may close the window now; in a menu it asks the save question first.
    bool QueryUnload(bool byPlayer);
    // The system asks the program to end (an end signal, --frames): the scores are kept as a close
    // keeps them, and the game ends wherever it is, without questions.
    void OnEndRequest() override;
    // A close or an end is on its way: an open message box ends as closed, and no new one opens.
    bool ShutdownPending() const { return m_blnCloseRequested || m_blnEndRequested; }
    // A close that came while a message box was open, run once the box has gone (at the main loop's yield).
    void RunPendingClose();
    bool m_blnCloseRequested = false;  // a close came while a message box was open
    bool m_blnEndRequested = false;    // the system asked the program to end
    void OnDeviceReset(bool texturesLost) override;
    // Releases every sprite and sprite collection of the form.
    void ReleaseSprites();
    bool m_blnBackBufferHeld = false;  // the back-buffer reference the splash picture is copied through
    int m_intExitCode = 0;             // the program's exit status once the form has unloaded

    // ---- Main loop and frame dispatch ----------------------------------------------------------
    void MainLoop();
    // Prepares the loop's time origin and counters (the part of MainLoop before its first pass).
    void BeginMainLoop();
    // One pass of the loop; false when the loop has ended (m_blnRunning False, or stopped by an error).
    bool MainLoopPass();
    void RenderScene();
    void RenderSprites();
    int16_t ShowMessageBox(const std::string& text, int16_t buttons, int16_t defaultButton = 0);
    // The timing part of a pass: elapsed time, and when a frame is due, the frame factor. True when due.
    bool UpdateFrameTiming();
    void UpdateFrameRateCount();
    void MusicLoopCheck();
    void RunDropTimers();
    void InitGeometry();
    // The background quad alone, without InitGeometry's log line (the form's constructor uses it).
    void BuildBackgroundQuad();
    void IdleUntilNextFrame();
    // Tells the player once, in the scene, that an unreadable settings file was set aside at start-up.
    void NoticeSetAsideSettings();
    void ReadMouse();
    void AskPlayAgain();
    // The figures of the game just ended, for the game-over box.
    GameOverFigures CurrentGameOverFigures() const;
    // The rectangle of a numbered hit region of a screen (an empty one when it does not exist).
    const Rect& RegionRect(int screen, int number) const;
    // The form is unloaded from code when the loop ends (closing the program).
    void UnloadForm();
    // The window went out of sight (a hidden browser tab): a level in play pauses as the P key pauses it.
    void PauseWhileAway();

    // ---- Game state machine ---------------------------------------------------------------------
    void SetGameState(int16_t newState);
    void StartDemo();
    void ResetHighlightAndPanel();
    void HidePaddles();
    void MovePointerToRegionCentre(int screen, int number);
    // The current player's highest allowed level group (1 when none is stored).
    int16_t ReadMaxLevelGroup();
    // Ends the attract demo: back to the player's mode, through the game-over state to the main menu.
    void EndDemo();

    // ---- Window events (input dispatch) ---------------------------------------------------------
    void OnMouseMove(int button, int shift, float x, float y) override;
    void OnMouseDown(int button, int shift, float x, float y) override;
    void OnMouseUp(int button, int shift, float x, float y) override;
    void OnKeyDown(int keyCode, int shift) override;
    void OnKeyPress(int charCode) override;
    void OnCloseRequest() override;
    // ---- Keyboard and gamepad controls, beside the mouse (shell/keyboard_controls.cpp) -----------------
    void OnKeyUp(int keyCode, int shift) override;
    void OnStick(float deflection) override;
    // The held direction keys and the stick move the paddles; run once per frame of the main loop.
    void DriveKeyPaddles();
    // Menu and message-box focus: the highlight marks the focused button, the pointer rests on it.
    void MoveFocus(int step);
    void FocusOn(int region);
    void PressFocus();
    int FocusedRegion() const;
    void ControlKey(int keyCode, int shift, bool repeat);
    void MessageBoxKey(int keyCode, int shift, bool repeat);
    // The captured mouse's speed from the settings, a percentage (see shell/pointer_device.cpp).
    int32_t MouseSpeedSetting() const;
    // Moves the pointer to a place as a mouse would (the device's position, the system cursor).
    void PointAt(int32_t x, int32_t y);
    // Puts the highlight on a region of the open screen or box as hovering does (no-hover regions too).
    void ShowFocusOn(int region);
    // Entering a screen by keys or pad: its default control shows the focus (nothing for the mouse).
    void ShowDefaultFocus();
    // A call to action ("Click to ...") in the words of the device in use: the keys' own for a player
    // on the keyboard or a pad.
    std::string CallToAction(const std::string& clickText) const;
    bool m_blnFocusByKeys = false;   // the highlight marks the keys' focus: a pointer over nothing leaves it
    int m_intLastFocus = 0;          // the control last highlighted on this screen: the arrows go on from it
    bool m_blnKeysLastUsed = false;  // the last input came from the keyboard or a pad, not the pointer
    PaddleKeyDrive m_keyDrive;
    float m_sngKeyPaddleX = 0;              // the keyboard's pointer x, kept with its fraction
    std::array<bool, 256> m_ablnKeyHeld{};  // keys down now (a second down is the system's repeat)

    void DispatchMouseMove(float x, float y);
    // Presses and releases act at the pointer's position; the button is passed on but never examined.
    void DispatchMouseDown(int button);
    void DispatchMouseUp(int button);
    void DispatchKeyDown(int keyCode, int shift);
    void DispatchKeyPress(int charCode);
    bool InitMouse();
    void KillMouse();
    // Puts the pointer on the centre of a rectangle.
    void MovePointerTo(const Rect& rectangle);
    bool HasMouseDevice() const;
    void CheckMouse(int width, int height);

    // ---- Procedures other parts of the game fill in ----------------------------------------------
    void ResetGame();
    void InitLevel();
    void InitClassicLevel();
    void SetPaddleOrientation();
    void InitVolumeSliders();
    void LoadPlayerList();
    void PlaceLevelMarker();
    void HighScoreCheck();
    int32_t ResetDevice();
    void PlayMusic(int16_t track);
    void PlayEffect(int slot);
    void StopEffect(int slot);
    void UpdateScrollSteps();
    void UpdateBackground();
    void DrawBackgroundLayers();
    void AnimateMenuOverlays();
    void DrawClassicBombs();
    void DrawClassicBomber();
    void DrawActiveBombs();
    void DrawObstacles();
    void DrawBombers();
    void DrawMenuScreens();
    void UpdateSparks();
    void DrawSparks();
    void DrawPaddles();
    void DrawSplash();
    void DrawScore(int32_t score);
    void DrawLevelNumber();
    void DrawBombCount();
    void DrawGetReady();
    void DrawGameOver();
    void DrawHighScores();
    void DrawInstructions();
    void DrawCongrats();
    void DrawExplosions();
    void DrawPauseBox();
    void ZoomLevelIn();
    void ZoomLevelOut();
    void DrawPointer();
    void DrawDemoCaption();
    bool LevelHasShields() const;

    // ---- Platform ---------------------------------------------------------------------------------
    PlatformServices m_platform;

    // ---- Play: the game in progress lives in gameplay/, in the play session ---------------------
    // The form answers play's needs through its hosts and reads play's state through the session.
    std::unique_ptr<PlayHost> m_objPlayHost = MakeFormPlayHost(*this);
    std::unique_ptr<ClassicHost> m_objClassicHost = MakeFormClassicHost(*this);
    PlaySession m_session{*m_objPlayHost, *m_objClassicHost};
    bool m_blnLevelMissing = false;  // the level file lacks the level: tell the player, back to the menu
    std::string m_strLevelMissing;
    // Shows the missing-level notice and returns to the main menu.
    void ReportMissingLevel();
    // What the level file lacks for the campaign, told once at the main menu after loading ("" all well).
    std::string m_strLevelFileProblem;
    void ReportLevelFileProblem();
    // A save of the settings file failed: told once, out of play (the game goes on).
    int64_t m_lngSaveFailuresTold = 0;
    void ReportSaveFailure();
    // When the loop must wake next: the next frame or, in a level, the next bomb drop if earlier.
    double NextWakeMs() const;

    // ---- Classic play: its rules live in gameplay/, reached through thin calls (shell/classic_calls.cpp) ----
    void SetClassicScene(int16_t level);
    // Classic play with the bomber the form's sprite catalogue made.
    ClassicPlay& Classic();

    // ---- Frame loop state -----------------------------------------------------------------------
    int16_t m_intGameState = 0;
    bool m_blnLoading = false;
    bool m_blnStarting = false;
    bool m_blnRunning = false;
    int32_t m_lngNextFrameMs = 0;
    static constexpr int16_t m_intTargetFps = 61;
    int32_t m_lngFrameRate = 61;
    int32_t m_lngFrameCount = 0;
    int32_t m_lngFpsTick = 0;
    int32_t m_lngFrameNumber = 0;
    int32_t m_lngFramesShown = 0;  // frames drawn by the main loop and by message boxes together
    int16_t m_intMusicTrack = 4;
    double m_dblLoopStart = 0;              // restart point of the current track, kept by the loop check
    bool m_blnShowFrameRate = false;
    int16_t m_intBackground = 1;
    bool m_blnMouseLost = false;
    uint64_t m_qpcOrigin = 0;
    uint64_t m_qpcFrequency = 1;
    bool m_blnLoopFailed = false;
    bool m_blnClosing = false;              // the window may close (the close request was allowed)
    bool m_blnIdleBetweenFrames = true;     // give the processor away between frames
    ScreenVertex m_aBackgroundQuad[4]{};

    // ---- Game state flags -------------------------------------------------------------------------
    bool m_blnRoundActive = false;
    bool m_blnGameInProgress = false;
    bool m_blnSuspended = false;
    bool m_blnPaused = false;
    bool m_blnDemo = false;
    bool m_blnShowPaddles = false;
    bool m_blnHideObstacles = false;
    int16_t m_intLastLevelState = 0;
    bool m_blnFirstVisit = false;
    bool m_blnShowInstructions = false;
    bool m_blnShowHighScores = false;
    bool m_blnShowCongrats = false;
    int16_t m_intPrevMenuState = 0;
    std::array<int16_t, kStateSlots> m_aintOverlayPhase{};
    int16_t m_intMaxLevelGroup = 1;
    std::vector<int16_t> m_colDemoLevels;  // the demo's seven level numbers, from index 1 (0 unused)
    int16_t m_intDemoIndex = 0;
    int32_t m_lngDemoLevelStart = 0;
    int16_t m_intSavedMode = 0;
    int32_t m_lngInstructionsTop = 420;
    int32_t m_lngHighScoresTop = -403;
    std::string m_strNewPlayerName;
    int32_t m_lngSlideStep = 0;
    int32_t m_lngScrollStep = 0;

    // ---- Message box ------------------------------------------------------------------------------
    bool m_blnMsgBoxOpen = false;
    int16_t m_intMsgBoxButtons = 0;
    std::string m_strMsgBoxText;
    int16_t m_intMsgBoxResult = 0;
    // Lines drawn in the box's text area under an empty question (the game-over summary).
    std::vector<SummaryLine> m_astrMsgBoxSummary;
    // The place the game's score took in its all-time table when it entered it (1 the best); 0 none.
    int16_t m_intHighScorePlace = 0;

    // ---- Hit regions: per screen, rectangles numbered from 1 (index 0 unused), absolute scene pixels ----
    // Indexed by the screen's state number; the message box uses slot kRegionsMessageBox.
    static constexpr int kRegionsMessageBox = 0;
    std::array<std::vector<Rect>, kStateSlots> m_aRegions;

    // ---- Presentation: what the scene is drawn with, each part holding its own sprites ----------
    SpriteCatalogue m_objSprites;     // the menu screens, markers, pointer and play-screen pictures
    BitmapText m_objText{*this};      // the font and its widths
    Backgrounds m_objBackgrounds;     // the background picture and its scenery
    ScorePanel m_objScorePanel;       // the panel's numbers and the level-number zoom
    // The presentation host: the beep, a pump of the window's messages, the window setting.
    void Beep() override;
    void PumpMessages() override;
    // What the score panel and the zoom show of the game in progress.
    PanelFigures CurrentPanelFigures() const;

    // ---- Menu screens (drawing) --------------------------------------------------------------------
    void DrawPlayerNames();
    void DrawNameBox();
    void DrawLockMarks();
    void DrawMessageBox();
    void DrawMsgBoxSummary();
    void SetChecks();
    void DrawVolumeSliders();
    void DrawLevelResultBox();
    // Offers to save a Modern game in progress before the game is left.
    void SaveGamePrompt();

    // ---- Menu screens (actions), sliders and information screens --------------------------------
    // Offers the player's saved Modern game, or leads to the level choice.
    void ResumeSavedGame();
    // Applies a volume (hundredths of a decibel) to every effect of a sound type; type 1 also the music.
    void SetVolumeByType(int16_t type, int32_t volume);
    // The start positions of the sliding texts and their steps.
    void ResetScrollPositions();
    // The text box behind an information screen's text (the panel sprite, frame 8).
    void DrawTextPanel(float x, float y, float width, float height);
    // Text that may come from the player: characters the font lacks show as its hollow box.
    // A player's name (or other text from a file) drawn safely, shortened with "..." to fit maxWidth.
    void DrawPlayerText(const std::string& text, float x, float y, int16_t alignment, uint32_t color,
                        int32_t maxWidth = 0);
    // The text, made drawable, shortened with "..." until it is at most maxWidth pixels wide.
    std::string FitToWidth(const std::string& text, int32_t maxWidth);
    void DrawLevelCaption();
    // The red flash along the playfield's edges when a paddle is lost: started by a new loss, drawn
    // for kLossFlashFrames frames.
    static constexpr int16_t kLossFlashFrames = LossFlash::kFrames;
    LossFlash m_lossFlash;
    void UpdateLossFlash() { m_lossFlash.Update(m_session.Paddles().m_lngLosses); }
    void DrawLossFlash() { m_lossFlash.Draw(g_rcPlayfield); }
    // One row of the instructions' bomb legend (0 red and green, 1 blue and gold) with its top at y.
    void DrawBombLegendRow(int row, float y);
    void UpdateFireworks();
    int32_t m_lngCongratsTop = 420;
    int32_t m_lngSlowScrollStep = -2;
    int32_t m_lngLastFireworkFrame = 0;   // the frame of the last burst of fireworks
    float m_sngFireworkWait = 1;          // seconds until the next burst
    // Today as a day number (days since 30 December 1899); tests may fix the day.
    std::function<int32_t()> m_fnToday;

    // Hooks for tests and tools: called at the end of every pass of a loop (the main loop's, a message
    // box's, the loading screen's), after its input and its frame.
    std::function<void()> AfterYield;

    // ---- Input dispatch and hit regions -----------------------------------------------------------
    // The mouse device: the input system (made on the first InitMouse and kept) and the mouse wrapper,
    // which exists from InitMouse to KillMouse.
    std::unique_ptr<clsDirectInput8> m_objDI;
    std::unique_ptr<clsDIMouse8> objMouse;
    // Where InitMouse takes the mouse from; empty: the platform's mouse device.
    RelativeMouseFactory m_fnMouseDevice;
    // True while the mouse wrapper holds the mouse.
    bool MouseDeviceHeld() const;
    // Builds every screen's hit rectangles from the pictures' positions at this moment.
    void CreateHitRegions();
    // Options regions 8 and 9: the current bounds of the music and effects slider knobs.
    void SetKnobRegions();
    // The first region of a screen, in the given test order, that holds the point; 0 when none.
    int FindRegion(int screen, const std::vector<int>& order, int x, int y) const;
    // The pointer position used by every press and release test, in whole pixels.
    int32_t PointerX() const;
    int32_t PointerY() const;
    // True when the button of `region` was released over it after being pressed over it.
    bool ReleaseActs(int region) const;
    // Resets the highlight: inactive, frame 0, no highlighted region, no pressed region.
    void ResetHighlight();
    // Marker presses: the row marker on a player row, the group marker on a level group.
    void MarkPlayerRow(int row);
    void MarkLevelGroup(int group);
    // The mouse wrapper's events.
    void objMouse_MouseMove(int32_t x, int32_t y);
    void objMouse_MouseDown(int32_t button);
    void objMouse_MouseUp(int32_t button);
    // What each screen does with a release over region `region` (0: outside all its buttons).
    void OnReleaseMainMenu(int region);
    void OnReleaseOptions(int region);
    void OnReleasePlayers(int region);
    void OnReleaseNewPlayer(int region);
    void OnReleaseLevelSelect(int region);
    void OnReleaseMessageBox(int region);
    // Region 1 is the "Credits >" button.
    void OnReleaseInstructions(int region);
    // The paddles follow the pointer.
    void MovePaddles(int32_t x, int32_t y);
    // While a volume knob is held, the pointer's movement drags it.
    void DragVolumeSliders();

    bool m_blnShowCredits = false;  // the instructions screen shows its credits page
    float m_sngPointerX = 0, m_sngPointerY = 0;  // the pointer position when there is no pointer sprite

    // ---- Presentation: start-up screen, assets and sprite catalogue, layers, text, backgrounds ----
    // Start-up and the loading screen
    void InitApp();
    // Gives the debug log the device's error texts and the yield after every append (undone when the
    // form goes).
    void ConnectDebugLog();
    bool DrawLoadingStep(int32_t step);
    void CreateProgressBar();
    void InitSplashScreenSurface();
    void InitSplashScreen();
    void LoadDeviceObjects(int32_t step);
    void InitSprites();
    // Loading steps whose work belongs to the level file, sound and music parts
    void InitLevelFile();
    void InitSounds();
    void LoadSoundEffectOfStep(int32_t step);
    void StoreMusicTrackPath(int16_t track);
    void LoadMusicFiles();
    void LoadSplashMusic();
    void SaveWindowedSetting(bool windowed) override;
    std::string GameFolder() const;
    // The sprites of play that loading makes (the attractor, the paddles)
    void CreateAttractorSprite();
    void CreatePaddleSprites();
    // Bitmap text: thin calls into m_objText.
    int16_t MeasureString(const std::string& text);
    // alignment 1 left (x is the left edge), 2 centred (x is the centre), 3 right (x is the right edge);
    // wrap: into the message box's text area, x and y ignored.
    void DrawString(const std::string& text, float x, float y, int16_t alignment, uint32_t color, bool wrap = false);
    // Backgrounds: thin calls into m_objBackgrounds, for the current background.
    void InitBackGround(int16_t background);
    void CreateBackgroundScenery();
    void CreateStars();
    void CreateAsteroids();
    void CreateBubbles();
    void CreateSharks();
    void CreateJunk();
    void CreateCityRow(int16_t style);
    void UpdateAttractor();
    // The attractor when this frame shows it (a level with an environment effect, obstacles shown).
    cSprite* VisibleAttractor() const;

    bool m_blnLoadDone = false;
    std::unique_ptr<clsDirectSound8> m_objDS;  // the sound device owner, from loading step 52
    SurfaceRef m_surfSplash;                 // the loading screen's picture
    int32_t m_lngDisplayFormat = 0;
    bool m_fntFrameRate = false;             // the frame-rate font was made
    TextRect m_rcFrameRate;
    std::array<int32_t, kStateSlots> m_alngOverlaySize{};  // menu screen sizes while they open and close

    // The one point of a pass where input enters: the platform's queued events go to their handlers in
    // order, then the mouse device's motion and presses.
    void DispatchInput();

private:
    void Yield();
};

}  // namespace quelbrin
