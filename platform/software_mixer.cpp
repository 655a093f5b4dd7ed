/*
 * Keeps every voice (a whole clip in memory with a cursor) and every stream (a PcmSource read on
 * demand) in maps under one mutex, so control calls from any thread never overlap Render. Voices
 * and streams draw ids from the one counter m_nextId, so a voice and a stream never get the same
 * id. Render zeroes a float buffer, adds each running or fading stream and then each playing
 * voice, each scaled by its gain, and rounds the sum into clamped 16-bit output. A stream that
 * pauses or jumps keeps a copy of its next crossfade's worth of audio, which Render blends out
 * while the new side comes in.
 */
#include "platform/software_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/pcm_convert.h"

namespace quelbrin {

// Hundredths of a decibel become a linear factor of 10^(h/2000), because dB/20 = h/2000: -600
// gives 10^-0.3, about 0.50. Anything at or above 0 is full gain, so the result never exceeds 1.
float GainFromHundredthsDb(int32_t hundredthsDb) {
    if (hundredthsDb <= -10000) return 0.0f;  // the bottom of the scale is silence
    if (hundredthsDb >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, hundredthsDb / 2000.0));
}

SoftwareMixer::SoftwareMixer(int32_t outputRate)
    : m_rate(outputRate), m_crossfadeFrames(static_cast<size_t>(std::max(1, outputRate / 200))) {}

SoftwareMixer::Voice* SoftwareMixer::FindVoice(VoiceId id) {
    auto it = m_voices.find(id);
    return it == m_voices.end() ? nullptr : &it->second;
}
const SoftwareMixer::Voice* SoftwareMixer::FindVoice(VoiceId id) const {
    auto it = m_voices.find(id);
    return it == m_voices.end() ? nullptr : &it->second;
}
SoftwareMixer::Stream* SoftwareMixer::FindStream(StreamId id) {
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second;
}
const SoftwareMixer::Stream* SoftwareMixer::FindStream(StreamId id) const {
    auto it = m_streams.find(id);
    return it == m_streams.end() ? nullptr : &it->second;
}

// --- Voices ---

VoiceId SoftwareMixer::AddVoice(std::vector<int16_t> stereo) {
    // The clip is moved into the voice before the lock is taken, so the lock covers only the id
    // and the map insertion.
    Voice voice;
    voice.pcm = std::move(stereo);
    std::lock_guard lock(m_mutex);
    const VoiceId id = m_nextId++;
    m_voices.emplace(id, std::move(voice));
    return id;
}

VoiceId SoftwareMixer::LoadVoice(const std::string& path) {
    return AddVoice(LoadWaveAsStereo(path, m_rate));  // may throw; nothing has changed then
}

VoiceId SoftwareMixer::CreateVoice(const PcmView& pcm) { return AddVoice(ConvertToStereo(pcm, m_rate)); }

void SoftwareMixer::ReleaseVoice(VoiceId voice) {
    std::lock_guard lock(m_mutex);
    m_voices.erase(voice);
}

void SoftwareMixer::PlayVoice(VoiceId id, bool loop) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = FindVoice(id)) {
        // Playing does not rewind, so a voice resumes from its cursor. An unknown id is ignored
        // here and in the other setters.
        v->loop = loop;
        v->playing = true;
    }
}

void SoftwareMixer::StopVoice(VoiceId id) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = FindVoice(id)) v->playing = false;
}

void SoftwareMixer::RewindVoice(VoiceId id) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = FindVoice(id)) v->cursor = 0;
}

void SoftwareMixer::SetVoiceGain(VoiceId id, float gain) {
    std::lock_guard lock(m_mutex);
    // A gain outside 0..1 is clamped, and Render multiplies by the stored value as it is.
    if (Voice* v = FindVoice(id)) v->gain = std::clamp(gain, 0.0f, 1.0f);
}

bool SoftwareMixer::IsVoicePlaying(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = FindVoice(id);
    return v && v->playing;
}

size_t SoftwareMixer::VoiceCursor(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = FindVoice(id);
    return v ? v->cursor : 0;
}

size_t SoftwareMixer::VoiceLength(VoiceId id) const {
    std::lock_guard lock(m_mutex);
    const Voice* v = FindVoice(id);
    return v ? v->Frames() : 0;
}

// --- Streams ---

namespace {

// Decoded music held whole in memory.
class MemoryPcm final : public PcmSource {
public:
    explicit MemoryPcm(std::vector<int16_t> stereo) : m_pcm(std::move(stereo)) {}
    size_t Frames() const override { return m_pcm.size() / 2; }
    size_t Read(size_t first, int16_t* stereo, size_t frames) override {
        // A read at or past the end gives 0 frames, and a read that crosses the end is cut short:
        // with 100 frames, first 90 and 20 asked, it copies 10.
        if (first >= Frames()) return 0;
        const size_t n = std::min(frames, Frames() - first);
        std::copy_n(m_pcm.data() + 2 * first, 2 * n, stereo);
        return n;
    }
    bool Broken() const override { return false; }

private:
    std::vector<int16_t> m_pcm;
};

}  // namespace

StreamId SoftwareMixer::CreateStream(const PcmView& pcm) {
    return AddStream(std::make_unique<MemoryPcm>(ConvertToStereo(pcm, m_rate)));
}

StreamId SoftwareMixer::CreateStream(std::unique_ptr<PcmSource> source) { return AddStream(std::move(source)); }

StreamId SoftwareMixer::AddStream(std::unique_ptr<PcmSource> source) {
    Stream stream;
    // The length is read once here, and Render and seeks use this copy rather than asking the
    // source.
    stream.frames = source->Frames();
    stream.source = std::move(source);
    // Reserving the buffer here lets StartFade's assign of the same size run under the lock
    // without allocating.
    stream.fade.reserve(2 * m_crossfadeFrames);
    std::lock_guard lock(m_mutex);
    const StreamId id = m_nextId++;
    m_streams.emplace(id, std::move(stream));
    return id;
}

void SoftwareMixer::StartFade(Stream& s) {
    // The buffer is zero-filled first, so a read that comes up short near the end leaves silence
    // in the rest. At or past the end nothing is read, and the old side fades out from silence.
    s.fade.assign(2 * m_crossfadeFrames, 0);
    if (s.position < s.frames) s.source->Read(s.position, s.fade.data(), m_crossfadeFrames);
    // Starting again in the middle of a fade drops whatever remained of the earlier fade.
    s.fadeLeft = m_crossfadeFrames;
}

void SoftwareMixer::ReleaseStream(StreamId stream) {
    std::lock_guard lock(m_mutex);
    m_streams.erase(stream);
}

void SoftwareMixer::RunStream(StreamId id) {
    std::lock_guard lock(m_mutex);
    if (Stream* s = FindStream(id)) s->running = true;
}

void SoftwareMixer::PauseStream(StreamId id) {
    std::lock_guard lock(m_mutex);
    Stream* s = FindStream(id);
    // Pausing a stream that is not running does nothing, so a second pause does not restart the
    // fade.
    if (!s || !s->running) return;
    // The stream holds its place at once; what was playing fades out over a few milliseconds.
    StartFade(*s);
    // The fade is captured before running goes false, so Render plays the old side alone over
    // silence.
    s->running = false;
}

void SoftwareMixer::StopStream(StreamId id) { PauseStream(id); }

bool SoftwareMixer::IsStreamRunning(StreamId id) const {
    std::lock_guard lock(m_mutex);
    const Stream* s = FindStream(id);
    return s && s->running;
}

void SoftwareMixer::SetStreamPosition(StreamId id, double seconds) {
    std::lock_guard lock(m_mutex);
    Stream* s = FindStream(id);
    if (!s) return;
    // Seconds become frames by rounding: 1.5 s at 44100 Hz is frame 66150.
    double frame = std::nearbyint(seconds * m_rate);
    if (!(frame > 0)) frame = 0;  // also NaN
    // The double is capped before the cast so the conversion to size_t stays in range, and the
    // target is then clamped to the stream's length.
    const size_t target = std::min(static_cast<size_t>(std::min(frame, 9.0e15)), s->Frames());
    // A paused stream just moves. Only a running stream whose place really changes gets a
    // crossfade.
    if (s->running && target != s->position) {
        // The old place fades out while the new one fades in.
        StartFade(*s);
    }
    s->position = target;
}

double SoftwareMixer::StreamPosition(StreamId id) const {
    std::lock_guard lock(m_mutex);
    const Stream* s = FindStream(id);
    return s ? static_cast<double>(s->position) / m_rate : 0.0;
}

double SoftwareMixer::StreamDuration(StreamId id) const {
    std::lock_guard lock(m_mutex);
    const Stream* s = FindStream(id);
    return s ? static_cast<double>(s->Frames()) / m_rate : 0.0;
}

void SoftwareMixer::SetStreamGain(StreamId id, float gain) {
    std::lock_guard lock(m_mutex);
    if (Stream* s = FindStream(id)) s->gain = std::clamp(gain, 0.0f, 1.0f);
}

// --- Mixing ---

void SoftwareMixer::Render(int16_t* out, size_t frames) {
    std::lock_guard lock(m_mutex);
    // assign both zeroes the sum and reuses the buffer's storage once it has grown to this size.
    m_mix.assign(frames * 2, 0.0f);
    float* mix = m_mix.data();

    m_read.resize(frames * 2);
    for (auto& [id, s] : m_streams) {
        // A paused stream whose fade has finished costs nothing here.
        if (!s.running && s.fadeLeft == 0) continue;
        // The new side: as much as the stream has left from where it is.
        size_t got = 0;
        if (s.running && s.position < s.frames) {
            // The read never asks past the end. Once position reaches frames, got stays 0 and the
            // stream adds no new audio.
            got = s.source->Read(s.position, m_read.data(), std::min(frames, s.frames - s.position));
            if (s.source->Broken()) s.running = false;  // it stops where it broke
        }
        const float fadeLen = static_cast<float>(m_crossfadeFrames);
        const bool running = s.running;
        for (size_t i = 0; i < frames && (running || s.fadeLeft > 0); ++i) {
            float l = 0.0f, r = 0.0f;
            if (i < got) {
                l = m_read[2 * i];
                r = m_read[2 * i + 1];
            }
            if (s.fadeLeft > 0) {
                // The old side's weight falls linearly from 1: with a 220-frame fade, the frame
                // with 110 left mixes old and new half and half.
                const float oldWeight = static_cast<float>(s.fadeLeft) / fadeLen;
                const size_t at = m_crossfadeFrames - s.fadeLeft;
                const float ol = s.fade[2 * at], orr = s.fade[2 * at + 1];
                l = l * (1.0f - oldWeight) + ol * oldWeight;
                r = r * (1.0f - oldWeight) + orr * oldWeight;
                --s.fadeLeft;
            }
            mix[2 * i] += l * s.gain;
            mix[2 * i + 1] += r * s.gain;
        }
        s.position += got;
    }

    for (auto& [id, v] : m_voices) {
        const size_t n = v.Frames();
        // An empty voice is stopped before the loop, which would otherwise index its empty buffer.
        if (n == 0) v.playing = false;
        for (size_t i = 0; i < frames && v.playing; ++i) {
            mix[2 * i] += v.pcm[2 * v.cursor] * v.gain;
            mix[2 * i + 1] += v.pcm[2 * v.cursor + 1] * v.gain;
            if (++v.cursor >= n) {
                // The end: a looping voice goes round, a one-shot one is over and rewound.
                v.cursor = 0;
                v.playing = v.loop;
            }
        }
    }

    for (size_t i = 0; i < frames * 2; ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(mix[i]), -32768L, 32767L));
}

}  // namespace quelbrin
