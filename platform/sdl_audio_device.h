#pragma once
// The real sound output: the system's default audio device opened through SDL, with the game's own
// mixer filling each buffer from SDL's audio callback.
#include <memory>
#include <string>

#include "platform/audio_device.h"

namespace quelbrin {

// Opens the default output device; null with the reason in `error` when there is no device or
// it will not open. Only one can be open at a time (SharedAudioDevice takes care of that).
std::shared_ptr<AudioDevice> OpenSdlAudioDevice(std::string& error);

}  // namespace quelbrin
