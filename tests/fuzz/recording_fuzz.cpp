// Any bytes as a game's recording: it is either refused with a reason naming the file, or read whole,
// and then every event it holds can be played back in order, the frames as many as its header says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/game_recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelbrin;
    GameRecording recording;
    std::string why;
    if (!recording.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.replay", why)) {
        if (why.rfind("fuzz.replay", 0) != 0) __builtin_trap();  // every reason names the file
        return 0;
    }
    ReplayEvent e;
    bool ended = false;
    while (recording.Next(e)) {
        if (ended) __builtin_trap();
        ended = e.kind == ReplayEvent::End;
    }
    if (!ended || recording.FramesRead() != recording.Header().frames) __builtin_trap();
    return 0;
}
