// Classic play as the form reaches it: thin calls into gameplay/classic_play, and the form's side of
// the play interface (sounds, music, states, scenery, zooms, the mouse).
#include "audio_input/sound_effects.h"
#include "gameplay/random.h"
#include "persistence/debug_log.h"
#include "persistence/settings_store.h"
#include "shell/frm_main.h"

namespace quelbrin {
namespace {

class FormClassicHost : public ClassicHost {
public:
    explicit FormClassicHost(frmMain& form) : f(form) {}

    void PlayEffect(int slot) override { f.PlayEffect(slot); }
    void StopEffect(int slot) override { f.StopEffect(slot); }
    void PlayMusic(int16_t track) override { f.PlayMusic(track); }
    void LogError(const std::string& location, const GameError& e) override {
        DebugLog().WriteError(location, e.Number(), e.Description());
    }
    void LogLine(const std::string& text) override { DebugLog().WriteToLog(text); }
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override {
        return g_objDataFile.GetSetting(section, key, Variant::String(defaultValue));
    }
    void SaveSetting(const std::string& section, const std::string& key, const Variant& value) override {
        g_objDataFile.SaveSetting(section, key, value);
    }
    void SetGameState(int16_t state) override { f.SetGameState(state); }
    float FrameFactor() const override { return g_sngFrameFactor; }
    double ElapsedMs() const override { return g_dblElapsedMs; }
    // The effect bursts belong to the bomb interactions; until they are drawn, play goes on without them.
    void SpawnSplash(float, float, uint32_t) override {}
    void SpawnExplosion(float, float) override {}
    void SpawnSparks(float, float) override {}
    void SpawnBombSplash(const cSprite&, int) override {}
    void SpawnStyledExplosion(int32_t, int32_t, int) override {}

    bool RoundActive() const override { return f.m_blnRoundActive; }
    void SetRoundActive(bool active) override { f.m_blnRoundActive = active; }

    void ShowClassicScene(const ClassicScene& scene) override {
        SceneryRandom scenery;
        if (scene.background != f.m_intBackground) {
            f.m_intBackground = scene.background;
            f.InitBackGround(scene.background);
        }
        switch (scene.background) {
            case 1:
                f.CreateStars();
                f.CreateAsteroids();
                break;
            case 2:
                f.CreateBubbles();
                f.CreateSharks();
                break;
            case 3:
                f.CreateJunk();
                break;
            default:
                break;
        }
        if (scene.city == CityRebuild::PlainWhenStyled && f.m_intCityStyle != 0) f.CreateCityRow(0);
        if (scene.city == CityRebuild::RandomStyle) f.CreateCityRow(static_cast<int16_t>(RandomInteger(0, 2, false)));
        if (scene.musicTrack != 0) f.m_intMusicTrack = scene.musicTrack;
    }
    void CreateStars() override {
        SceneryRandom scenery;
        f.CreateStars();
    }
    void HideGetReady() override {
        if (f.m_sprGetReady) f.m_sprGetReady->Active = false;
    }
    void StartLevelZoom(bool zoomIn) override {
        if (zoomIn) {
            f.m_intZoomSize = 8;
            f.m_blnZoomIn = true;
        } else {
            f.m_intZoomSize = 800;  // the number shrinks from full size
            f.m_blnZoomOut = true;
        }
    }
    void ReleaseMouse() override {
        if (g_blnWindowed) f.KillMouse();
    }
    void Beep() override {
        if (f.m_platform.system) f.m_platform.system->Beep();
    }

private:
    frmMain& f;
};

}  // namespace

ClassicPlay& frmMain::Classic() {
    if (!m_objClassic) {
        m_objClassicHost = std::make_unique<FormClassicHost>(*this);
        m_objClassic = std::make_unique<ClassicPlay>(*m_objClassicHost, m_objPaddles, m_objClassicState);
    }
    for (size_t p = 1; p <= 3; ++p) m_objPaddles.sprite[p] = m_asprPaddles[p].get();
    m_objClassic->AttachBomber(m_sprClassicBomber.get());
    return *m_objClassic;
}

void frmMain::SetClassicScene(int16_t level) { Classic().SetScene(level); }
void frmMain::InitClassicLevel() { Classic().InitLevel(); }
void frmMain::MoveClassicBomber() { Classic().MoveBomber(); }
void frmMain::UpdateClassicBombs() { Classic().UpdateBombs(); }
void frmMain::ChainExplodeBombs() { Classic().ChainExplode(); }
void frmMain::ClassicDropTimer() { Classic().DropTimer(g_dblElapsedMs); }

}  // namespace quelbrin
