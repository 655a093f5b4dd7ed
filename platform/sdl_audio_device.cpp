#include "platform/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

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
        if (m_open) {
            Mix_HookMusic(nullptr, nullptr);  // waits for a running callback to finish
            Mix_CloseAudio();
            s_blnOpen = false;
        }
        if (m_sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(std::string& error) {
        // The mixer's hook is one for the whole program, so is this device.
        if (s_blnOpen) {
            error = "the sound output is already open";
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio: ") + SDL_GetError();
            return false;
        }
        m_sdlAudio = true;
        // No format changes allowed: SDL converts our 16-bit stereo to whatever the device wants.
        if (Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, kCallbackFrames, nullptr, 0) != 0) {
            error = std::string("the sound mixer will not open: ") + Mix_GetError();
            return false;
        }
        m_open = true;
        s_blnOpen = true;
        Mix_HookMusic(&SdlAudioDevice::Feed, this);
        return true;
    }

private:
    static void SDLCALL Feed(void* self, Uint8* stream, int len) {
        auto* device = static_cast<SdlAudioDevice*>(self);
        device->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / (2 * sizeof(int16_t)));
    }

    static inline bool s_blnOpen = false;
    bool m_sdlAudio = false;
    bool m_open = false;
};

}  // namespace

std::shared_ptr<AudioDevice> OpenSdlAudioDevice(std::string& error) {
    auto device = std::make_shared<SdlAudioDevice>();
    if (!device->Open(error)) return nullptr;
    return device;
}

}  // namespace quelbrin
