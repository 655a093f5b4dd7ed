// The options screen: its regions, its buttons' releases (the mode check boxes, the window check box,
// back to the main menu and on to play), and the volume sliders: stored volumes shown as knob
// positions and applied to the music and the effects; dragging a knob stores and applies at once.
#include "shell/screens/options_screen.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "audio_input/music_player.h"
#include "audio_input/sound_effects.h"
#include "core/conventions.h"
#include "level_data/variant.h"
#include "persistence/debug_log.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "platform/system.h"
#include "presentation/sprite_catalogue.h"
#include "shell/game_state.h"
#include "shell/screen_registry.h"
#include "shell/screens/menu_pictures.h"

namespace quelbrin {

using namespace menu;

namespace {

// Pixels a volume knob moves for one press of Left or Right.
constexpr int32_t kSliderStep = 7;

struct Slider {
    const settings::Setting& stored;
    int track;     // options region of the track
    int16_t type;  // sound type the volume applies to
};

const Slider kSliders[3] = {{settings::kVolMusic, 0, 0},
                            {settings::kVolMusic, 4, kSoundTypeMusic},
                            {settings::kVolEffects, 5, kSoundTypeEffects}};

int32_t ClampVolume(double volume) {
    return std::clamp(NearestInt(std::clamp(volume, -1e9, 1e9)), settings::kVolumeMin, settings::kVolumeMax);
}

// What a button does once its question is answered fails as the button itself would: logged.
std::function<void()> Guarded(std::function<void()> action) {
    return [action = std::move(action)] {
        try {
            action();
        } catch (const GameError& e) {
            DebugLog().WriteError("m_MouseUp_frmOptions", e.Number(), e.Description());
        }
    };
}

// Asks whether the game in progress may end, with the pointer on Yes; `ends` runs on Yes.
void EndCurrentGame(ScreenHost& host, std::function<void()> ends) {
    host.MovePointerToRegionCentre(ScreenRegistry::kMessageBoxSlot, 2);
    host.ShowMessageBox("End current game?", kButtonsYesNo, [ends = Guarded(std::move(ends))](int16_t answer) {
        if (answer == kMsgYes) ends();
    });
}

void StoreMode(int16_t mode) {
    g_intMode = mode;
    settings::Save(g_objDataFile, settings::kMode, mode);
}

}  // namespace

void OptionsScreen::BuildRegions() {
    const Corner c = CornerOf(host_.Sprites().m_sprMenuOptions, kMenuCornerX, kMenuCornerY);
    auto& r = regions_;
    r.assign(1, Rect{});
    r.push_back(At(c, 44, 162, 219, 176));   // 1 main menu
    r.push_back(At(c, 206, 44, 221, 57));    // 2 Classic
    r.push_back(At(c, 105, 44, 121, 57));    // 3 Modern
    r.push_back(At(c, 149, 99, 220, 104));   // 4 music volume track
    r.push_back(At(c, 149, 117, 220, 122));  // 5 effects volume track
    r.push_back(At(c, 146, 136, 161, 150));  // 6 Windowed
    r.push_back(At(c, 44, 190, 219, 206));   // 7 play
    r.resize(10);
    SetKnobRegions();
}

void OptionsScreen::SetKnobRegions() {
    if (regions_.size() < 10) regions_.resize(10);
    for (int knob = 1; knob <= 2; ++knob) {
        const auto& sprite = host_.Sprites().m_asprSliderKnobs[static_cast<size_t>(knob)];
        regions_[static_cast<size_t>(7 + knob)] = sprite ? BoundsOf(*sprite) : Rect{};
    }
}

const ScreenPattern* OptionsScreen::Pattern() const {
    static const ScreenPattern kPattern{{7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {2, 3, 4, 5, 6, 1, 7},
                                        2, 6, 0, 1, Placement::Exact};
    return &kPattern;
}

const std::vector<int>& OptionsScreen::FocusOrder() const {
    static const std::vector<int> kOrder{3, 2, 4, 5, 6, 1, 7};
    return kOrder;
}

// The check boxes and volume sliders are small: their focus takes the whole line of the control with
// its label, as wide a mark as a button's.
Rect OptionsScreen::FocusRect(int region) const {
    const Rect& r = Region(region);
    if (region < 2 || region > 6) return r;
    // Left edge of the label, relative to the control's own left edge.
    constexpr int32_t kLabelLead[7] = {0, 0, 64, 70, 47, 57, 82};
    const int32_t middle = (r.top + r.bottom) / 2;
    return Rect{r.left - kLabelLead[region], middle - 8, r.right + 2, middle + 8};
}

cSprite* OptionsScreen::ZoomPicture() const { return host_.Sprites().m_sprMenuOptions.get(); }
cSprite* OptionsScreen::ZoomOverlay() const { return host_.Sprites().m_sprOverlayOptions.get(); }

void OptionsScreen::Enter() {
    host_.PlayEffect(kEffectSlide);
    ZoomPhase() = 1;
    InitVolumeSliders();
}

void OptionsScreen::PointerMoved(int32_t, int32_t) {
    for (int n = 1; n <= 2; ++n) {
        const auto& knob = host_.Sprites().m_asprSliderKnobs[static_cast<size_t>(n)];
        if (!knob || !knob->Active) continue;
        const Rect& track = Region(kSliders[n].track);
        const int32_t w = track.right - track.left;
        if (w <= 0) continue;
        // Only the pointer's x counts: the drag goes on above and below the track.
        const int32_t volume = ClampVolume(-5000.0 * (1.0 - static_cast<double>(host_.PointerX() - track.left) / w));
        settings::Save(g_objDataFile, kSliders[n].stored, volume);
        InitVolumeSliders();
    }
}

bool OptionsScreen::Press(int region) {
    if (region == 8 || region == 9) {
        // Holding a volume knob starts dragging it.
        if (auto& knob = host_.Sprites().m_asprSliderKnobs[static_cast<size_t>(region - 7)]) knob->Active = true;
    }
    return false;
}

void OptionsScreen::Release(int region) {
    // Any release ends a drag of a volume knob.
    for (int n = 1; n <= 2; ++n)
        if (auto& knob = host_.Sprites().m_asprSliderKnobs[static_cast<size_t>(n)]) knob->Active = false;
    ScreenHost& host = host_;
    try {
        switch (region) {
            case 2:  // Classic
                if (!host.ReleaseActs(2) || g_intMode == kModeClassic) break;
                if (host.GameInProgress()) {
                    EndCurrentGame(host, [this, &host] {
                        host.HighScoreCheck();
                        host.SaveGamePrompt(Guarded([this, &host] {
                            StoreMode(kModeClassic);
                            SetChecks();
                            host.ResetGame();
                            host.SetSuspended(false);
                        }));
                    });
                } else {
                    StoreMode(kModeClassic);
                    SetChecks();
                    host.ResetGame();
                }
                break;
            case 3:  // Modern (a Classic game cannot be saved: no save question)
                if (!host.ReleaseActs(3) || g_intMode == kModeModern) break;
                if (host.GameInProgress()) {
                    EndCurrentGame(host, [this, &host] {
                        host.HighScoreCheck();
                        StoreMode(kModeModern);
                        SetChecks();
                        host.ResetGame();
                        host.SetSuspended(false);
                    });
                } else {
                    StoreMode(kModeModern);
                    SetChecks();
                }
                break;
            case 4:
            case 5:
                break;  // the volume tracks act while dragging
            case 6:  // Windowed
                if (host.ReleaseActs(6)) host.SwitchWindowMode();
                break;
            case 1:  // main menu
                if (!host.ReleaseActs(1)) break;
                if (host.GameInProgress()) {
                    EndCurrentGame(host, [&host] {
                        host.HighScoreCheck();
                        host.SaveGamePrompt(Guarded([&host] {
                            host.ResetGame();
                            host.SetGameState(MainMenu);
                            host.SetSuspended(false);
                        }));
                    });
                } else {
                    host.SetGameState(MainMenu);
                }
                break;
            case 7:  // play
                if (!host.ReleaseActs(7)) break;
                if (host.GameInProgress()) {
                    host.SetGameState(host.Suspended() ? Playing : GetReady);
                } else if (!g_strPlayerSection.empty()) {
                    if (g_intMode == kModeClassic) {
                        host.BeginGameRecording();
                        host.SetGameState(GetReady);
                    } else {
                        host.ResumeSavedGame();
                    }
                } else {
                    host.SetGameState(Players);
                }
                host.SetSuspended(false);
                break;
            default:
                break;
        }
    } catch (const GameError& e) {
        DebugLog().WriteError("m_MouseUp_frmOptions", e.Number(), e.Description());
    }
}

bool OptionsScreen::ControlKey(int keyCode, int focus) {
    if ((keyCode != kKeyLeft && keyCode != kKeyRight) || (focus != 4 && focus != 5)) return false;
    // A focused volume slider: its knob is dragged one step, as by the mouse.
    const int direction = keyCode == kKeyLeft ? -1 : 1;
    const Rect& knob = Region(focus + 4);
    const int32_t x = NearestInt(knob.left + (knob.right - knob.left) / 2.0);
    const int32_t y = NearestInt(knob.top + (knob.bottom - knob.top) / 2.0);
    host_.PointAt(x, y);
    host_.DispatchMouseDown(kButtonLeft);
    host_.PointAt(x + direction * kSliderStep, y);
    host_.DispatchMouseUp(kButtonLeft);
    host_.ShowFocusOn(focus);
    return true;
}

void OptionsScreen::Draw(bool open) {
    SpriteCatalogue& s = host_.Sprites();
    menu::Draw(s.m_sprMenuOptions);
    if (open) DrawIfActive(s.m_sprHighlight);
    menu::Draw(s.m_sprOverlayOptions);
    if (open) {
        SetChecks();
        DrawVolumeSliders();
    }
}

void OptionsScreen::InitVolumeSliders() {
    try {
        for (int n = 1; n <= 2; ++n) {
            const Slider& slider = kSliders[n];
            const int32_t volume = ClampVolume(Val(settings::Get(g_objDataFile, slider.stored)));
            const Rect& track = Region(slider.track);
            const int32_t w = track.right - track.left, h = track.bottom - track.top;
            const int32_t centreX = NearestInt(track.left + w * (1.0 - volume / -5000.0));
            const int32_t centreY = NearestInt(track.top + h / 2.0);
            if (auto& knob = host_.Sprites().m_asprSliderKnobs[static_cast<size_t>(n)]) {
                knob->LocationX = static_cast<float>(centreX) - knob->Width / 2;
                knob->LocationY = static_cast<float>(centreY) - knob->Height / 2;
                knob->SetVertexes();
            }
            if (auto& bar = host_.Sprites().m_asprSliderBars[static_cast<size_t>(n)]) {
                bar->LocationX = static_cast<float>(track.left);
                bar->LocationY = static_cast<float>(track.top);
                bar->Height = static_cast<float>(h);
                bar->Width = static_cast<float>(std::max(centreX - track.left, 1));
                bar->SetVertexes();
            }
            SetVolumeByType(slider.type, volume);
        }
        SetKnobRegions();
    } catch (const GameError& e) {
        DebugLog().WriteError("InitVolumeSliders", e.Number(), e.Description());
    }
}

void OptionsScreen::SetVolumeByType(int16_t type, int32_t volume) {
    try {
        for (int slot = 1; slot <= kSoundSlotCount; ++slot) {
            clsDSWave8& effect = g_aSounds[static_cast<size_t>(slot)];
            if (effect.SoundType == type) effect.SetVolume(volume);
        }
    } catch (const GameError&) {
        host_.Beep();
        return;
    }
    if (type == kSoundTypeMusic && g_objMP3Player) {
        try {
            int32_t musicVolume = volume;
            g_objMP3Player->SetVolume(musicVolume);
        } catch (const GameError&) {
            // The music keeps the volume it had.
        }
    }
}

void OptionsScreen::DrawVolumeSliders() {
    for (int n = 1; n <= 2; ++n) {
        if (auto& bar = host_.Sprites().m_asprSliderBars[static_cast<size_t>(n)]) bar->Render();
        if (auto& knob = host_.Sprites().m_asprSliderKnobs[static_cast<size_t>(n)]) knob->Render();
    }
}

void OptionsScreen::SetChecks() {
    try {
        // The mode in use follows the stored one whenever the options screen is drawn.
        g_intMode = static_cast<int16_t>(NearestInt(std::clamp(Val(settings::Get(g_objDataFile, settings::kMode)),
                                                               -32768.0, 32767.0)));
        if (!host_.Sprites().m_sprCheck) return;
        cSprite& check = *host_.Sprites().m_sprCheck;
        auto drawAt = [&](int region, float frame) {
            const Rect& r = Region(region);
            check.FrameCurrent = frame;
            check.LocationX = static_cast<float>(r.left);
            check.LocationY = static_cast<float>(r.top);
            check.SetVertexes();
            check.Render();
        };
        if (g_intMode == kModeModern) {
            drawAt(3, 1);
            drawAt(2, 0);
        } else if (g_intMode == kModeClassic) {
            drawAt(3, 0);
            drawAt(2, 1);
        }
        drawAt(6, g_blnWindowed ? 0 : 1);
    } catch (const GameError& e) {
        DebugLog().WriteError("frmMain.SetChecks", e.Number(), e.Description());
    }
}

}  // namespace quelbrin
