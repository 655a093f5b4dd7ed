// The sound effects, each made to fit its moment in the game.
#include <algorithm>
#include <cmath>

#include "tools/assets/sound_effects.h"
#include "tools/assets/synth.h"

namespace quelbrin::assets {

namespace {

// Truncates seconds to whole samples; at 44100 samples per second, Len(0.07) gives 3087.
size_t Len(double sec) { return static_cast<size_t>(sec * kSampleRate); }
double T(size_t i) { return static_cast<double>(i) / kSampleRate; }

// Adds `src` into `dst` starting at `offset` seconds, scaled.
void Mix(std::vector<float>& dst, const std::vector<float>& src, double offset, float gain) {
    // The offset truncates to a sample index. dst grows with zeros when src runs past its end, so
    // an empty vector can be built up from several voices, as Ready, Level, BonusBucket and Peg
    // do. Overlapping material adds.
    size_t o = static_cast<size_t>(offset * kSampleRate);
    if (dst.size() < o + src.size()) dst.resize(o + src.size());
    for (size_t i = 0; i < src.size(); ++i) dst[o + i] += src[i] * gain;
}

// A short room so the effects don't sound dry.
void AddRoom(std::vector<float>& s, float wet, double tail) {
    // Zero padding first gives the reverb tail room to ring out. The dry sample feeds both reverb
    // inputs, and half the summed wet output is added on top, so the dry signal stays at full
    // level. A fresh Reverb per call means each effect's room starts silent.
    s.resize(s.size() + Len(tail));
    Reverb rv(0.78f, 0.35f);
    for (float& v : s) {
        float l = 0, r = 0;
        rv.Process(v, v, l, r);
        v += wet * (l + r) * 0.5f;
    }
}

// Fuse: a hissing, crackling burn that loops seamlessly.
std::vector<float> Fuse() {
    // n is the loop length; cross extra samples are rendered past the end so they can be folded
    // back into the start.
    const size_t n = Len(1.6), cross = Len(0.25);
    std::vector<float> raw(n + cross);
    // Fixed seeds make every effect render the same way on each run.
    Rng rng(11);
    Svf bp, hp;
    bp.Set(3200, 0.9);
    hp.Set(900, 0.7);
    float crackle = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        double t = T(i);
        float hiss = bp.Process(rng.Signed()).band * (0.55f + 0.25f * static_cast<float>(std::sin(kTwoPi * 7.0 * t)) +
                                                      0.2f * static_cast<float>(std::sin(kTwoPi * 2.3 * t)));
        // A crackle fires at random about 0.16 percent of samples and then decays by 0.991 per
        // sample; the high-pass strips low thump from the popped noise.
        if (rng.Uniform() < 0.0016f) crackle = rng.Range(0.5f, 1.0f);
        crackle *= 0.991f;
        float pop = hp.Process(rng.Signed() * crackle).high;
        raw[i] = hiss * 0.55f + pop * 0.8f;
    }
    // Cross-fade the extra tail into the start: the last sample then runs straight into the first.
    std::vector<float> s(raw.begin(), raw.begin() + static_cast<long>(n));
    // This is an equal-power crossfade: at k = 0.5 both weights are about 0.707, so their squares
    // sum to 1. At i = 0, s[0] is raw[n], which is what followed raw[n−1] = s[n−1], so the seam
    // carries on continuously.
    for (size_t i = 0; i < cross; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(cross);
        float a = std::sqrt(k), b = std::sqrt(1 - k);
        s[i] = raw[i] * a + raw[n + i] * b;
    }
    // Rotate so the file starts where the signal is quiet, keeping the loop intact.
    size_t best = 0;
    float bestV = 1e9f;
    // The search avoids the crossfaded region and the end, which needs n greater than 2·cross (1.6
    // s against 0.5 s). The score adds magnitude and slope, so the chosen start is both quiet and
    // slow-moving.
    for (size_t i = cross; i < n - cross; ++i) {
        float v = std::fabs(s[i]) + std::fabs(s[i + 1] - s[i]);
        if (v < bestV) bestV = v, best = i;
    }
    // Because s is already a seamless cycle, rotating it moves the start point without breaking
    // the loop.
    std::rotate(s.begin(), s.begin() + static_cast<long>(best), s.end());
    return s;
}

// Splash: a bomb caught: a watery energy bloop with a sparkle.
std::vector<float> Splash() {
    std::vector<float> s(Len(0.45));
    Rng rng(21);
    Svf bp;
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // Phase is accumulated rather than computed as sin(2πft), so the falling pitch (1160 Hz
        // toward 260 Hz) never jumps.
        ph += (260.0 + 900.0 * std::exp(-t * 22.0)) / kSampleRate;
        float bloop = static_cast<float>(std::sin(kTwoPi * ph) * std::exp(-t * 11.0));
        // Retuning every sample sweeps the spray band from 7000 Hz down toward 2000 Hz.
        bp.Set(2000.0 + 5000.0 * std::exp(-t * 8.0), 2.0);
        float spray = bp.Process(rng.Signed()).band * static_cast<float>(std::exp(-t * 9.0));
        s[i] = 0.7f * bloop + 0.6f * spray;
    }
    // The bell voice runs held + 1.6 s, so this mix extends s well past 0.45 s before the room
    // adds more; TrimTail later cuts the silent end.
    Mix(s, RenderVoice(Voice::Bell, 1568.0, 0.05, 0.3f, 22), 0.02, 0.18f);
    AddRoom(s, 0.25f, 0.3);
    return s;
}

// Length, thump base pitch, seed and rumble gain make one function serve both the normal and the
// big explosion.
std::vector<float> ExplosionSound(double length, double lowHz, uint64_t seed, float rumble) {
    std::vector<float> s(Len(length));
    Rng rng(seed);
    Svf lp, lp2;
    double ph = 0;
    float debris = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        lp.Set(200.0 + 5000.0 * std::exp(-t * 5.0), 0.8);
        float noise = lp.Process(rng.Signed()).low;
        // The decay is scaled by length, so any length falls to exp(−3.2), about 0.04, at its end;
        // min(1, t/0.004) is a 4 ms attack.
        double env = std::exp(-t * 3.2 / length) * std::min(1.0, t / 0.004);
        ph += (lowHz + 70.0 * std::exp(-t * 10.0)) / kSampleRate;
        float thump = static_cast<float>(std::sin(kTwoPi * ph) * std::exp(-t * 5.0));
        lp2.Set(120.0, 0.7);
        float rum = lp2.Process(rng.Signed()).low * rumble * static_cast<float>(std::exp(-t * 1.2));
        // The chance of debris falls with time, so ticks thin out as the blast fades.
        if (rng.Uniform() < 0.0009f * static_cast<float>(std::exp(-t * 2.0))) debris = rng.Range(0.2f, 0.5f);
        debris *= 0.985f;
        // tanh soft-clips the summed layers into (−1, 1) before the debris noise is added.
        s[i] = std::tanh(1.8f * (noise * static_cast<float>(env) * 1.4f + 0.9f * thump + rum * 3.0f)) +
               rng.Signed() * debris * 0.4f;
    }
    AddRoom(s, 0.3f, 0.6);
    return s;
}

// BonusBucket: a paddle earned back / a splitter hit: a bright rising chime.
std::vector<float> BonusBucket() {
    std::vector<float> s;
    const int notes[4] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) {
        // Each note starts 60 ms after the previous one, with a quieter pluck an octave higher
        // (+12); distinct seeds keep the notes from sounding identical.
        Mix(s, RenderVoice(Voice::Bell, MidiToHz(notes[k]), 0.1, 0.5f, 30 + static_cast<uint64_t>(k)), 0.06 * k, 0.5f);
        Mix(s, RenderVoice(Voice::Pluck, MidiToHz(notes[k] + 12), 0.05, 0.6f, 40 + static_cast<uint64_t>(k)), 0.06 * k, 0.25f);
    }
    // Cuts the overlapping bell tails to 0.9 s; the fade-out applied later smooths the cut.
    s.resize(Len(0.9));
    AddRoom(s, 0.3f, 0.3);
    return s;
}

// Beep: the highlight moves: a soft, short tick.
std::vector<float> Beep() {
    std::vector<float> s(Len(0.07));
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // A second partial an octave up decays faster, adding a click-like edge only at the onset.
        s[i] = static_cast<float>(std::sin(kTwoPi * 1320.0 * t) * std::exp(-t * 60.0) +
                                  0.3 * std::sin(kTwoPi * 2640.0 * t) * std::exp(-t * 90.0));
    }
    return s;
}

// Slide: a menu screen opens: a soft airy whoosh with a rising tone.
std::vector<float> Slide() {
    std::vector<float> s(Len(0.4));
    Rng rng(51);
    Svf bp;
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i), u = t / 0.4;
        // u runs from 0 to 1 over the effect; the band-pass sweeps from 600 Hz to 5100 Hz.
        bp.Set(600.0 + 4500.0 * u, 1.5);
        float air = bp.Process(rng.Signed()).band;
        ph += (400.0 + 500.0 * u) / kSampleRate;
        float tone = static_cast<float>(std::sin(kTwoPi * ph)) * 0.25f;
        // The envelope is a half-sine that reaches zero at u ≈ 0.87 and stays there, leaving a
        // silent tail for TrimTail.
        float env = static_cast<float>(std::sin(3.14159 * std::min(1.0, u * 1.15)));
        s[i] = (air * 0.9f + tone) * env;
    }
    AddRoom(s, 0.2f, 0.2);
    return s;
}

// Ready: the get-ready screen: two rising tones.
std::vector<float> Ready() {
    std::vector<float> s;
    Mix(s, RenderVoice(Voice::Lead, MidiToHz(79), 0.12, 0.6f, 61), 0.0, 0.45f);
    // The second note starts at 0.16 s, after the first note's 0.12 s hold, so the two overlap
    // only through the release.
    Mix(s, RenderVoice(Voice::Lead, MidiToHz(86), 0.28, 0.6f, 62), 0.16, 0.45f);
    Mix(s, RenderVoice(Voice::Bell, MidiToHz(98), 0.1, 0.4f, 63), 0.16, 0.15f);
    AddRoom(s, 0.35f, 0.4);
    return s;
}

// Level: a level won (or lost back): a short fanfare.
std::vector<float> Level() {
    std::vector<float> s;
    const int notes[4] = {67, 72, 76, 79};
    for (int k = 0; k < 3; ++k)
        Mix(s, RenderVoice(Voice::Brass, MidiToHz(notes[k]), 0.09, 0.6f, 70 + static_cast<uint64_t>(k)), 0.1 * k, 0.35f);
    for (int n : {72, 76, 79, 84})
        Mix(s, RenderVoice(Voice::Brass, MidiToHz(n), 0.5, 0.7f, 80 + static_cast<uint64_t>(n)), 0.3, 0.22f);
    Mix(s, Crash(90), 0.3, 0.25f);
    AddRoom(s, 0.35f, 0.5);
    return s;
}

// Whistle: a fast bomb falls: a falling whistle.
std::vector<float> Whistle() {
    std::vector<float> s(Len(0.9));
    Rng rng(101);
    Svf bp;
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i), u = t / 0.9;
        // Pitch falls linearly from 2100 Hz to 800 Hz with a 25 Hz wobble at 9 Hz; the narrow
        // band-pass (Q 6) follows the same frequency so the breath noise sits on the tone.
        double f = 2100.0 - 1300.0 * u + 25.0 * std::sin(kTwoPi * 9.0 * t);
        ph += f / kSampleRate;
        bp.Set(f, 6.0);
        float breath = bp.Process(rng.Signed()).band * 0.4f;
        // A 80 ms fade-in, then 1 − u², which reaches zero at the end.
        float env = static_cast<float>(std::min(1.0, t / 0.08) * (1.0 - u * u));
        s[i] = (static_cast<float>(std::sin(kTwoPi * ph)) * 0.7f + breath) * env;
    }
    return s;
}

// Peg: a bomb strikes a peg: a short metallic ping.
std::vector<float> Peg() {
    std::vector<float> s;
    Mix(s, RenderVoice(Voice::Bell, 1046.5, 0.02, 0.9f, 111), 0.0, 0.6f);
    Mix(s, RenderVoice(Voice::Bell, 1567.0, 0.02, 0.5f, 112), 0.0, 0.25f);
    // Both bells ring for about 1.6 s; resizing keeps only the first 0.35 s of the ping.
    s.resize(Len(0.35));
    AddRoom(s, 0.2f, 0.15);
    return s;
}

// Pluk: a bomb bounces off a shield: an electric pluck with a zap.
std::vector<float> Pluk() {
    std::vector<float> s(Len(0.35));
    // Karplus-Strong string.
    Rng rng(121);
    // The delay length sets the pitch; at 44100 samples per second it is 225 samples, exactly 196
    // Hz.
    size_t period = static_cast<size_t>(kSampleRate / 196.0);
    std::vector<float> line(period);
    for (float& v : line) v = rng.Signed();
    for (size_t i = 0; i < s.size(); ++i) {
        size_t k = i % period;
        float next = line[(k + 1) % period];
        float out = line[k];
        // Averaging neighbouring samples is a low-pass, and 0.994 is the loss per pass, so high
        // harmonics of the initial noise die first, as in a plucked string.
        line[k] = 0.5f * (out + next) * 0.994f;
        s[i] = out * 0.8f;
    }
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = T(i);
        // The zap is a square wave sweeping from about 2000 Hz down to 200 Hz with a fast decay.
        ph += (1800.0 * std::exp(-t * 30.0) + 200.0) / kSampleRate;
        s[i] += static_cast<float>((std::fmod(ph, 1.0) < 0.5 ? 1.0 : -1.0) * std::exp(-t * 35.0)) * 0.25f;
    }
    AddRoom(s, 0.2f, 0.15);
    return s;
}

}  // namespace

// All effects are rendered before any finishing step. The looping fuse skips the trim and fades
// because they would break its seamless join. Normalising comes last so the peak level is exact:
// −6 dB for Beep, −4 dB for Fuse and −1.5 dB for the rest.
std::vector<SoundEffect> SoundEffects() {
    std::vector<SoundEffect> list = {
        {"Fuse.wav", Fuse(), true},
        {"Splash.wav", Splash(), false},
        {"Explode.wav", ExplosionSound(0.9, 55.0, 31, 0.2f), false},
        {"BonusBucket.wav", BonusBucket(), false},
        {"Beep.wav", Beep(), false},
        {"Slide.wav", Slide(), false},
        {"Ready.wav", Ready(), false},
        {"Level.wav", Level(), false},
        {"Whistle.wav", Whistle(), false},
        {"Peg.wav", Peg(), false},
        {"BigExplode.wav", ExplosionSound(1.9, 38.0, 41, 0.6f), false},
        {"Pluk.wav", Pluk(), false},
    };
    for (SoundEffect& e : list) {
        if (!e.loops) {
            // Drops the tail below −54 dB of the peak, keeping 20 ms past the last louder sample,
            // then fades in over 2 ms and out over 30 ms.
            TrimTail(e.samples, -54.0f);
            FadeEdges(e.samples, 0.002, 0.03);
        }
        NormalisePeak(e.samples, e.file == "Beep.wav" ? -6.0f : e.file == "Fuse.wav" ? -4.0f : -1.5f);
    }
    return list;
}

}  // namespace quelbrin::assets
