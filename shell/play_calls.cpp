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
        if (f_.Watching()) return;  // a replay changes nothing of the player's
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
        // The fireworks start a second from now.
        f_.scroll_.StartCongrats(g_rcPlayfield, f_.m_lngFrameNumber);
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
    TextureRef Texture(int slot) override { return TextureOf(slot); }

private:
    frmMain& f_;
};

}  // namespace

std::unique_ptr<PlayHost> MakeFormPlayHost(frmMain& form) { return std::make_unique<FormPlayHost>(form); }

void frmMain::ResetGame() {
    try {
        m_session.ResetGame(g_intMode);
        g_blnScoreRecorded = false;
        m_blnGameInProgress = false;
        m_blnRoundActive = false;
        if (m_intBackground != 1) {
            m_intBackground = 1;
            InitBackGround(1);
        }
    } catch (const GameError& e) {
        DebugLog().WriteError("frmMain.ResetGame", e.Number(), e.Description());
    }
}

void frmMain::InitLevel() {
    if (m_objSprites.m_sprGetReady) m_objSprites.m_sprGetReady->Active = false;
    // A level that cannot be set up (missing, or its objects unreadable in a damaged file) is told and
    // play goes back to the menu: it never waits on a get-ready that cannot start.
    if (!m_session.InitModernLevel(m_blnDemo, demo_.m_intDemoIndex) && !m_blnDemo) {
        m_blnLevelMissing = true;
        const std::string level = "Level " + std::to_string(m_session.Play().LevelToPlayNumber());
        m_strLevelMissing = m_session.Play().LevelMissing()
                                ? level + " is missing from the level file."
                                : level + " could not be set up from Levels.dat, which may be damaged.";
    }
}

void frmMain::ReportLevelFileProblem() {
    const std::string problem = std::move(m_strLevelFileProblem);
    m_strLevelFileProblem.clear();
    ShowMessageBox(problem, kButtonsOk);
}

void frmMain::ReportSaveFailure() {
    // Told once: later failures of the same file are only logged.
    m_lngSaveFailuresTold = INT64_MAX;
    ShowMessageBox("Your progress could not be saved (is the disk full?). The game goes on without saving.",
                   kButtonsOk);
}

void frmMain::ReportMissingLevel() {
    m_blnLevelMissing = false;
    m_blnRoundActive = false;
    ShowMessageBox(m_strLevelMissing, kButtonsOk, [this](int16_t) { SetGameState(MainMenu); });
}

void frmMain::StartDemo() {
    demo_.Begin(g_intMode, m_lngFrameNumber);
    g_intMode = kModeModern;
    m_blnDemo = true;
    m_blnShowPaddles = true;
    m_blnHideObstacles = false;
    // A short level file's levels come round again until seven have been shown.
    if (!demo_.TakeLevels(m_session.Play().ChooseDemoLevels())) {
        // Not one level to show: the demo ends at once.
        DebugLog().WriteToLog("The level file has no level for the demo");
        EndDemo();
        return;
    }
    m_session.Progress().Level = demo_.FirstLevel();
    InitLevel();
    SetGameState(Playing);
}

void frmMain::SetPaddleOrientation() { m_session.SetPaddleOrientation(g_intMode); }
void frmMain::MovePaddles(int32_t x, int32_t) {
    if (Watching()) return;  // the recording moves the paddles
    if (!m_blnDemo && !m_blnPaused && !m_blnSuspended) m_recorder.Pointer(x);
    m_session.MovePointer(x, g_intMode, m_blnDemo, m_blnPaused || m_blnSuspended);
}
bool frmMain::LevelHasShields() const { return !m_session.Play().m_colShieldSprites.Empty(); }

double frmMain::NextWakeMs() const {
    if (Watching()) return m_dblWatchDueMs;
    return std::min<double>(clock_.NextFrameMs(), m_session.NextDropMs(g_intMode, m_blnRoundActive, clock_.ElapsedMs()));
}

void frmMain::DrawActiveBombs() {
    for (const auto& d : m_session.Play().m_colDroppers)
        for (cSprite& b : d->ActiveBombs) b.Render();
}

void frmMain::DrawBombers() {
    for (const auto& d : m_session.Play().m_colDroppers)
        if (d->Sprite->Active) d->Sprite->Render();
}

}  // namespace quelbrin
