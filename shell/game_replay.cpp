// Recording every game as it is played, and watching a recording through the game's own frame path:
// the recording takes the player's place (the pointer, the clicks that start and continue levels) and
// the clock's (each frame's time and factor, the passes whose drop timers fired).
#include <string>

#include "core/conventions.h"
#include "core/random.h"
#include "persistence/debug_log.h"
#include "platform/system.h"
#include "presentation/info_text.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {
// Records each game from its start, and plays a recording back through the same frame path as live
// play. BeginGameRecording and StartWatching both pass through CleanSlate and then seed the play
// random source and place the pointer from the same header fields, so both runs start alike.
// WatchPass feeds the recorded events (pointer moves, advances, drop passes, frames, score checks,
// the end) into the game. Level ends are noted in m_aLevelEnds either way, and StopWatching
// restores the saved mode. kFrameMs is the watch's frame interval at speed 1, about 16.39 ms.
constexpr double kFrameMs = 1000.0 / 61.0;

// Play starts from the progress set up so far, on a clean slate: the same whether played or watched.
void CleanSlate(frmMain& f) {
    // Progress is saved before ResetGame and put back after it, so the level, score and group set
    // up beforehand survive while the rest is cleared.
    const GameProgress kept = f.m_session.Progress();
    f.ResetGame();
    f.m_session.Effects().Clear();
    f.m_session.Progress() = kept;
    // The tally is zeroed after progress is restored, so the kept progress does not bring old
    // catches and misses with it.
    f.m_session.Play().m_tally = {};
    // Classic's bomber and drop state from before (the menus keep them) start from the same place too.
    ClassicState& classic = f.m_session.Classic();
    classic.m_colClassicFalling.Clear();
    classic.m_colChainMarkers.Clear();
    classic.m_intClassicNextBomb = 0;
    classic.m_blnHalveBombs = false;
    classic.m_blnChainExplode = false;
    classic.m_sngClassicMoveTimer = 0;
    classic.m_blnClassicDropDue = false;
    // The bomber is put back only when its sprite exists; without one, only the classic state
    // above is reset.
    if (cSprite* bomber = f.m_objSprites.m_sprClassicBomber.get()) {
        bomber->LocationX = 200;
        bomber->VelocityX = bomber->VelocityY = 0;
        bomber->AnimTheta = 0;
        bomber->SetVertexes();
    }
}
}  // namespace

void frmMain::BeginGameRecording() {
    // Demo play and a watched replay are never recorded.
    if (m_blnDemo || Watching()) return;
    // The slate is cleaned before the header is filled, so the header reads the kept progress and
    // nothing else from earlier play.
    CleanSlate(*this);
    const GameProgress& p = m_session.Progress();
    GameRecordingHeader h;
    h.mode = g_intMode;
    h.level = p.Level;
    h.score = p.Score;
    h.startLevel = p.StartLevel;
    h.startScore = p.StartScore;
    h.levelGroup = p.LevelGroup;
    const uint64_t counter = m_platform.system->PerformanceCounter();
    // The counter's high and low 32 bits are folded together with XOR, multiplied and cut to 32
    // bits; the header keeps the result so a watch can seed the same way.
    h.seed = static_cast<uint32_t>((counter ^ (counter >> 32)) * 2654435761u);
    SeedPlayRandom(h.seed);
    // The pointer is rounded and the session is moved to that rounded value, so live play starts
    // from exactly what the header stores.
    h.pointer = NearestInt(m_session.Paddles().PointerXOfStack(g_intMode));
    m_session.MovePointer(h.pointer, g_intMode, false, false);
    h.classicDropMs = m_session.Classic().m_dblClassicDropMs;
    h.frequency = clock_.Frequency();
    // The start ticks and their frequency let StartWatching set the clock to the same starting
    // time through ElapsedMsOf.
    h.startTicks = clock_.PassTicks();
    m_recorder.Begin(h);
    m_aLevelEnds.clear();
}

void frmMain::EndGameRecording() {
    if (!m_recorder.Active()) return;
    // The last level's figures are noted before the recording ends, so the final level is in
    // m_aLevelEnds too.
    NoteLevelEnd();
    m_recorder.End(m_session.Progress().Score, m_session.Level());
    if (OnGameRecorded) OnGameRecorded(m_recorder);
}

void frmMain::DropGameRecording() {
    // The message is logged only for an active recording; Stop is called either way.
    if (m_recorder.Active()) DebugLog().WriteToLog("The game left play: its recording is not kept");
    m_recorder.Stop();
}

void frmMain::NoteLevelEnd() {
    LevelEndFigures figures;
    figures.level = m_session.Level();
    figures.score = m_session.Progress().Score;
    // Classic keeps its own tally; every other mode reads the Play tally.
    if (g_intMode == kModeClassic) {
        figures.caught = m_session.Classic().m_tally.caught;
        figures.missed = m_session.Classic().m_tally.missed;
    } else {
        figures.caught = m_session.Play().m_tally.caught;
        figures.missed = m_session.Play().m_tally.missed;
    }
    m_aLevelEnds.push_back(figures);
}

void frmMain::AdvanceFromLevelScreen() {
    // Noted both while recording and while watching, so a watch builds its list of level ends the
    // same way the recorded game did.
    if (m_recorder.Active() || Watching()) NoteLevelEnd();
    m_recorder.Advance();
    // From GetReady the click starts play; from any other level screen it moves on a level, e.g.
    // level 3 complete becomes level 4, InitLevel, then GetReady again.
    if (m_intGameState == GetReady) {
        SetGameState(Playing);
        return;
    }
    // On to the next level, its number zooming in.
    m_objScorePanel.m_intZoomSize = 8;
    m_objScorePanel.m_blnZoomIn = true;
    m_session.Progress().Level = static_cast<int16_t>(m_session.Level() + 1);
    InitLevel();
    SetGameState(GetReady);
}

// ---- Watching ----

bool frmMain::StartWatching(std::unique_ptr<GameRecording> recording, int16_t returnState) {
    // The end reason and problem are cleared before the null check, so even a failed start leaves
    // no earlier result behind.
    m_watchEnd = WatchEnd::None;
    m_strWatchProblem.clear();
    if (!recording) return false;
    // Any live recording is dropped, since the watched game takes its place.
    DropGameRecording();
    const GameRecordingHeader& h = recording->Header();
    // The mode in use is saved so StopWatching can restore it.
    m_intWatchSavedMode = g_intMode;
    m_intWatchReturnState = returnState;
    m_intWatchSpeed = 1;
    m_blnWatchPaused = false;
    m_blnPaused = m_blnSuspended = false;
    // A due time of zero makes the first WatchPass run a frame at once.
    m_dblWatchDueMs = 0;
    g_intMode = h.mode;
    m_watch = std::move(recording);
    m_watch->Rewind();

    GameProgress& p = m_session.Progress();
    p.Level = h.level;
    p.Score = h.score;
    p.StartLevel = h.startLevel;
    p.StartScore = h.startScore;
    p.LevelGroup = h.levelGroup;
    // Progress is set from the header before CleanSlate, which keeps progress, so the watch starts
    // at the recorded level and score.
    CleanSlate(*this);
    SeedPlayRandom(h.seed);
    m_session.MovePointer(h.pointer, g_intMode, false, false);
    m_session.Classic().m_dblClassicDropMs = h.classicDropMs;
    clock_.SetElapsedMs(ElapsedMsOf(h.startTicks, h.frequency));
    m_aLevelEnds.clear();
    // Only the modern mode loads its level here; when the level is missing the watch ends as a
    // departure and false is returned.
    if (g_intMode == kModeModern) {
        InitLevel();
        if (m_blnLevelMissing) {
            m_blnLevelMissing = false;
            StopWatching(WatchEnd::Departed, m_strLevelMissing + " The recording cannot be watched.");
            return false;
        }
    }
    // Both modes then stand at GetReady, as live play does, until a recorded Advance moves on.
    SetGameState(GetReady);
    return true;
}

void frmMain::WatchKeptRecording(const std::string& file, int32_t score) {
    auto recording = std::make_unique<GameRecording>();
    std::string why, told;
    // Each failure is logged with why and shown with told; the two differ only where the box needs
    // a shorter text.
    if (m_strReplaysFolder.empty()) {
        why = told = "no recordings are kept here";  // a game without a data folder
    } else if (!ReadGameRecording(m_strReplaysFolder + "/" + file, *recording, why)) {
        // The box is small: the reason without the file's folder (the log has it whole).
        const size_t colon = why.rfind(": ");
        // For example "folder/game: too short" is shown as "too short"; a reason with no ": " is
        // shown whole.
        told = colon == std::string::npos ? why : why.substr(colon + 2);
    } else if (recording->Header().scoreEnd != score) {
        told = "it holds another game (" + std::to_string(recording->Header().scoreEnd) + " points)";
        why = file + ": " + told;
    } else {
        // Its end (or a departure, with its message) comes back to the high scores.
        StartWatching(std::move(recording), HighScoreList);
        return;
    }
    DebugLog().WriteToLog("Replay: " + why);
    ShowMessageBox("This game's recording cannot be watched: " + told + ".", kButtonsOk);
}

void frmMain::StopWatching(WatchEnd end, const std::string& problem) {
    // Does nothing when no recording is being watched, so a second call changes nothing.
    if (!m_watch) return;
    m_watchEnd = end;
    m_strWatchProblem = problem;
    if (!problem.empty()) DebugLog().WriteToLog("Replay: " + problem);
    m_watch.reset();
    m_blnPaused = false;
    m_blnWatchPaused = false;
    // The watched game is nobody's: its score goes nowhere.
    g_intMode = m_intWatchSavedMode;
    ResetGame();
    // With a handler set, the handler decides what follows; the return state and the departure
    // message are skipped.
    if (OnWatchEnded) {
        OnWatchEnded(end);
        return;
    }
    SetGameState(m_intWatchReturnState);
    // Only a departure shows its problem; leaving by key or a clean end shows nothing.
    if (end == WatchEnd::Departed) ShowMessageBox(problem, kButtonsOk);
}

// Every key is reported as handled while watching, so keys without a case here do nothing.
bool frmMain::WatchKey(int keyCode) {
    if (!Watching()) return false;
    switch (keyCode) {
        case kKeyP:
        case kKeySpace:
        case kKeyReturn:
            m_blnWatchPaused = !m_blnWatchPaused;
            // The game's own pause follows the watch's, so a paused watch stands still.
            m_blnPaused = m_blnWatchPaused;
            break;
        case '1': m_intWatchSpeed = 1; break;
        case '2': m_intWatchSpeed = 2; break;
        case '4': m_intWatchSpeed = 4; break;
        // Right steps the speed 1 to 2 to 4 and stays at 4; Left steps 4 to 2 to 1 and stays at 1.
        case kKeyRight: m_intWatchSpeed = m_intWatchSpeed >= 2 ? 4 : 2; break;
        case kKeyLeft: m_intWatchSpeed = m_intWatchSpeed <= 2 ? 1 : 2; break;
        case kKeyEscape:
        case kKeyBackspace:
            StopWatching(WatchEnd::Left);
            break;
        default: break;
    }
    return true;
}

bool frmMain::WatchPass() {
    // lngLine marks the stage reached, for the error log if a later step throws.
    int32_t lngLine = 1;
    try {
        DispatchInput();
        RunPendingClose();
        // Input and a pending close are handled first; a close ends the loop with false.
        if (!m_blnRunning) return false;
        if (!Watching()) return m_blnRunning;
        lngLine = 2;
        const uint64_t now = m_platform.system->PerformanceCounter();
        const double realMs = clock_.MsAt(now);
        // Before the due time nothing is read or drawn and the loop goes on.
        if (realMs < m_dblWatchDueMs) return true;
        // Frames at the chosen speed; a loop that fell far behind starts counting again from now.
        m_dblWatchDueMs += kFrameMs / m_intWatchSpeed;
        if (m_dblWatchDueMs < realMs - 100) m_dblWatchDueMs = realMs + kFrameMs / m_intWatchSpeed;
        // The clock is told the next frame's time, cut to whole milliseconds.
        clock_.SetNextFrameMs(static_cast<int32_t>(m_dblWatchDueMs));
        m_lngFrameNumber += 1;
        m_lngFramesShown += 1;
        lngLine = 3;
        if (m_blnWatchPaused) {
            // The picture stands still; sparks age as they are drawn, so they are kept as they were.
            const SpriteCollection sparks = m_session.Effects().m_colSparks;
            RenderScene();
            m_session.Effects().m_colSparks = sparks;
            return true;
        }
        lngLine = 4;
        // The frame about to be read, used in the departure messages; a score check or end belongs
        // to the frame before, hence frame - 1 there.
        const int64_t frame = m_watch->FramesRead() + 1;
        ReplayEvent e;
        // Events are applied until a Frame event draws the scene and returns, so the pointer
        // moves, advances, drop passes and checks before it land in that same pass.
        while (Watching() && m_watch->Next(e)) {
            switch (e.kind) {
                case ReplayEvent::Pointer:
                    m_session.MovePointer(e.value, g_intMode, false, false);
                    break;
                case ReplayEvent::Advance:
                    // An advance is only valid on GetReady, LevelComplete or BonusSummary;
                    // anywhere else the watch has departed.
                    if (m_intGameState != GetReady && m_intGameState != LevelComplete && m_intGameState != BonusSummary) {
                        StopWatching(WatchEnd::Departed, "The replay departs from the recording at frame " +
                                                             std::to_string(frame) +
                                                             ": the recorded player goes on from a screen the replay is not at.");
                        return m_blnRunning;
                    }
                    AdvanceFromLevelScreen();
                    break;
                case ReplayEvent::Drop:
                    // The clock is set to the recorded time before the drop timers run, so they
                    // fire as they did in the recorded game.
                    clock_.SetElapsedMs(e.elapsedMs);
                    RunDropTimers();
                    break;
                case ReplayEvent::Frame:
                    // A game already over where the recording still has frames has departed.
                    if (m_intGameState == GameOver) {
                        StopWatching(WatchEnd::Departed, "The replay departs from the recording at frame " +
                                                             std::to_string(frame) +
                                                             ": the game is over here, the recorded game goes on.");
                        return m_blnRunning;
                    }
                    // The recorded time and factor replace the live clock's for this frame, so the
                    // scene moves on exactly as recorded.
                    clock_.SetElapsedMs(e.elapsedMs);
                    clock_.SetFactor(e.factor);
                    RenderScene();
                    UpdateFrameRateCount();
                    MusicLoopCheck();
                    return m_blnRunning;
                case ReplayEvent::Check:
                    if (m_session.Progress().Score != e.value) {
                        StopWatching(WatchEnd::Departed,
                                     "The replay departs from the recording at frame " + std::to_string(frame - 1) +
                                         ": score " + std::to_string(m_session.Progress().Score) + ", recorded " +
                                         std::to_string(e.value) + ".");
                        return m_blnRunning;
                    }
                    break;
                case ReplayEvent::End: {
                    // The click on the congratulations ends the game there.
                    if (m_blnShowCongrats) {
                        m_blnShowCongrats = false;
                        SetGameState(GameOver);
                    }
                    // The final level is noted, as EndGameRecording does for a recorded game.
                    NoteLevelEnd();
                    const GameRecordingHeader& h = m_watch->Header();
                    // The result is kept before the watch stops, whether it ends or departs.
                    m_watchResult = {g_intMode, m_session.Level(), m_session.Progress().Score, m_watch->FramesRead()};
                    // It ends cleanly only at game over with the recorded final score and level.
                    if (m_intGameState != GameOver || m_session.Progress().Score != h.scoreEnd ||
                        m_session.Level() != h.levelEnd) {
                        StopWatching(WatchEnd::Departed,
                                     "The replay departs from the recording at frame " + std::to_string(frame - 1) +
                                         ": the recorded game is over with score " + std::to_string(h.scoreEnd) +
                                         " at level " + std::to_string(h.levelEnd) + ", the replay stands at score " +
                                         std::to_string(m_session.Progress().Score) + ", level " +
                                         std::to_string(m_session.Level()) + ".");
                    } else {
                        StopWatching(WatchEnd::Ended);
                    }
                    return m_blnRunning;
                }
            }
        }
    } catch (const GameError& e) {
        // An error is logged with the stage reached and marks the loop failed.
        DebugLog().WriteError("WatchPass", e.Number(), e.Description(), lngLine);
        m_blnLoopFailed = true;
        return false;
    } catch (const std::exception& e) {
        DebugLog().WriteError("WatchPass", 0, e.what(), lngLine);
        m_blnLoopFailed = true;
        return false;
    }
    return m_blnRunning;
}

void frmMain::DrawReplayMark() {
    if (!Watching()) return;
    std::string mark = "REPLAY";
    // At speed 2 and paused, the mark reads "REPLAY 2x (paused)"; speed 1 shows no figure.
    if (m_intWatchSpeed > 1) mark += " " + std::to_string(m_intWatchSpeed) + "x";
    if (m_blnWatchPaused) mark += " (paused)";
    DrawString(mark, static_cast<float>(g_rcPlayfield.left + 6), static_cast<float>(g_rcPlayfield.top + 4),
               info::kLeft, info::kYellow);
}

}  // namespace quelbrin
