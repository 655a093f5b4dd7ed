// Ending the program: the close request (refused during play; in a menu the save question and the
// high-score check first) and the unload that releases everything.
#include "audio_input/music_player.h"
#include "persistence/debug_log.h"
#include "presentation/render_device.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {
// Runs one release; whatever goes wrong in it does not stop the others.
template <typename F>
void Attempt(F release) {
    try {
        release();
    } catch (...) {
    }
}
}  // namespace

namespace {
// The close box is refused while a level is in play (but never while loading, or once the loop has
// stopped on an error).
bool CloseRefused(const frmMain& f) { return !f.m_blnLoading && !f.m_blnLoopFailed && f.m_blnRoundActive; }
}  // namespace

void frmMain::OnCloseRequest() {
    if (messageBox_.IsOpen()) {
        // No question is asked inside an open box: the box ends as closed, and the close runs after it.
        if (!CloseRefused(*this)) m_blnCloseRequested = true;
        return;
    }
    QueryUnload(true, [this] {
        m_blnClosing = true;
        m_blnRunning = false;
    });
}

void frmMain::RunPendingClose() {
    if (!m_blnCloseRequested || messageBox_.IsOpen()) return;
    m_blnCloseRequested = false;
    if (m_blnRunning) OnCloseRequest();
}

void frmMain::OnEndRequest() {
    if (m_blnEndRequested) return;
    m_blnEndRequested = true;
    // The scores are kept as a close keeps them (settings are written as they change); the demo's
    // score is nobody's, and there is no game yet while the game starts.
    if (!m_blnStarting && !m_blnLoading && !m_blnDemo) HighScoreCheck();
    if (m_objSprites.m_sprGetReady) m_objSprites.m_sprGetReady->Active = false;
    m_blnClosing = true;
    m_blnRunning = false;
}

bool frmMain::QueryUnload(bool byPlayer, const std::function<void()>& closes) {
    // A loop that stopped on an error draws nothing more: the window may always close.
    if (m_blnLoading || !byPlayer || m_blnLoopFailed) {
        closes();
        return true;
    }
    if (m_blnRoundActive) return false;
    if (m_objSprites.m_sprGetReady) m_objSprites.m_sprGetReady->Active = false;
    m_blnClosing = true;
    SaveGamePrompt([this, closes] {
        HighScoreCheck();
        closes();
    });
    return true;
}

void frmMain::ReleaseSprites() {
    m_objText.Release();
    m_objSprites.Release();
    m_objScorePanel.Release();
    m_objBackgrounds.Release();
    cEffectBursts& effects = m_session.Effects();
    ClassicState& classic = m_session.Classic();
    cPlay& play = m_session.Play();
    play.m_sprAttractor.reset();
    for (auto& s : m_session.Paddles().Sprites) s.reset();
    for (auto* c : {&effects.m_colSparks, &effects.m_colExplosions, &effects.m_colSplash, &classic.m_colClassicBombs,
                    &classic.m_colClassicFalling, &classic.m_colChainMarkers, &play.m_colPegSprites,
                    &play.m_colShieldSprites, &play.m_colSplitterSprites})
        c->Clear();
    m_surfSplash.reset();
}

void frmMain::UnloadForm() {
    Attempt([&] {
        KillMouse();
        m_objDI.reset();
    });
    Attempt([&] { m_objDS.reset(); });
    Attempt([&] {
        if (g_objMP3Player) {
            const int16_t track = g_objMP3Player->CurrIndex();
            if (track >= 1 && track <= kMusicTrackCount) {
                g_objMP3Player->StopSound(track);
                g_objMP3Player->Remove(track);
            }
        }
        g_objMP3Player.reset();
    });
    Attempt([&] { ReleaseSprites(); });
    Attempt([&] {
        m_platform.device = nullptr;
        ReleaseRenderDevice();
    });
}

}  // namespace quelbrin
