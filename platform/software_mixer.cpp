#include "platform/software_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/pcm_convert.h"

namespace quelbrin {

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

StreamId SoftwareMixer::CreateStream(const PcmView& pcm) {
    Stream stream;
    stream.pcm = ConvertToStereo(pcm, m_rate);
    std::lock_guard lock(m_mutex);
    const StreamId id = m_nextId++;
    m_streams.emplace(id, std::move(stream));
    return id;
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
    if (!s || !s->running) return;
    // The stream holds its place at once; what was playing fades out over a few milliseconds.
    s->running = false;
    s->fadeFrom = s->position;
    s->fadeLeft = m_crossfadeFrames;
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
    double frame = std::nearbyint(seconds * m_rate);
    if (!(frame > 0)) frame = 0;  // also NaN
    const size_t target = std::min(static_cast<size_t>(std::min(frame, 9.0e15)), s->Frames());
    if (s->running && target != s->position) {
        // The old place fades out while the new one fades in.
        s->fadeFrom = s->position;
        s->fadeLeft = m_crossfadeFrames;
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
    m_mix.assign(frames * 2, 0.0f);
    float* mix = m_mix.data();

    for (auto& [id, s] : m_streams) {
        if (!s.running && s.fadeLeft == 0) continue;
        const size_t n = s.Frames();
        const float fadeLen = static_cast<float>(m_crossfadeFrames);
        for (size_t i = 0; i < frames && (s.running || s.fadeLeft > 0); ++i) {
            float l = 0.0f, r = 0.0f;
            if (s.running && s.position < n) {
                l = s.pcm[2 * s.position];
                r = s.pcm[2 * s.position + 1];
                ++s.position;
            }
            if (s.fadeLeft > 0) {
                const float oldWeight = static_cast<float>(s.fadeLeft) / fadeLen;
                float ol = 0.0f, orr = 0.0f;
                if (s.fadeFrom < n) {
                    ol = s.pcm[2 * s.fadeFrom];
                    orr = s.pcm[2 * s.fadeFrom + 1];
                    ++s.fadeFrom;
                }
                l = l * (1.0f - oldWeight) + ol * oldWeight;
                r = r * (1.0f - oldWeight) + orr * oldWeight;
                --s.fadeLeft;
            }
            mix[2 * i] += l * s.gain;
            mix[2 * i + 1] += r * s.gain;
        }
    }

    for (auto& [id, v] : m_voices) {
        const size_t n = v.Frames();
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
