#include "platform/sdl_audio_device.h"

#include <SDL.h>

#include "platform/software_mixer.h"

namespace quelbrin {

namespace {

constexpr int kOutputRate = 44100;
// 512 frames per callback: the music position moves in steps of about 12 ms, under one frame.
constexpr int kCallbackFrames = 512;

class SdlAudioDevice final : public SoftwareMixer {
public:
    SdlAudioDevice() : SoftwareMixer(kOutputRate) {}
    ~SdlAudioDevice() override {
        // Closing stops the audio thread, after a running callback has finished.
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);
            s_blnOpen = false;
        }
        if (m_sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        // The game has one sound output, which effects and music share.
        if (s_blnOpen) {
            error = "the sound output is already open";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        m_sdlAudio = true;
        SDL_AudioSpec want{};
        want.freq = kOutputRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioDevice::Feed;
        want.userdata = this;
        // No format changes allowed: SDL converts our 16-bit stereo to whatever the device wants.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (m_device == 0) {
            error = std::string("the sound output will not open: ") + SDL_GetError();
            return false;
        }
        s_blnOpen = true;
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

private:
    static void SDLCALL Feed(void* self, Uint8* stream, int len) {
        auto* device = static_cast<SdlAudioDevice*>(self);
        device->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / (2 * sizeof(int16_t)));
    }

    static inline bool s_blnOpen = false;
    bool m_sdlAudio = false;
    SDL_AudioDeviceID m_device = 0;
};

}  // namespace

std::shared_ptr<AudioDevice> OpenSdlAudioDevice(std::string& error) {
    auto device = std::make_shared<SdlAudioDevice>();
    if (!device->Open(error)) return nullptr;
    return device;
}

}  // namespace quelbrin
