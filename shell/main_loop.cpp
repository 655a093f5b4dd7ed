// The frame loop, one step per call: the loading screen's steps, then the main loop's passes (timing at
// 61 frames per second, the frame factor, the frame-rate count, the music loop, the drop timers, the
// message box over the scene), and a failed loop's wait for the close.
#include <cmath>

#include "persistence/debug_log.h"
#include "presentation/graphics_globals.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "gameplay/progression.h"
#include "persistence/settings_catalogue.h"
#include "shell/frm_main.h"
#include "shell/game_summary.h"

namespace quelbrin {

void frmMain::BeginMainLoop() {
    m_blnRunning = true;
    m_blnLoopFailed = false;
    // Saves that failed before the loop (the start-up's own write check tells of those) are not told again.
    m_lngSaveFailuresTold = g_objDataFile.FailedWrites();
    DebugLog().WriteToLog("Starting Main Loop");
    clock_.Start(m_platform.system->PerformanceFrequency(), m_platform.system->PerformanceCounter());
    frameRate_.Start(m_platform.system->TickCount());
    m_session.Classic().m_dblClassicDropMs = 0;
}

bool frmMain::UpdateFrameTiming() { return clock_.Advance(m_platform.system->PerformanceCounter()); }

// One pass: the input (events, then their dispatch), the frame's timing, the play step and the drawing
// when a frame is due, then the drop timers. While a message box waits, a pass does the input, the
// timing and, when due, the frame (the box drawn over the scene), the frame rate and the music: no
// game-over question, no drop timers, no frame number (the demo's clock) and no paddle drive by keys.
bool frmMain::MainLoopPass() {
    if (m_blnLoopFailed || (!m_blnRunning && !messageBox_.IsOpen())) return false;
    if (m_watchOnStart) StartWatching(std::move(m_watchOnStart), MainMenu);
    if (Watching()) return WatchPass();
    // The step being run, logged with an error: 1 input, 2 timing, 3 game-over question, 4 frame,
    // 5 frame rate and music, 6 drop timers, 7 the end of the pass.
    int32_t lngLine = 1;
    try {
        DispatchInput();
        // An answer given by the input is acted on once the whole batch of events has reached the box;
        // it draws no frame of the box's own (what it leads to is drawn by this pass).
        if (messageBox_.Answered()) FinishMessageBox();
        RunPendingClose();
        if (!m_blnRunning && !messageBox_.IsOpen()) return false;
        lngLine = 2;
        if (UpdateFrameTiming()) {
            lngLine = 3;
            // Each question opens only when no box waits; one still due is asked by a later pass.
            if (!messageBox_.IsOpen() && m_intGameState == GameOver) AskPlayAgain();
            if (!messageBox_.IsOpen() && m_blnLevelMissing) ReportMissingLevel();
            if (!messageBox_.IsOpen() && !m_strLevelFileProblem.empty() && m_intGameState == MainMenu && !m_blnLoading)
                ReportLevelFileProblem();
            if (!messageBox_.IsOpen() && g_objDataFile.FailedWrites() > m_lngSaveFailuresTold &&
                m_intGameState != Playing && !m_blnLoading)
                ReportSaveFailure();
            lngLine = 4;
            const bool underBox = messageBox_.IsOpen();
            if (!underBox) m_lngFrameNumber += 1;
            m_lngFramesShown += 1;
            if (!underBox) DriveKeyPaddles();
            RenderScene();
            lngLine = 5;
            clock_.FrameDrawn();
            UpdateFrameRateCount();
            MusicLoopCheck();
        }
        lngLine = 6;
        if (!messageBox_.IsOpen()) RunDropTimers();
        lngLine = 7;
        if (AfterYield) AfterYield();
        // A close accepted (or an end asked for) while a box waits ends it as closed; the close itself
        // runs after the box has gone.
        if (messageBox_.IsOpen() && ShutdownPending()) {
            messageBox_.GiveClosed();
            FinishMessageBox();
        }
        RunPendingClose();
    } catch (const GameError& e) {
        DebugLog().WriteError("MainLoop", e.Number(), e.Description(), lngLine);
        m_blnLoopFailed = true;
        return false;
    } catch (const std::exception& e) {
        DebugLog().WriteError("MainLoop", 0, e.what(), lngLine);
        m_blnLoopFailed = true;
        return false;
    }
    return m_blnRunning || messageBox_.IsOpen();
}

void frmMain::IdleUntilNextFrame() {
    if (!m_blnIdleBetweenFrames) return;
    // Wakes for the next frame, or earlier for a bomb drop, so idling never makes a drop late.
    m_platform.system->IdleUntil(clock_.CounterAt(NextWakeMs()));
}

void frmMain::EnterMainLoop() {
    BeginMainLoop();
    startedUp_ = true;
    phase_ = RunPhase::MainLoop;
    NoticeSetAsideSettings();
}

bool frmMain::Step() {
    switch (phase_) {
        case RunPhase::NotStarted:
        case RunPhase::Ended:
            return false;
        case RunPhase::Loading:
            if (LoadingStep()) return true;
            if (m_blnClosing || !g_objDevice) {
                // Closed while loading, or the start-up failed: nothing more runs.
                if (!g_objDevice) m_intExitCode = 1;
                UnloadForm();
                phase_ = RunPhase::Ended;
                return false;
            }
            if (startedUp_) {
                // Loaded again after a lost device: the loop goes on where it was.
                phase_ = RunPhase::MainLoop;
                return true;
            }
            FinishStartUp();
            EnterMainLoop();
            return true;
        case RunPhase::MainLoop:
            if (MainLoopPass()) return true;
            if (phase_ != RunPhase::MainLoop) return true;  // the pass began loading again
            if (!m_blnLoopFailed) {
                DebugLog().CloseFile();
                UnloadForm();
                phase_ = RunPhase::Ended;
                return false;
            }
            // Nothing more is drawn; the window stays open until the player closes it.
            m_blnClosing = false;
            phase_ = RunPhase::Failed;
            break;
        case RunPhase::Failed:
            m_platform.system->PumpMessages(*this);
            if (AfterYield) AfterYield();
            break;
    }
    if (m_blnClosing || m_blnEndRequested) {
        UnloadForm();
        phase_ = RunPhase::Ended;
        return false;
    }
    return true;
}

void frmMain::IdleUntilNextStep() {
    switch (phase_) {
        case RunPhase::MainLoop:
            IdleUntilNextFrame();
            break;
        case RunPhase::Failed:
            m_platform.system->IdleUntil(m_platform.system->PerformanceCounter() +
                                         m_platform.system->PerformanceFrequency() / 30);
            break;
        default:
            break;  // loading steps follow one another at once
    }
}

void frmMain::MainLoop() {
    while (Step()) IdleUntilNextStep();
}

void frmMain::NoticeSetAsideSettings() {
    const std::string notice = g_objDataFile.TakeSetAsideNotice();
    if (notice.empty()) return;
    ShowMessageBox(notice, kButtonsOk);
}

void frmMain::ReadMouse() {
    if (!HasMouseDevice()) return;
    if (m_blnMouseLost) InitMouse();
    const float paddleHeight = m_session.Paddles().Sprites[1] ? m_session.Paddles().Sprites[1]->Height : 0.0f;
    CheckMouse(640, 480 - NearestInt(paddleHeight));
}

void frmMain::AskPlayAgain() {
    MovePointerTo(RegionRect(ScreenRegistry::kMessageBoxSlot, 2));
    ShowMessageBox("", kButtonsYesNo, 0, [this](int16_t answer) {
        if (answer == kMsgYes) {
            // The restart point is read before ResetGame clears the game.
            const GameProgress& progress = m_session.Progress();
            const RestartPoint restart =
                PlayAgainFrom(g_intMode, progress.StartLevel, progress.StartScore, progress.LevelGroup);
            ResetGame();
            if (g_intMode == kModeClassic) {
                BeginGameRecording();
                SetGameState(GetReady);
            } else {
                m_session.Progress().Level = restart.level;
                m_session.Progress().Score = restart.score;
                BeginGameRecording();
                InitLevel();
                SetGameState(GetReady);
            }
        } else {
            SetGameState(MainMenu);
        }
    }, GameOverSummary(CurrentGameOverFigures()));
}

GameOverFigures frmMain::CurrentGameOverFigures() const {
    const settings::Setting& today = g_intMode == kModeClassic ? settings::kTodayClassic : settings::kTodayModern;
    GameOverFigures figures;
    figures.mode = g_intMode;
    figures.level = m_session.Level();
    figures.score = m_session.Progress().Score;
    figures.todayBest = static_cast<int32_t>(Val(settings::Get(g_objDataFile, today)));
    figures.place = m_intHighScorePlace;
    return figures;
}

// The Modern drop schedule while a level is in play, the Classic drop timer in every state.
void frmMain::RunDropTimers() {
    if (m_recorder.Active() && m_session.DropDue(g_intMode, m_blnRoundActive, clock_.ElapsedMs()))
        m_recorder.Drop(clock_.PassTicks());
    m_session.RunDropTimers(g_intMode, m_blnRoundActive, clock_.ElapsedMs());
}

void frmMain::DispatchInput() {
    m_platform.system->PumpEvents();
    InputEvent e;
    while (m_platform.system->NextEvent(e)) DeliverEvent(e, *this);
    ReadMouse();
}

const Rect& frmMain::RegionRect(int screen, int number) const { return screens_.At(static_cast<int16_t>(screen)).Region(number); }

}  // namespace quelbrin
