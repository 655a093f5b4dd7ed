/*
 * Provides the synthesis building blocks: a polyBLEP correction for band-limited oscillators, an
 * ADSR envelope, a trapezoidal state-variable filter, and a stereo comb/all-pass reverb. The drum
 * generators and RenderVoice combine these into fixed-length sample buffers, with each generator
 * seeding its own Rng so it renders the same buffer every time. Filters and reverbs carry state
 * from sample to sample, so each must be fed consecutive samples in order. The finishing functions
 * at the end work on finished buffers: the sound-effect code trims, fades, then normalises.
 */
#include "tools/assets/synth.h"

#include <algorithm>

namespace quelbrin::assets {

// t is the oscillator phase in [0, 1) and dt the phase step per sample; the correction is nonzero
// only within one sample either side of the wrap, ramping from -1 to 0 just after it and from 0 to
// 1 just before it. For example, t = 0.5·dt gives 0.5 + 0.5 − 0.25 − 1 = −0.25.
float PolyBlep(double t, double dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0;
}

// A pulse is the difference of two saws offset in phase by 1 − width; wrapping ph2 back into [0,
// 1) keeps it a valid phase for SawWave.
float PulseWave(double ph, double dt, double width) {
    double ph2 = ph + (1.0 - width);
    ph2 -= std::floor(ph2);
    return SawWave(ph, dt) - SawWave(ph2, dt) + static_cast<float>(2.0 * width - 1.0) * 0.0f;
}

// level() is a linear rise to 1 over attack, a linear fall to sustain over decay, then a hold.
// Release starts from whatever level was reached at held and falls along a squared ramp, so a note
// released mid-attack never jumps. Halfway through the release, the level is a quarter of its
// starting value. Negative times give 0.
float Adsr::At(double t, double held) const {
    auto level = [&](double x) {
        if (x < attack) return x / attack;
        x -= attack;
        if (x < decay) return 1.0 - (1.0 - sustain) * (x / decay);
        return sustain;
    };
    if (t < 0) return 0;
    if (t < held) return static_cast<float>(level(t));
    double r = t - held;
    if (r >= release) return 0;
    return static_cast<float>(level(held) * (1.0 - r / release) * (1.0 - r / release));
}

void Svf::Set(double cutoffHz, double q) {
    // The cutoff is clamped to between 20 Hz and 0.45 of the sample rate because tan grows without
    // bound as its argument nears Nyquist; the q floor of 0.1 caps the damping k at 10.
    cutoffHz = std::clamp(cutoffHz, 20.0, kSampleRate * 0.45);
    g_ = std::tan(3.141592653589793 * cutoffHz / kSampleRate);
    k_ = 1.0 / std::max(q, 0.1);
    a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

Svf::Out Svf::Process(float x) {
    // ic1_ and ic2_ are the two integrator states; Set may retune between samples without
    // resetting them, which is what lets the callers sweep the cutoff smoothly.
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    // v2 is the low-pass output, v1 the band-pass, and x − k·v1 − v2 the high-pass.
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

// Delay lengths are in samples; the right channel's buffers are 23 samples longer than the left's,
// so the two sides decorrelate into a stereo spread.
Reverb::Reverb(float roomSize, float damping) : feedback_(roomSize), damp_(damping) {
    const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int aps[4] = {556, 441, 341, 225};
    for (int i = 0; i < 8; ++i) {
        combL_[i].buf.assign(static_cast<size_t>(combs[i]), 0.0f);
        combR_[i].buf.assign(static_cast<size_t>(combs[i] + 23), 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        apL_[i].buf.assign(static_cast<size_t>(aps[i]), 0.0f);
        apR_[i].buf.assign(static_cast<size_t>(aps[i] + 23), 0.0f);
    }
}

void Reverb::Process(float inL, float inR, float& outL, float& outR) {
    // The inputs are summed and scaled down to 0.015, so the sum of eight comb filters stays
    // small.
    float in = (inL + inR) * 0.015f;
    float l = 0, r = 0;
    auto comb = [&](Comb& c) {
        float y = c.buf[c.pos];
        // A one-pole low-pass in each comb's feedback path: higher damping makes each pass around
        // the loop duller.
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        if (++c.pos >= c.buf.size()) c.pos = 0;
        return y;
    };
    for (int i = 0; i < 8; ++i) {
        l += comb(combL_[i]);
        r += comb(combR_[i]);
    }
    // A fixed all-pass gain of 0.5 diffuses the comb output without colouring its overall level.
    auto allpass = [](AllPass& a, float x) {
        float b = a.buf[a.pos];
        float y = -x + b;
        a.buf[a.pos] = x + b * 0.5f;
        if (++a.pos >= a.buf.size()) a.pos = 0;
        return y;
    };
    for (int i = 0; i < 4; ++i) {
        l = allpass(apL_[i], l);
        r = allpass(apR_[i], r);
    }
    outL = l, outR = r;
}

// ---------------------------------------------------------------- drums

namespace {
// Truncates seconds to a whole sample count.
size_t Samples(double sec) { return static_cast<size_t>(sec * kSampleRate); }
}  // namespace

std::vector<float> KickDrum(float punch, uint64_t seed) {
    std::vector<float> s(Samples(0.45));
    Rng rng(seed);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Pitch glides from 46 + 120·punch + 40 Hz down to 46 Hz; with punch 1 it starts at 206
        // Hz.
        double f = 46.0 + 120.0 * std::exp(-t * 28.0) * punch + 40.0 * std::exp(-t * 90.0);
        ph += f / kSampleRate;
        float body = static_cast<float>(std::sin(kTwoPi * ph)) * static_cast<float>(std::exp(-t * 7.5));
        float click = rng.Signed() * static_cast<float>(std::exp(-t * 600.0)) * 0.35f;
        // tanh with a drive of 1.6 rounds off the peaks, and the 0.9 scale keeps the output below
        // 0.9.
        s[i] = std::tanh(1.6f * (body + click)) * 0.9f;
    }
    return s;
}

std::vector<float> SnareDrum(float tone, uint64_t seed) {
    std::vector<float> s(Samples(0.32));
    Rng rng(seed);
    Svf hp;
    hp.Set(1800, 0.7);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Body pitch falls from 245 Hz to 185 Hz within a few tens of milliseconds.
        ph += (185.0 + 60.0 * std::exp(-t * 40.0)) / kSampleRate;
        float body = static_cast<float>(std::sin(kTwoPi * ph) * std::exp(-t * 22.0)) * tone;
        float noise = hp.Process(rng.Signed()).high * static_cast<float>(std::exp(-t * 14.0));
        s[i] = 0.55f * body + 0.75f * noise;
    }
    return s;
}

std::vector<float> HiHat(bool open, uint64_t seed) {
    std::vector<float> s(Samples(open ? 0.35 : 0.07));
    Rng rng(seed);
    Svf hp;
    hp.Set(7500, 0.9);
    double decay = open ? 9.0 : 60.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Metallic: noise plus a cluster of square partials.
        float metal = 0;
        const double ratios[6] = {1.0, 1.342, 1.2312, 1.6532, 1.9523, 2.1523};
        // Six square partials at 520 Hz times each ratio; at 0.05 each they only colour the noise,
        // which enters at 0.7.
        for (double r : ratios) metal += (std::fmod(t * 520.0 * r, 1.0) < 0.5 ? 1.0f : -1.0f);
        float x = rng.Signed() * 0.7f + metal * 0.05f;
        s[i] = hp.Process(x).high * static_cast<float>(std::exp(-t * decay)) * 0.6f;
    }
    return s;
}

std::vector<float> Clap(uint64_t seed) {
    std::vector<float> s(Samples(0.3));
    Rng rng(seed);
    Svf bp;
    bp.Set(1500, 1.2);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double env = 0;
        // Three bursts 11 ms apart each decay fast, and a softer tail enters at 30 ms; taking the
        // maximum lets whichever is loudest win at each instant.
        for (double o : {0.0, 0.011, 0.022}) env = std::max(env, t >= o ? std::exp(-(t - o) * 140.0) : 0.0);
        env = std::max(env, t >= 0.03 ? std::exp(-(t - 0.03) * 18.0) * 0.6 : 0.0);
        s[i] = bp.Process(rng.Signed()).band * static_cast<float>(env) * 1.6f;
    }
    return s;
}

std::vector<float> Crash(uint64_t seed) {
    std::vector<float> s(Samples(1.8));
    Rng rng(seed);
    Svf hp;
    hp.Set(4500, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float x = rng.Signed();
        // The 1 − exp(−400·t) term ramps the attack in over a few milliseconds, which avoids a
        // click at the first sample.
        s[i] = hp.Process(x).high * static_cast<float>(std::exp(-t * 2.6) * (1.0 - std::exp(-t * 400.0))) * 0.45f;
    }
    return s;
}

std::vector<float> Tom(double hz, uint64_t seed) {
    std::vector<float> s(Samples(0.4));
    Rng rng(seed);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Pitch starts at 1.6 times hz and settles to hz.
        ph += hz * (1.0 + 0.6 * std::exp(-t * 20.0)) / kSampleRate;
        s[i] = static_cast<float>(std::sin(kTwoPi * ph) * std::exp(-t * 9.0)) * 0.8f +
               rng.Signed() * static_cast<float>(std::exp(-t * 80.0)) * 0.1f;
    }
    return s;
}

// ---------------------------------------------------------------- melodic voices

std::vector<float> RenderVoice(Voice v, double hz, double held, float bright, uint64_t seed) {
    Adsr env;
    switch (v) {
    case Voice::Bass: env = {0.004, 0.18, 0.55, 0.06}; break;
    case Voice::SubBass: env = {0.01, 0.2, 0.8, 0.08}; break;
    case Voice::Lead: env = {0.012, 0.25, 0.7, 0.16}; break;
    case Voice::Pad: env = {0.35, 0.8, 0.75, 0.9}; break;
    case Voice::Pluck: env = {0.002, 0.22, 0.0, 0.12}; break;
    case Voice::Arp: env = {0.002, 0.12, 0.15, 0.08}; break;
    case Voice::Bell: env = {0.002, 1.2, 0.0, 0.6}; break;
    case Voice::Brass: env = {0.04, 0.2, 0.8, 0.18}; break;
    }
    // Buffer length comes from the envelope plus one sample. Bell and Pluck replace the ADSR
    // inside the loop, so they get a fixed held + 1.6 s instead.
    size_t n = static_cast<size_t>(env.Length(held) * kSampleRate) + 1;
    if (v == Voice::Bell || v == Voice::Pluck) n = static_cast<size_t>((held + 1.6) * kSampleRate);
    std::vector<float> s(n);
    Rng rng(seed);
    Svf filt;
    double dt = hz / kSampleRate;
    // Start phases drawn from the seeded Rng keep stacked voices from beginning in phase while
    // staying repeatable.
    double ph[3] = {rng.Uniform(), rng.Uniform(), rng.Uniform()};
    const double detune[3] = {1.0, 1.0042, 0.9961};
    double modPh = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float e = env.At(t, held);
        float x = 0;
        switch (v) {
        case Voice::Bass: {
            ph[0] += dt;
            ph[0] -= std::floor(ph[0]);
            ph[1] += dt * 0.5;
            ph[1] -= std::floor(ph[1]);
            x = 0.6f * SawWave(ph[0], dt) + 0.5f * PulseWave(ph[1], dt * 0.5, 0.5);
            // The cutoff tracks the pitch: it opens at hz·(5 + 9·bright) and settles to 2·hz. For
            // 55 Hz at brightness 1, it starts at 770 Hz.
            filt.Set(hz * (2.0 + (3.0 + 9.0 * bright) * std::exp(-t * 14.0)), 1.3);
            x = std::tanh(1.5f * filt.Process(x).low);
            break;
        }
        case Voice::SubBass:
            ph[0] += dt;
            ph[0] -= std::floor(ph[0]);
            x = static_cast<float>(std::sin(kTwoPi * ph[0])) + 0.25f * TriangleWave(ph[0]);
            break;
        case Voice::Lead: {
            double vib = 1.0 + 0.006 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3.0);
            ph[0] += dt * vib;
            ph[0] -= std::floor(ph[0]);
            ph[1] += dt * vib * 1.005;
            ph[1] -= std::floor(ph[1]);
            double pw = 0.32 + 0.12 * std::sin(kTwoPi * 0.8 * t);
            x = 0.55f * PulseWave(ph[0], dt, pw) + 0.45f * SawWave(ph[1], dt);
            filt.Set(hz * (3.0 + 5.0 * bright) + 1200.0 * std::exp(-t * 6.0), 0.9);
            x = filt.Process(x).low;
            break;
        }
        case Voice::Pad: {
            for (int k = 0; k < 3; ++k) {
                ph[k] += dt * detune[k];
                ph[k] -= std::floor(ph[k]);
                x += SawWave(ph[k], dt * detune[k]) / 3.0f;
            }
            filt.Set(hz * 2.0 + 900.0 * bright * (0.6 + 0.4 * std::sin(kTwoPi * 0.25 * t)), 0.8);
            x = filt.Process(x).low;
            break;
        }
        case Voice::Pluck:
        case Voice::Arp: {
            ph[0] += dt;
            ph[0] -= std::floor(ph[0]);
            x = 0.7f * PulseWave(ph[0], dt, 0.25) + 0.3f * TriangleWave(ph[0]);
            filt.Set(hz * 1.5 + (2500.0 + 3500.0 * bright) * std::exp(-t * 18.0), 1.1);
            x = filt.Process(x).low;
            // Pluck overrides the ADSR with an exponential decay that drops much faster from 0.1 s
            // after held.
            if (v == Voice::Pluck) e = static_cast<float>(std::exp(-t * 7.0)) * (t < held + 0.1 ? 1.0f : static_cast<float>(std::exp(-(t - held - 0.1) * 30.0)));
            break;
        }
        case Voice::Bell: {
            // Two-operator FM with an inharmonic ratio.
            modPh += hz * 3.5 / kSampleRate;
            ph[0] += dt;
            double idx = 2.2 * std::exp(-t * 5.0) * (0.5 + bright);
            x = static_cast<float>(std::sin(kTwoPi * ph[0] + idx * std::sin(kTwoPi * modPh)));
            // The bell ignores the ADSR: it has a 2 ms linear attack and then an exponential
            // decay.
            e = static_cast<float>(std::exp(-t * 3.2) * std::min(1.0, t / 0.002));
            break;
        }
        case Voice::Brass: {
            double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t * 2.0);
            for (int k = 0; k < 2; ++k) {
                ph[k] += dt * vib * detune[k];
                ph[k] -= std::floor(ph[k]);
                x += SawWave(ph[k], dt) * 0.5f;
            }
            // The filter opens over the first 80 ms, which gives the brass its swell.
            double swell = std::min(1.0, t / 0.08);
            filt.Set(hz * (1.5 + 4.0 * swell * (0.5 + bright)), 0.8);
            x = filt.Process(x).low;
            break;
        }
        }
        s[i] = x * e;
    }
    // A short fade at the very end keeps every tail click-free.
    size_t fade = std::min<size_t>(n, 64);
    // A linear fade over the last 64 samples, or fewer for short buffers, ends the buffer on
    // exactly zero.
    for (size_t i = 0; i < fade; ++i) s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return s;
}

// ---------------------------------------------------------------- finishing

void TrimTail(std::vector<float>& s, float thresholdDb) {
    // The threshold is relative to the peak: −54 dB is about 0.002 times the peak. For an all-zero
    // buffer the limit is 0, nothing falls below it, and the length is kept.
    float peak = PeakOf(s), limit = peak * DbToGain(thresholdDb);
    size_t end = s.size();
    while (end > 0 && std::fabs(s[end - 1]) < limit) --end;
    // Keeps 20 ms after the last sample above the limit, so the fade-out added next lands on quiet
    // material.
    s.resize(std::min(s.size(), end + static_cast<size_t>(0.02 * kSampleRate)));
}

void FadeEdges(std::vector<float>& s, double fadeIn, double fadeOut) {
    // Both fade lengths are clamped to the buffer. The fade-in is linear and the fade-out
    // quadratic, and on a buffer shorter than the fades the two overlap.
    size_t a = std::min(s.size(), static_cast<size_t>(fadeIn * kSampleRate));
    size_t b = std::min(s.size(), static_cast<size_t>(fadeOut * kSampleRate));
    for (size_t i = 0; i < a; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(a);
    for (size_t i = 0; i < b; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(b);
        s[s.size() - 1 - i] *= k * k;
    }
}

float PeakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

void NormalisePeak(std::vector<float>& s, float peakDb) {
    float p = PeakOf(s);
    // A silent buffer is left as is, which avoids dividing by zero.
    if (p <= 0) return;
    // For −1.5 dB, DbToGain gives about 0.841, so a peak of 0.5 is multiplied by about 1.68.
    float k = DbToGain(peakDb) / p;
    for (float& v : s) v *= k;
}

}  // namespace quelbrin::assets
