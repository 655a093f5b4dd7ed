#pragma once
// The game's sound output: short effect voices and long music streams mixed into one output.
// The game side (sound effects, music player) talks only to this interface; the real device plays
// through SDL, the headless one renders the same mix on demand for tests.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quelbrin {

// 16-bit PCM in memory, interleaved channels.
struct PcmView {
    const int16_t* samples = nullptr;
    size_t frames = 0;
    int32_t sampleRate = 0;
    int32_t channels = 0;
};

// Music read on demand instead of held in memory: 16-bit stereo at the output rate, read from any
// frame. The mixer reads from it while it mixes (in the sound thread for the real device), so a read
// must be quick and never wait on the game.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    // The exact length in frames.
    virtual size_t Frames() const = 0;
    // Reads up to `frames` frames from frame `first` into `stereo` and returns how many it gave: fewer
    // only at the end, or when the source broke (then Broken() is true and it gives nothing more).
    virtual size_t Read(size_t first, int16_t* stereo, size_t frames) = 0;
    virtual bool Broken() const = 0;
};

// Voice and stream handles; 0 is never a valid handle.
using VoiceId = int32_t;
using StreamId = int32_t;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Frames per second of the mixed output.
    virtual int32_t OutputRate() const = 0;

    // --- Effect voices: one loaded wave each, with a play cursor of its own. ---
    // Loads a wave file into a new, stopped voice at full gain. Throws GameError when the file
    // cannot be read or is not a wave file.
    virtual VoiceId LoadVoice(const std::string& path) = 0;
    virtual void ReleaseVoice(VoiceId voice) = 0;
    // Starts the voice from its cursor; a voice that is already playing goes on (only its loop
    // mode changes). A one-shot voice that reaches its end stops with its cursor back at 0.
    virtual void PlayVoice(VoiceId voice, bool loop) = 0;
    // Stops the voice where it is (the cursor stays).
    virtual void StopVoice(VoiceId voice) = 0;
    // Puts the cursor back to the first frame (a playing voice goes on from there).
    virtual void RewindVoice(VoiceId voice) = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    virtual size_t VoiceCursor(VoiceId voice) const = 0;   // in output frames
    virtual size_t VoiceLength(VoiceId voice) const = 0;   // in output frames

    // --- Music streams: decoded PCM played with an exact frame counter. ---
    // Copies (and converts to the output format) the given PCM into a new, stopped stream at 0.
    virtual StreamId CreateStream(const PcmView& pcm) = 0;
    // A new, stopped stream at 0 that plays from `source` (already in the output format) as it goes.
    // A source that breaks stops its stream where it is.
    virtual StreamId CreateStream(std::unique_ptr<PcmSource> source) = 0;
    virtual void ReleaseStream(StreamId stream) = 0;
    virtual void RunStream(StreamId stream) = 0;
    // Both hold the stream where it is at once (the sound fades out over a few milliseconds).
    virtual void PauseStream(StreamId stream) = 0;
    virtual void StopStream(StreamId stream) = 0;
    virtual bool IsStreamRunning(StreamId stream) const = 0;
    // Seconds; a running stream crossfades from the old place to the new one over a few
    // milliseconds, so a jump never clicks. Positions outside the stream are clamped into it.
    virtual void SetStreamPosition(StreamId stream, double seconds) = 0;
    virtual double StreamPosition(StreamId stream) const = 0;
    virtual double StreamDuration(StreamId stream) const = 0;
    virtual void SetStreamGain(StreamId stream, float gain) = 0;
};

// Linear gain of a volume in hundredths of a decibel (0 full, -10000 and below silent).
float GainFromHundredthsDb(int32_t hundredthsDb);

// Opens a sound output; null (with the reason in `error`) when there is none.
using AudioDeviceFactory = std::function<std::shared_ptr<AudioDevice>(std::string& error)>;

// The one sound output shared by the effects and the music: opened on first use with the
// installed factory (the real SDL device unless one was installed) and kept while anyone holds it.
std::shared_ptr<AudioDevice> SharedAudioDevice(std::string& error);
// Replaces the factory SharedAudioDevice opens with the next time no output is held (an empty
// one restores the real device).
void SetAudioDeviceFactory(AudioDeviceFactory factory);

}  // namespace quelbrin
