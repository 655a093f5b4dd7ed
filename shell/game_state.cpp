// The game state machine: the only writer of the state, with each state's entry actions.
#include "audio_input/sound_effects.h"
#include "persistence/debug_log.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

// Changes the game state and runs its entry actions. SetGameState always works in one order: it
// turns off the text screens and the pictures of the state left, resets the highlight and panel
// through ResetHighlightAndPanel, lets the screen left start closing, stores the new state, runs
// that state's entry actions and then the new screen's Enter. HidePaddles and
// MovePointerToRegionCentre are helpers for those entry actions. Playing, GameOver and GetReady
// carry most of the game's flow: starting rounds, ending the recording and clearing each level's
// counters.
void frmMain::ResetHighlightAndPanel() {
    m_blnFocusByKeys = false;
    m_intLastFocus = 0;
    if (m_objSprites.m_sprHighlight) {
        m_objSprites.m_sprHighlight->Active = false;
        m_objSprites.m_sprHighlight->FrameCurrent = 0;
        m_objSprites.m_sprHighlight->Region_HighLight = 0;
        m_objSprites.m_sprHighlight->Region_MouseDown = 0;
    }
    if (m_objSprites.m_sprPanel) {
        m_objSprites.m_sprPanel->Active = false;
        m_objSprites.m_sprPanel->FrameCurrent = 2;
        m_objSprites.m_sprPanel->Region_HighLight = 0;
        m_objSprites.m_sprPanel->Region_MouseDown = 0;
    }
}

void frmMain::HidePaddles() {
    // Paddles 1 to 3 are turned off; a missing paddle is skipped.
    for (int i = 1; i <= 3; ++i)
        if (cSprite* paddle = m_session.Paddles().Paddle(i)) paddle->Active = false;
}

void frmMain::MovePointerToRegionCentre(int screen, int number) {
    MovePointerTo(RegionRect(screen, number));
}

// The screen left gets Leave while m_intGameState still holds the old state, so ScreenOf finds the
// right screen.
void frmMain::SetGameState(int16_t newState) {
    try {
        // 1. The text screens are off until their state turns them on again.
        m_blnShowInstructions = false;
        m_blnShowCongrats = false;
        m_blnShowHighScores = false;

        // 2. Pictures of the previous state.
        if (m_objSprites.m_sprGetReady) m_objSprites.m_sprGetReady->Active = false;
        if (m_objSprites.m_sprGameOver) m_objSprites.m_sprGameOver->Active = false;
        // The pointer is turned on for every state; Playing turns it off again.
        if (m_objSprites.m_sprPointer) m_objSprites.m_sprPointer->Active = true;

        // 3. Highlight and panel.
        ResetHighlightAndPanel();

        // 4. A menu screen that is left starts closing.
        Screen& left = ScreenOf(m_intGameState);
        if (left.Zooms()) {
            // A zooming screen starts its closing phase and is remembered as the previous menu.
            left.ZoomPhase() = 2;
            m_intPrevMenuState = m_intGameState;
        }
        left.Leave();

        // 5. The new state.
        m_intGameState = newState;

        // 6. Entry actions.
        switch (newState) {
            case Playing:
                if (m_objSprites.m_sprPointer) m_objSprites.m_sprPointer->Active = false;
                if (g_intMode == kModeClassic) {
                    // Entering Playing with a classic round under way only plays the fuse;
                    // otherwise a new round moves Level up by one, e.g. 3 to 4, before
                    // InitClassicLevel.
                    if (m_blnRoundActive) {
                        PlayEffect(kEffectFuse);
                        break;
                    }
                    if (m_objSprites.m_sprClassicBomber) m_objSprites.m_sprClassicBomber->Active = true;
                    m_blnShowPaddles = true;
                    if (g_blnWindowed) InitMouse();
                    PlayMusic(m_intMusicTrack);
                    m_blnRoundActive = true;
                    m_session.Progress().Level = static_cast<int16_t>(m_session.Level() + 1);
                    InitClassicLevel();
                    m_blnGameInProgress = true;
                } else {
                    // The modern mode leaves the level alone here; AdvanceFromLevelScreen moves it
                    // on.
                    PlayMusic(m_intMusicTrack);
                    if (g_blnWindowed) InitMouse();
                    m_blnGameInProgress = true;
                    m_blnRoundActive = true;
                    PlayEffect(kEffectFuse);
                }
                break;
            case Loading:
                break;
            case Demo:
                StartDemo();
                PlayEffect(kEffectSlide);
                break;
            case Instructions:
                PlayEffect(kEffectSlide);
                m_blnShowPaddles = false;
                if (m_objSprites.m_sprClassicBomber) m_objSprites.m_sprClassicBomber->Active = false;
                m_blnShowInstructions = true;
                scroll_.StartStory(g_rcPlayfield);
                PlayMusic(kTrackIntro);
                HidePaddles();
                break;
            case HighScoreList:
                PlayEffect(kEffectSlide);
                m_blnShowPaddles = false;
                if (m_objSprites.m_sprClassicBomber) m_objSprites.m_sprClassicBomber->Active = false;
                m_blnShowHighScores = true;
                scroll_.StartHighScores(g_rcPlayfield);
                HidePaddles();
                break;
            case MainMenu:
                // A game left for the menu is not recorded further (its recording is dropped).
                DropGameRecording();
                // The demo's caption asks to resume from now on.
                m_blnFirstVisit = false;
                break;
            case Options:
                // Options drops any recording too, as the main menu does.
                DropGameRecording();
                break;
            case BonusSummary:
                m_blnHideObstacles = true;
                StopEffect(kEffectFuse);
                PlayMusic(kTrackIntro);
                break;
            case LevelComplete:
                m_blnHideObstacles = true;
                m_intLastLevelState = LevelComplete;
                StopEffect(kEffectFuse);
                PlayMusic(kTrackIntro);
                break;
            case GameOver:
                // The recording is ended and handed on before HighScoreCheck runs.
                m_session.Classic().m_intClassicNextBomb = 0;
                StopEffect(kEffectFuse);
                PlayMusic(kTrackIntro);
                if (m_objSprites.m_sprGameOver) m_objSprites.m_sprGameOver->Active = true;
                m_blnGameInProgress = false;
                m_blnShowPaddles = false;
                if (m_objSprites.m_sprClassicBomber) m_objSprites.m_sprClassicBomber->Active = false;
                EndGameRecording();
                HighScoreCheck();
                if (g_blnWindowed) KillMouse();
                // With the round over, the next classic Playing starts a new round.
                m_blnRoundActive = false;
                break;
            case GetReady:
                m_intLastLevelState = GetReady;
                m_blnHideObstacles = false;
                // Each level's counters are zeroed on every GetReady, including a watch's start.
                m_session.Play().m_lngBombsMissed = 0;
                m_session.Play().m_lngPointsMissed = 0;
                m_session.Play().m_lngBombsCaught = 0;
                m_session.Play().m_lngBonusPoints = 0;
                m_session.Play().m_lngLevelPoints = 0;
                m_session.Play().m_levelFigures = {};
                if (m_objSprites.m_sprGetReady) m_objSprites.m_sprGetReady->Active = true;
                PlayEffect(kEffectReady);
                m_blnShowPaddles = true;
                // Only the modern mode sets the paddle orientation.
                if (g_intMode == kModeModern) SetPaddleOrientation();
                break;
            default:
                break;
        }
        // The screen's own entry actions.
        ScreenOf(newState).Enter();
        // Keyboard focus is shown when keys were used last.
        if (m_blnKeysLastUsed) ShowDefaultFocus();
    } catch (const std::exception&) {
        // The steps before the failing one stay done; nothing is logged.
        m_platform.system->Beep();
    }
}

}  // namespace quelbrin
