// The options screen's volume sliders and check boxes: stored volumes shown as knob positions and
// applied to the music and the effects; dragging a knob stores and applies at once.
#include <algorithm>

#include "audio_input/music_player.h"
#include "audio_input/sound_effects.h"
#include "level_data/variant.h"
#include "persistence/debug_log.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

// Each slider pairs a stored volume setting with an Options track region and the sound type its
// volume is applied to.
struct Slider {
    const settings::Setting& stored;
    int track;     // options region of the track
    int16_t type;  // sound type the volume applies to
};

// The loops below read only entries 1 and 2, the same indices as the knob and bar sprite arrays.
const Slider kSliders[3] = {{settings::kVolMusic, 0, 0},
                            {settings::kVolMusic, 4, kSoundTypeMusic},
                            {settings::kVolEffects, 5, kSoundTypeEffects}};

// The inner clamp keeps the double inside int range before rounding; the outer clamp limits it to
// the volume range, so for example 1e12 becomes 1e9 and then kVolumeMax.
int32_t ClampVolume(double volume) {
    return std::clamp(NearestInt(std::clamp(volume, -1e9, 1e9)), settings::kVolumeMin, settings::kVolumeMax);
}

}  // namespace

void frmMain::InitVolumeSliders() {
    try {
        for (int n = 1; n <= 2; ++n) {
            const Slider& slider = kSliders[n];
            const int32_t volume = ClampVolume(Val(settings::Get(g_objDataFile, slider.stored)));
            const Rect& track = RegionRect(Options, slider.track);
            const int32_t w = track.right - track.left, h = track.bottom - track.top;
            // Volume 0 puts the knob centre at the track's right end and -5000 at its left; with
            // left 0 and width 100, -2500 gives 50.
            const int32_t centreX = NearestInt(track.left + w * (1.0 - volume / -5000.0));
            const int32_t centreY = NearestInt(track.top + h / 2.0);
            if (auto& knob = m_objSprites.m_asprSliderKnobs[static_cast<size_t>(n)]) {
                knob->LocationX = static_cast<float>(centreX) - knob->Width / 2;
                knob->LocationY = static_cast<float>(centreY) - knob->Height / 2;
                knob->SetVertexes();
            }
            if (auto& bar = m_objSprites.m_asprSliderBars[static_cast<size_t>(n)]) {
                bar->LocationX = static_cast<float>(track.left);
                bar->LocationY = static_cast<float>(track.top);
                bar->Height = static_cast<float>(h);
                // At the lowest volume the bar would be zero wide, so it is kept at least one
                // pixel.
                bar->Width = static_cast<float>(std::max(centreX - track.left, 1));
                bar->SetVertexes();
            }
            // The stored volume is applied to the sounds each time the knobs are placed, so
            // placing and applying stay together.
            SetVolumeByType(slider.type, volume);
        }
        // Runs after the knobs have moved, so the hit regions match their new positions.
        SetKnobRegions();
    } catch (const GameError& e) {
        DebugLog().WriteError("InitVolumeSliders", e.Number(), e.Description());
    }
}

void frmMain::SetVolumeByType(int16_t type, int32_t volume) {
    try {
        for (int slot = 1; slot <= kSoundSlotCount; ++slot) {
            clsDSWave8& effect = g_aSounds[static_cast<size_t>(slot)];
            // Only slots whose sound type matches take the volume; slot 0 is not visited.
            if (effect.SoundType == type) effect.SetVolume(volume);
        }
    } catch (const GameError&) {
        // A failure beeps and returns before the music is touched.
        if (m_platform.system) m_platform.system->Beep();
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

void frmMain::DragVolumeSliders() {
    for (int n = 1; n <= 2; ++n) {
        const auto& knob = m_objSprites.m_asprSliderKnobs[static_cast<size_t>(n)];
        if (!knob || !knob->Active) continue;
        const Rect& track = RegionRect(Options, kSliders[n].track);
        const int32_t w = track.right - track.left;
        // A track with no width would divide by zero.
        if (w <= 0) continue;
        // Only the pointer's x counts: the drag goes on above and below the track.
        const int32_t volume = ClampVolume(-5000.0 * (1.0 - static_cast<double>(PointerX() - track.left) / w));
        settings::Save(g_objDataFile, kSliders[n].stored, volume);
        // Re-reads the saved value, so the knob, the bar and the applied volume all follow what
        // was stored.
        InitVolumeSliders();
    }
}

void frmMain::DrawVolumeSliders() {
    for (int n = 1; n <= 2; ++n) {
        // The bar is drawn first so the knob covers it.
        if (auto& bar = m_objSprites.m_asprSliderBars[static_cast<size_t>(n)]) bar->Render();
        if (auto& knob = m_objSprites.m_asprSliderKnobs[static_cast<size_t>(n)]) knob->Render();
    }
}

void frmMain::SetChecks() {
    try {
        // The mode in use follows the stored one whenever the options screen is drawn.
        g_intMode = static_cast<int16_t>(NearestInt(std::clamp(Val(settings::Get(g_objDataFile, settings::kMode)),
                                                               -32768.0, 32767.0)));
        if (!m_objSprites.m_sprCheck) return;
        cSprite& check = *m_objSprites.m_sprCheck;
        // A single check sprite is moved, set to a frame and rendered for each box in turn, so
        // each draw has to render straight away.
        auto drawAt = [&](int region, float frame) {
            const Rect& r = RegionRect(Options, region);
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
        // Region 6 shows frame 0 in a window and frame 1 in full screen.
        drawAt(6, g_blnWindowed ? 0 : 1);
    } catch (const GameError& e) {
        DebugLog().WriteError("frmMain.SetChecks", e.Number(), e.Description());
    }
}

}  // namespace quelbrin
