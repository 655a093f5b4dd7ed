/*
 * Connects sound effects to the audio device. clsDirectSound8 opens the device once in Startup,
 * and every clsDSWave8 loaded through it keeps its own shared copy of the device plus one voice
 * id. Each effect operation first checks DSBObj and does nothing while no wave is loaded.
 */
#include "audio_input/sound_device.h"

#include <algorithm>
#include <utility>

#include "persistence/debug_log.h"

namespace quelbrin {

// --- clsDirectSound8 ---

clsDirectSound8::clsDirectSound8(AudioDeviceFactory factory) : m_factory(std::move(factory)) {}

clsDirectSound8::~clsDirectSound8() = default;

void clsDirectSound8::Startup(WindowHandle) {
    std::string error;
    m_objDS = m_factory ? m_factory(error) : SharedAudioDevice(error);
    if (!m_objDS) DebugLog().WriteToLog("No sound: " + (error.empty() ? std::string("no output device") : error));
}

// --- clsDSWave8 ---

clsDSWave8::~clsDSWave8() { Release(); }

// The source is left with voice 0 and no device, so its destructor's Release does nothing; this is
// what lets the slots in g_aSounds be replaced by assignment.
clsDSWave8::clsDSWave8(clsDSWave8&& other) noexcept
    : SoundType(other.SoundType), Looping(other.Looping), Interrupt(other.Interrupt),
      m_device(std::move(other.m_device)), m_voice(std::exchange(other.m_voice, 0)) {}

clsDSWave8& clsDSWave8::operator=(clsDSWave8&& other) noexcept {
    if (this != &other) {
        Release();
        SoundType = other.SoundType;
        Looping = other.Looping;
        Interrupt = other.Interrupt;
        m_device = std::move(other.m_device);
        m_voice = std::exchange(other.m_voice, 0);
    }
    return *this;
}

void clsDSWave8::Release() {
    if (m_device && m_voice != 0) {
        // The voice is stopped before it is released; resetting m_device below drops this effect's
        // share of the device.
        m_device->StopVoice(m_voice);
        m_device->ReleaseVoice(m_voice);
    }
    m_voice = 0;
    m_device.reset();
}

void clsDSWave8::LoadSound(const clsDirectSound8& objDS, const std::string& sFilename) {
    Release();
    if (!objDS.DSObj()) return;  // no sound output: the game runs silently
    // If LoadVoice throws, neither member has been set yet and Release already emptied them, so
    // the slot stays empty.
    m_voice = objDS.DSObj()->LoadVoice(sFilename);
    m_device = objDS.DSObj();
}

void clsDSWave8::PlaySound() {
    if (!DSBObj()) return;
    // Interrupt stops and rewinds the voice, so PlayVoice starts it from the beginning.
    if (Interrupt) StopSound();
    m_device->PlayVoice(m_voice, Looping);
}

void clsDSWave8::StopSound() {
    if (!DSBObj()) return;
    m_device->StopVoice(m_voice);
    m_device->RewindVoice(m_voice);
}

void clsDSWave8::SetVolume(int32_t lngVolume) {
    if (!DSBObj()) return;
    m_device->SetVoiceGain(m_voice, GainFromHundredthsDb(std::clamp(lngVolume, -10000, 0)));
}

}  // namespace quelbrin
