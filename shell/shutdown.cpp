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

void frmMain::OnCloseRequest() {
    if (!QueryUnload(true)) return;
    m_blnClosing = true;
    m_blnRunning = false;
}

bool frmMain::QueryUnload(bool byPlayer) {
    if (m_blnLoading || !byPlayer) return true;
    // A loop that stopped on an error draws nothing more: the window may always close.
    if (m_blnLoopFailed) return true;
    if (m_blnRoundActive) return false;
    if (m_sprGetReady) m_sprGetReady->Active = false;
    m_blnClosing = true;
    SaveGamePrompt();
    HighScoreCheck();
    return true;
}

void frmMain::ReleaseSprites() {
    for (auto* s : {&m_sprFont, &m_sprLockMark, &m_sprZoomDigit, &m_sprDigit, &m_sprProgress, &m_sprPointer,
                    &m_sprClassicBomber, &m_sprCheck, &m_sprGetReady, &m_sprGameOver, &m_sprAttractor,
                    &m_sprMenuStartup, &m_sprOverlayStartup, &m_sprMenuOptions, &m_sprOverlayOptions,
                    &m_sprMenuPlayers, &m_sprOverlayPlayers, &m_sprMenuLevels, &m_sprOverlayLevels,
                    &m_sprMenuNewPlayer, &m_sprOverlayNewPlayer, &m_sprMessageBox, &m_sprHighlight, &m_sprPanel,
                    &m_sprLabels})
        s->reset();
    for (auto& s : m_asprPaddles) s.reset();
    for (auto& s : m_asprSliderKnobs) s.reset();
    for (auto& s : m_asprSliderBars) s.reset();
    for (auto& s : m_asprMsgBoxParts) s.reset();
    for (auto& s : m_asprCities) s.reset();
    for (auto* c : {&m_colStars, &m_colAsteroids, &m_colBubbles, &m_colSharks, &m_colJunk, &m_colSparks,
                    &m_colExplosions, &m_colSplash, &m_colClassicBombs, &m_colClassicFalling, &m_colChainMarkers,
                    &m_colPegSprites, &m_colShieldSprites, &m_colSplitterSprites})
        c->Clear();
    m_texBackground.reset();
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
