/*
 * Keeps one sound output for the whole process behind a mutex. SharedAudioDevice hands back the
 * output while anyone still holds it, and otherwise opens a new one with the installed factory.
 * Only a weak reference is kept here, so the output closes when its last holder lets it go.
 */
#include "platform/audio_device.h"

#include <mutex>

#include "platform/sdl_audio_device.h"

namespace quelbrin {

namespace {

struct SharedOutput {
    std::mutex mutex;
    AudioDeviceFactory factory;
    std::weak_ptr<AudioDevice> device;
};

SharedOutput& Shared() {
    static SharedOutput shared;
    return shared;
}

}  // namespace

std::shared_ptr<AudioDevice> SharedAudioDevice(std::string& error) {
    SharedOutput& shared = Shared();
    std::lock_guard lock(shared.mutex);
    if (auto device = shared.device.lock()) return device;
    // With no factory installed (or an empty one installed), the SDL device is opened.
    auto device = shared.factory ? shared.factory(error) : OpenSdlAudioDevice(error);
    shared.device = device;
    return device;
}

void SetAudioDeviceFactory(AudioDeviceFactory factory) {
    SharedOutput& shared = Shared();
    std::lock_guard lock(shared.mutex);
    shared.factory = std::move(factory);
}

}  // namespace quelbrin
