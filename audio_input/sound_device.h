#pragma once
// Sound effects: the sound device owner and one loaded effect with its playback flags.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_device.h"
#include "platform/window_handle.h"

namespace quelbrin {

// Owns the sound output the effects play through.
class clsDirectSound8 {
public:
    // `factory` opens the output; empty means the game's shared output device.
    explicit clsDirectSound8(AudioDeviceFactory factory = {});
    ~clsDirectSound8();
    clsDirectSound8(const clsDirectSound8&) = delete;
    clsDirectSound8& operator=(const clsDirectSound8&) = delete;

    // Opens the output. Without a sound device (or when the output will not open) the reason is
    // written to the debug log and the game goes on silently: DSObj stays empty.
    void Startup(WindowHandle lWindowHandle);

    // The output device, empty before Startup or when there is no sound.
    const std::shared_ptr<AudioDevice>& DSObj() const { return m_objDS; }

private:
    AudioDeviceFactory m_factory;
    std::shared_ptr<AudioDevice> m_objDS;
};

// One effect: a wave file loaded into its own voice. A voice plays once at a time.
class clsDSWave8 {
public:
    clsDSWave8() = default;
    ~clsDSWave8();
    clsDSWave8(const clsDSWave8&) = delete;
    clsDSWave8& operator=(const clsDSWave8&) = delete;
    clsDSWave8(clsDSWave8&& other) noexcept;
    clsDSWave8& operator=(clsDSWave8&& other) noexcept;

    // Volume group: 2 for every effect (1 is the music).
    int16_t SoundType = 0;
    // PlaySound loops the effect until it is stopped.
    bool Looping = false;
    // PlaySound restarts a sounding effect from its beginning; otherwise a sounding effect goes on.
    bool Interrupt = false;

    // Releases any previous voice and loads the wave file into a new one. Throws GameError when
    // the file cannot be loaded (the slot is then empty). Without a sound output it does nothing.
    void LoadSound(const clsDirectSound8& objDS, const std::string& sFilename);
    void PlaySound();
    // Stops and rewinds.
    void StopSound();
    // Hundredths of a decibel: 0 full, -10000 silent (values outside are taken as the nearest end).
    void SetVolume(int32_t lngVolume);

    // True when a wave is loaded.
    bool DSBObj() const { return m_voice != 0 && m_device != nullptr; }
    // The voice on the output, for looking at what it does (0 when empty).
    VoiceId Voice() const { return m_voice; }

private:
    void Release();

    std::shared_ptr<AudioDevice> m_device;
    VoiceId m_voice = 0;
};

}  // namespace quelbrin
