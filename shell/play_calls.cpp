// The form's side of play: the host that answers play's needs, and the procedures the frame
// dispatcher and the state machine call, each a thin call into gameplay/.
#include <algorithm>
#include <limits>

#include "audio_input/sound_effects.h"
#include "core/random.h"
#include "persistence/debug_log.h"
#include "persistence/settings_store.h"
#include "presentation/textures.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

class FormPlayHost final : public PlayHost {
public:
    explicit FormPlayHost(frmMain& form) : f_(form) {}

    void PlayEffect(int slot) override { f_.PlayEffect(slot); }
    void StopEffect(int slot) override { f_.StopEffect(slot); }
    void SelectMusicTrack(int16_t track) override { f_.m_intMusicTrack = track; }
    void Beep() override {
        if (f_.m_platform.system) f_.m_platform.system->Beep();
    }
    void LogError(const std::string& location, const GameError& e) override {
        DebugLog().WriteError(location, e.Number(), e.Description());
    }
    void LogLine(const std::string& text) override { DebugLog().WriteToLog(text); }
    std::string GetSetting(const std::string& section, const std::string& key, const std::string& def) override {
        return g_objDataFile.GetSetting(section, key, Variant::String(def));
    }
    void SaveSetting(const std::string& section, const std::string& key, const Variant& value) override {
        g_objDataFile.SaveSetting(section, key, value);
    }
    void EndPlay(PlayEnd how) override {
        switch (how) {
            case PlayEnd::LevelComplete: f_.SetGameState(LevelComplete); break;
            case PlayEnd::BonusSummary: f_.SetGameState(BonusSummary); break;
            case PlayEnd::GameOver: f_.SetGameState(GameOver); break;
        }
    }
    bool BeginCongratulations() override {
        if (f_.m_blnShowCongrats) return false;
        f_.m_blnRoundActive = false;
        f_.PlayEffect(kEffectSlide);
        f_.m_blnShowPaddles = false;
        f_.m_blnShowCongrats = true;
        f_.m_lngCongratsTop = g_rcPlayfield.bottom + 5;
        // The fireworks start a second from now.
        f_.m_lngLastFireworkFrame = f_.m_lngFrameNumber;
        f_.m_sngFireworkWait = 1;
        f_.PlayMusic(5);
        if (g_blnWindowed) f_.KillMouse();
        return true;
    }
    void SetUpScene(int16_t background, int16_t cityStyle) override {
        {
            SceneryRandom scenery;
            f_.m_intBackground = background;
            f_.InitBackGround(background);
            switch (background) {
                case 1: f_.CreateStars(); f_.CreateAsteroids(); break;
                case 2: f_.CreateBubbles(); f_.CreateSharks(); break;
                case 3: f_.CreateJunk(); break;
                default: break;
            }
        }
        if (background >= 1 && background <= 3) f_.CreateAttractorSprite();  // it bends the bombs: play's draw
        SceneryRandom scenery;
        f_.CreateCityRow(cityStyle);
    }
    float FrameFactor() const override { return g_sngFrameFactor; }
    double ElapsedMs() const override { return g_dblElapsedMs; }
    TextureRef Texture(int slot) override { return TextureOf(slot); }

private:
    frmMain& f_;
};

}  // namespace

std::unique_ptr<PlayHost> MakeFormPlayHost(frmMain& form) { return std::make_unique<FormPlayHost>(form); }

void frmMain::ResetGame() {
    try {
        g_lngScore = 0;
        g_intLevel = 0;
        m_play.m_lngLevelPoints = 0;
        m_play.m_lngRegainPoints = 0;
        m_play.m_lngBombsCaught = m_play.m_lngBonusPoints = m_play.m_lngBombsMissed = m_play.m_lngPointsMissed = 0;
        m_play.m_levelFigures = {};
        m_blnHalveBombs = false;
        m_play.m_intBombsHandled = 0;
        m_play.m_blnBonusDue = false;
        m_play.m_intEnvEffect = 0;
        m_play.m_blnLevelEnding = false;
        m_intClassicCaught = 0;
        m_colClassicBombs.Clear();
        // The last level's bombers with their bombs, and its pegs, shields and splitters go with the
        // game: the menus show their own scene only.
        m_play.m_colDroppers.clear();
        m_play.m_colPegSprites.Clear();
        m_play.m_colShieldSprites.Clear();
        m_play.m_colSplitterSprites.Clear();
        g_blnScoreRecorded = false;
        m_blnGameInProgress = false;
        m_blnRoundActive = false;
        m_play.Paddles.m_intOrientation = 1;
        if (m_intBackground != 1) {
            m_intBackground = 1;
            InitBackGround(1);
        }
        m_play.Paddles.m_intPaddleStyle = 1;
        for (int p = 1; p <= 3; ++p)
            if (cSprite* s = m_play.Paddles.Paddle(p)) s->Active = true;
        m_play.Paddles.m_intPaddles = 3;
        SetPaddleOrientation();
    } catch (const GameError& e) {
        DebugLog().WriteError("frmMain.ResetGame", e.Number(), e.Description());
    }
}

void frmMain::InitLevel() {
    if (m_objSprites.m_sprGetReady) m_objSprites.m_sprGetReady->Active = false;
    // A chain explosion or a drop left due by Classic play has no place in a Modern level.
    m_objClassicState.m_blnChainExplode = false;
    m_colChainMarkers.Clear();
    m_play.Effects.m_colSplash.Clear();
    m_play.Effects.m_blnSplashActive = false;
    PlayRandom play;
    if (!m_play.InitLevel(m_blnDemo, m_intDemoIndex) && m_play.LevelMissing() && !m_blnDemo) {
        m_blnLevelMissing = true;
        m_strLevelMissing = "Level " + std::to_string(m_play.LevelToPlayNumber()) + " is missing from the level file.";
    }
    m_blnClassicDropDue = false;
}

void frmMain::ReportMissingLevel() {
    m_blnLevelMissing = false;
    m_blnRoundActive = false;
    ShowMessageBox(m_strLevelMissing, kButtonsOk);
    SetGameState(MainMenu);
}

void frmMain::StartDemo() {
    m_colDemoLevels.assign(1, 0);
    m_intSavedMode = g_intMode;
    g_intMode = kModeModern;
    m_intDemoIndex = 1;
    m_blnDemo = true;
    m_blnShowPaddles = true;
    m_lngDemoLevelStart = m_lngFrameNumber;
    m_blnHideObstacles = false;
    for (int16_t n : m_play.ChooseDemoLevels()) m_colDemoLevels.push_back(n);
    if (m_colDemoLevels.size() < 2) {
        // Not one level to show: the demo ends at once.
        DebugLog().WriteToLog("The level file has no level for the demo");
        EndDemo();
        return;
    }
    // A short level file: its levels come round again until seven have been shown.
    const size_t chosen = m_colDemoLevels.size() - 1;
    for (size_t k = 0; m_colDemoLevels.size() < 8; ++k) m_colDemoLevels.push_back(m_colDemoLevels[1 + k % chosen]);
    g_intLevel = m_colDemoLevels[1];
    InitLevel();
    SetGameState(Playing);
}

void frmMain::SetPaddleOrientation() {
    PlayRandom play;
    m_play.SetPaddleOrientation(g_intMode);
}
void frmMain::MovePaddles(int32_t x, int32_t) { m_play.Paddles.MovePaddles(x, g_intMode, m_blnDemo, m_blnPaused || m_blnSuspended); }
void frmMain::MoveDemoPaddles() { m_play.MoveDemoPaddles(m_blnRoundActive, m_blnDemo); }
void frmMain::MoveBombers() { m_play.MoveBombers(m_blnRoundActive); }
void frmMain::UpdateModerBombs() { m_play.UpdateModerBombs(m_blnDemo); }
void frmMain::ShrinkLeftoverBombs() { m_play.ShrinkLeftoverBombs(); }
void frmMain::UpdateSplash() { m_play.Effects.UpdateSplash(m_play.Paddles.m_intOrientation, g_sngFrameFactor); }
void frmMain::ModernDropSchedule() { m_play.RunDropSchedule(g_dblElapsedMs); }
bool frmMain::LevelHasShields() const { return !m_play.m_colShieldSprites.Empty(); }

double frmMain::NextWakeMs() const {
    double wake = m_lngNextFrameMs;
    if (g_intMode == kModeModern && m_blnRoundActive) wake = std::min(wake, m_play.NextDropTimeMs(g_dblElapsedMs));
    // The Classic drop timer runs in every state; from level 10 on it is due on every pass anyway.
    if (g_intMode == kModeClassic && m_dblClassicDropMs > g_dblElapsedMs) wake = std::min(wake, m_dblClassicDropMs);
    return wake;
}

void frmMain::DrawActiveBombs() {
    for (const auto& d : m_play.m_colDroppers)
        for (cSprite& b : d->ActiveBombs) b.Render();
}

void frmMain::DrawBombers() {
    for (const auto& d : m_play.m_colDroppers)
        if (d->Sprite->Active) d->Sprite->Render();
}

}  // namespace quelbrin
