#pragma once
// The main form: owns the whole game, holds its state as members, and runs the frame loop.
// Its procedures are spread over files by responsibility (main loop, game states, input, menus, ...).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/mouse_device.h"
#include "audio_input/sound_device.h"
#include "gameplay/game_recording.h"
#include "gameplay/play_session.h"
#include "platform/graphics_device.h"
#include "platform/system.h"
#include "platform/window.h"
#include "presentation/sprite.h"
#include "presentation/sprite_collection.h"
#include "core/game_globals.h"
#include "shell/attract_demo.h"
#include "shell/frame_clock.h"
#include "shell/frame_rate_counter.h"
#include "shell/info_scroll.h"
#include "shell/game_state.h"
#include "shell/game_summary.h"
#include "shell/message_box.h"
#include "shell/screen.h"
#include "shell/screen_registry.h"
#include "input/paddle_key_drive.h"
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

class frmMain : public WindowEvents, public PresentationHost, public ScreenHost {
public:
    explicit frmMain(PlatformServices platform);
    ~frmMain() override;
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // ---- Window mode, device loss and shutdown ----------------------------------------------------
    // Switches between a window and full screen (the options screen's check box, Alt+Enter, F11).
    void SwitchWindowMode() override;
    // Rebuilds what depends on the device after a switch: window size, background, sprites, regions.
    void RestoreDeviceObjects();
    // The keys that switch the window mode (Alt+Enter, F11); true when the key was one of them.
    bool WindowModeKey(int keyCode, int shift);
    // Whether a close request may close the window: false when it is refused (during play). In a menu
    // the save question is asked first, and `closes` runs once it has been answered; otherwise at once.
    bool QueryUnload(bool byPlayer, const std::function<void()>& closes);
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
    // The whole run, one step per call: a loading step while the loading screen shows, then one pass of
    // the main loop, or, once a pass has failed, the window kept answering until it is closed. False
    // when the game has ended (the form unloaded, m_intExitCode its status).
    bool Step();
    // Waits until the next step is due: nothing between loading steps, the next frame or bomb drop
    // between passes, a thirtieth of a second while a failed loop waits for its close.
    void IdleUntilNextStep();
    // Steps until the game ends (the desktop's loop).
    void MainLoop();
    // From here on the steps are the main loop's passes (the loop's start, then the set-aside
    // settings notice); the start-up's finishing step ends with it.
    void EnterMainLoop();
    // Prepares the loop's time origin and counters (the part of the loop before its first pass).
    void BeginMainLoop();
    // One pass of the loop; false when the loop has ended (m_blnRunning False, or stopped by an error).
    bool MainLoopPass();
    void RenderScene();
    void RenderSprites();
    // ShowMessageBox: opens the in-scene message box with its question and returns at once; `then` runs
    // with the answer once the box has been answered (at once, with the closed answer, when the box
    // cannot open: inside another box, or once the game is closing). The default button shows the focus.
    void ShowMessageBox(const std::string& text, int16_t buttons, int16_t defaultButton,
                        MessageBoxOverlay::Continuation then = {}, std::vector<SummaryLine> summary = {});
    void ShowMessageBox(const std::string& text, int16_t buttons, MessageBoxOverlay::Continuation then = {}) override;
    // The open box goes (its highlight with it) and its continuation runs.
    void FinishMessageBox();
    // Puts the highlight on a message-box button as a default, where hovering would put it.
    void ShowDefaultButton(int region);
    // The timing part of a pass: elapsed time, and when a frame is due, the frame factor. True when due.
    bool UpdateFrameTiming();
    // One frame drawn, counted for the frame-rate line at the tick count now.
    void UpdateFrameRateCount() { frameRate_.CountFrame(m_platform.system->TickCount()); }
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
    void SetGameState(int16_t newState) override;
    void StartDemo();
    void ResetHighlightAndPanel();
    void HidePaddles();
    void MovePointerToRegionCentre(int screen, int number) override;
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
    void PointAt(int32_t x, int32_t y) override;
    // Puts the highlight on a region of the open screen or box as hovering does (no-hover regions too).
    void ShowFocusOn(int region) override;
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
    void DispatchMouseDown(int button) override;
    void DispatchMouseUp(int button) override;
    void DispatchKeyDown(int keyCode, int shift);
    void DispatchKeyPress(int charCode);
    bool InitMouse();
    void KillMouse();
    // Puts the pointer on the centre of a rectangle.
    void MovePointerTo(const Rect& rectangle);
    bool HasMouseDevice() const;
    void CheckMouse(int width, int height);

    // ---- Procedures other parts of the game fill in ----------------------------------------------
    void ResetGame() override;
    void InitLevel() override;
    void InitClassicLevel();
    void SetPaddleOrientation();
    void HighScoreCheck() override;
    int32_t ResetDevice();
    void PlayMusic(int16_t track);
    void PlayEffect(int slot) override;
    void StopEffect(int slot);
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
    void DrawHighScoreTables();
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
    FrameClock clock_;  // the frame factor, the elapsed time and when the next frame is due
    static constexpr int16_t m_intTargetFps = 61;
    FrameRateCounter frameRate_;  // the frames of each second, and the line that shows their count
    int32_t m_lngFrameNumber = 0;
    int32_t m_lngFramesShown = 0;  // frames drawn by the main loop and by message boxes together
    int16_t m_intMusicTrack = 4;
    double m_dblLoopStart = 0;              // restart point of the current track, kept by the loop check
    int16_t m_intBackground = 1;
    bool m_blnMouseLost = false;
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
    AttractDemo demo_;  // the demo's levels, the one in view and the player's own mode
    // The information screens' texts: where they are and how far they move each frame.
    InfoScroll scroll_;

    // ---- Message box ------------------------------------------------------------------------------
    // The box over the scene while a question waits (drawn and answered by the main loop's pass).
    MessageBoxOverlay messageBox_;
    // The place the game's score took in its all-time table when it entered it (1 the best); 0 none.
    int16_t m_intHighScorePlace = 0;

    // ---- Screens: each screen's regions, buttons, focus, keys and drawing, found by state ----------
    // The message box's buttons are the screen of slot ScreenRegistry::kMessageBoxSlot.
    ScreenRegistry screens_{*this, messageBox_};
    Screen& ScreenOf(int16_t state) override { return screens_.At(state); }
    // The screen the input goes to: the message box's while it is open, else the current state's.
    Screen& ActiveScreen() const;
    // What the screens ask of the form besides its procedures above.
    SpriteCatalogue& Sprites() override { return m_objSprites; }
    PlaySession& Session() override { return m_session; }
    bool GameInProgress() const override { return m_blnGameInProgress; }
    bool Suspended() const override { return m_blnSuspended; }
    void SetSuspended(bool suspended) override { m_blnSuspended = suspended; }
    void StopRunning() override { m_blnRunning = false; }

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
    void DrawLevelResultBox();
    // Offers to save a Modern game in progress before the game is left; `then` runs once the questions
    // are answered (at once when there is nothing to ask).
    void SaveGamePrompt(std::function<void()> then = {}) override;

    // ---- Menu screens (actions), sliders and information screens --------------------------------
    // Offers the player's saved Modern game, or leads to the level choice.
    void ResumeSavedGame() override;
    // The start positions of the sliding texts and their steps, the level zoom's size, no game in progress.
    void ResetScrollPositions();
    // The text box behind an information screen's text (the panel sprite, frame 8).
    void DrawTextPanel(float x, float y, float width, float height);
    // Text that may come from the player: characters the font lacks show as its hollow box.
    // A player's name (or other text from a file) drawn safely, shortened with "..." to fit maxWidth.
    void DrawPlayerText(const std::string& text, float x, float y, int16_t alignment, uint32_t color,
                        int32_t maxWidth = 0) override;
    // The text, made drawable, shortened with "..." until it is at most maxWidth pixels wide.
    std::string FitToWidth(const std::string& text, int32_t maxWidth) override;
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
    // Today as a day number (days since 30 December 1899); tests may fix the day.
    std::function<int32_t()> m_fnToday;

    // Hooks for tests and tools: called at the end of every step (a main loop's pass, a loading step, a
    // failed loop's wait), after its input and its frame.
    std::function<void()> AfterYield;

    // ---- Input dispatch and hit regions -----------------------------------------------------------
    // The mouse device: the input system (made on the first InitMouse and kept) and the mouse wrapper,
    // which exists from InitMouse to KillMouse.
    std::unique_ptr<InputSystem> m_objDI;
    std::unique_ptr<MouseDevice> objMouse;
    // Where InitMouse takes the mouse from; empty: the platform's mouse device.
    RelativeMouseFactory m_fnMouseDevice;
    // True while the mouse wrapper holds the mouse.
    bool MouseDeviceHeld() const;
    // The pointer position used by every press and release test, in whole pixels.
    int32_t PointerX() const override;
    int32_t PointerY() const override;
    // True when the button of `region` was released over it after being pressed over it.
    bool ReleaseActs(int region) const override;
    // Resets the highlight: inactive, frame 0, no highlighted region, no pressed region.
    void ResetHighlight() override;
    // The mouse wrapper's events.
    void objMouse_MouseMove(int32_t x, int32_t y);
    void objMouse_MouseDown(int32_t button);
    void objMouse_MouseUp(int32_t button);
    // What each screen does with a release over region `region` (0: outside all its buttons).
    // The paddles follow the pointer.
    void MovePaddles(int32_t x, int32_t y);

    float m_sngPointerX = 0, m_sngPointerY = 0;  // the pointer position when there is no pointer sprite

    // ---- Presentation: start-up screen, assets and sprite catalogue, layers, text, backgrounds ----
    // Start-up up to the loading screen; the loading itself is the steps that follow (LoadingStep).
    void InitApp();
    // One step of the loading screen: a loading step drawn, the music checked, the input let through.
    // False once loading has ended (done, and the main menu set up, or the window closed).
    bool LoadingStep();
    // What the start-up does once loading is done (volume sliders, the intro music, memory given back).
    void FinishStartUp();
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
    int16_t MeasureString(const std::string& text) override;
    // alignment 1 left (x is the left edge), 2 centred (x is the centre), 3 right (x is the right edge);
    // wrap: into the message box's text area, x and y ignored.
    void DrawString(const std::string& text, float x, float y, int16_t alignment, uint32_t color, bool wrap = false) override;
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

    // ---- Recording and watching games (shell/game_replay.cpp) ----------------------------------
    // Every game played (not the demo) is recorded from its start to its end; a game left for the
    // options screen is not (its recording is dropped).
    GameRecorder m_recorder;
    // A new game starts from the play progress set up so far: play gets a seed of its own and a clean
    // slate, and the recording starts.
    void BeginGameRecording() override;
    // The game is over: the recording ends and goes to OnGameRecorded.
    void EndGameRecording();
    void DropGameRecording();
    std::function<void(const GameRecorder&)> OnGameRecorded;
    void WatchKeptRecording(const std::string& file, int32_t score) override;
    // Where the recordings of high scores are kept (the data folder's "Replays"); none kept when empty.
    std::string m_strReplaysFolder;
    // The click on the get-ready screen or on a level's end box: play starts or goes on.
    void AdvanceFromLevelScreen();

    // What a level's end showed, kept while recording or watching (tests compare the two).
    struct LevelEndFigures {
        int16_t level = 0;
        int32_t score = 0, caught = 0, missed = 0;
        bool operator==(const LevelEndFigures&) const = default;
    };
    std::vector<LevelEndFigures> m_aLevelEnds;
    void NoteLevelEnd();

    // Watching: the recording plays through the game's own frame path instead of the player.
    enum class WatchEnd { None, Ended, Departed, Left };
    std::unique_ptr<GameRecording> m_watch;
    WatchEnd m_watchEnd = WatchEnd::None;
    std::string m_strWatchProblem;  // why the replay stopped, naming the frame
    int m_intWatchSpeed = 1;        // 1, 2 or 4 frames of the recording a frame
    bool m_blnWatchPaused = false;
    int16_t m_intWatchReturnState = HighScoreList;
    int16_t m_intWatchSavedMode = 0;
    double m_dblWatchDueMs = 0;
    // How the last replay ended: its mode, level, score and frames.
    struct WatchResult {
        int16_t mode = 0;
        int16_t level = 0;
        int32_t score = 0;
        int64_t frames = 0;
    } m_watchResult;
    // Starts watching (false, with the reason in m_strWatchProblem, when it cannot start).
    bool StartWatching(std::unique_ptr<GameRecording> recording, int16_t returnState);
    bool Watching() const { return m_watch != nullptr; }
    // A recording to watch from the loop's first pass (the command line's --watch).
    std::unique_ptr<GameRecording> m_watchOnStart;
    // One pass of the loop while watching.
    bool WatchPass();
    // The viewer's keys while watching; true when the key was taken.
    bool WatchKey(int keyCode);
    void StopWatching(WatchEnd end, const std::string& problem = {});
    void DrawReplayMark();
    // Called when a replay ends (the command line's --watch ends the program).
    std::function<void(WatchEnd)> OnWatchEnded;

    // The one point of a pass where input enters: the platform's queued events go to their handlers in
    // order, then the mouse device's motion and presses.
    void DispatchInput();

private:
    // The saved-game question, asked again after a refused deletion.
    void AskResumeSavedGame();
    // What the steps run: the loading screen, the main loop's passes, a failed loop waiting for its close.
    enum class RunPhase { NotStarted, Loading, MainLoop, Failed, Ended };
    RunPhase phase_ = RunPhase::NotStarted;
    int32_t loadingStep_ = 0;       // the next loading step to draw
    bool startedUp_ = false;        // the first loading has been finished (a reload after a lost device is not)
};

}  // namespace quelbrin
