// Classic play as the form reaches it: thin calls into gameplay/classic_play, and the form's side of
// what Classic play needs beyond the common play interface (the round flag, the screens, the scene,
// the zooms and the mouse).
#include "core/random.h"
#include "shell/frm_main.h"

namespace quelbrin {
namespace {

// Gives ClassicPlay its view of the form through the ClassicHost interface. It holds a reference
// to the form, so it must not outlive the form.
class FormClassicHost final : public ClassicHost {
public:
    explicit FormClassicHost(frmMain& form) : f(form) {}

    bool RoundActive() const override { return f.m_blnRoundActive; }
    void SetRoundActive(bool active) override { f.m_blnRoundActive = active; }
    void EnterGetReady() override { f.SetGameState(GetReady); }
    void PlayMusic(int16_t track) override { f.PlayMusic(track); }

    void ShowClassicScene(const ClassicScene& scene) override {
        SceneryRandom scenery;
        // The background is rebuilt only when it changes. The scenery for the background is made
        // again on every call.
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
        // The row is rebuilt as style 0 only when it is not already style 0.
        if (scene.city == CityRebuild::PlainWhenStyled && f.m_objBackgrounds.m_intCityStyle != 0) f.CreateCityRow(0);
        // The style is drawn by RandomInteger between 0 and 2.
        if (scene.city == CityRebuild::RandomStyle) f.CreateCityRow(static_cast<int16_t>(RandomInteger(0, 2, false)));
        // A track of 0 keeps the current one.
        if (scene.musicTrack != 0) f.m_intMusicTrack = scene.musicTrack;
    }
    void CreateStars() override {
        SceneryRandom scenery;
        f.CreateStars();
    }
    void HideGetReady() override {
        if (f.m_objSprites.m_sprGetReady) f.m_objSprites.m_sprGetReady->Active = false;
    }
    void StartLevelZoom(bool zoomIn) override {
        // Each direction sets its own start size and its own flag; the flag for the other
        // direction is left as it is.
        if (zoomIn) {
            f.m_objScorePanel.m_intZoomSize = 8;
            f.m_objScorePanel.m_blnZoomIn = true;
        } else {
            f.m_objScorePanel.m_intZoomSize = 800;  // the number shrinks from full size down to nothing
            f.m_objScorePanel.m_blnZoomOut = true;
        }
    }
    void ReleaseMouse() override {
        // The mouse is released only in windowed play.
        if (g_blnWindowed) f.KillMouse();
    }

private:
    frmMain& f;
};

}  // namespace

std::unique_ptr<ClassicHost> MakeFormClassicHost(frmMain& form) { return std::make_unique<FormClassicHost>(form); }

ClassicPlay& frmMain::Classic() {
    // The bomber sprite is handed over on every call, so the rules always get the sprite the form
    // holds at that moment, and a later replacement of it is picked up.
    m_session.AttachClassicBomber(m_objSprites.m_sprClassicBomber.get());
    return m_session.ClassicRules();
}

void frmMain::SetClassicScene(int16_t level) { Classic().SetScene(level); }
void frmMain::InitClassicLevel() { Classic().InitLevel(); }

}  // namespace quelbrin
