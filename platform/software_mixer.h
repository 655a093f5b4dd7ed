#pragma once
// The mixer behind both sound outputs: every voice and stream lives here, and Render produces
// the next stretch of output. The real device calls Render from its audio thread, the headless
// one when a test advances time, so both play exactly the same way.
#include <map>
#include <mutex>
#include <vector>

#include "platform/audio_device.h"

namespace quelbrin {

class SoftwareMixer : public AudioDevice {
public:
    explicit SoftwareMixer(int32_t outputRate = 44100);

    int32_t OutputRate() const override { return m_rate; }

    VoiceId LoadVoice(const std::string& path) override;
    void ReleaseVoice(VoiceId voice) override;
    void PlayVoice(VoiceId voice, bool loop) override;
    void StopVoice(VoiceId voice) override;
    void RewindVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    size_t VoiceCursor(VoiceId voice) const override;
    size_t VoiceLength(VoiceId voice) const override;

    StreamId CreateStream(const PcmView& pcm) override;
    StreamId CreateStream(std::unique_ptr<PcmSource> source) override;
    void ReleaseStream(StreamId stream) override;
    void RunStream(StreamId stream) override;
    void PauseStream(StreamId stream) override;
    void StopStream(StreamId stream) override;
    bool IsStreamRunning(StreamId stream) const override;
    void SetStreamPosition(StreamId stream, double seconds) override;
    double StreamPosition(StreamId stream) const override;
    double StreamDuration(StreamId stream) const override;
    void SetStreamGain(StreamId stream, float gain) override;

    // Adds a voice from PCM already in memory (converted to the output format).
    VoiceId CreateVoice(const PcmView& pcm);

    // Mixes the next `frames` frames of interleaved 16-bit stereo into `out` (overwriting it)
    // and advances every playing voice and running stream by that much.
    void Render(int16_t* out, size_t frames);

    // Length of the crossfade a jump of a running stream makes.
    size_t CrossfadeFrames() const { return m_crossfadeFrames; }

private:
    struct Voice {
        std::vector<int16_t> pcm;  // stereo
        size_t cursor = 0;
        bool playing = false;
        bool loop = false;
        float gain = 1.0f;
        size_t Frames() const { return pcm.size() / 2; }
    };
    struct Stream {
        std::unique_ptr<PcmSource> source;
        size_t frames = 0;         // the source's length
        size_t position = 0;       // the next frame to play
        bool running = false;
        float gain = 1.0f;
        std::vector<int16_t> fade;  // stereo: what the old side of a jump plays while it fades out
        size_t fadeLeft = 0;       // frames of the crossfade still to play
        size_t Frames() const { return frames; }
    };

    VoiceId AddVoice(std::vector<int16_t> stereo);
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    StreamId AddStream(std::unique_ptr<PcmSource> source);
    // Keeps the next crossfade's worth of the stream from where it is, for its old side to fade out.
    void StartFade(Stream& s);
    Stream* FindStream(StreamId id);
    const Stream* FindStream(StreamId id) const;

    const int32_t m_rate;
    const size_t m_crossfadeFrames;
    mutable std::mutex m_mutex;
    std::map<VoiceId, Voice> m_voices;
    std::map<StreamId, Stream> m_streams;
    int32_t m_nextId = 1;
    std::vector<float> m_mix;
    std::vector<int16_t> m_read;
};

}  // namespace quelbrin
