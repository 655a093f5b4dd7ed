#pragma once
// A small software synthesiser: oscillators, envelopes, filters, a drum kit, an instrument set,
// a reverb, and helpers to finish a sound (fades, peak level).
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/assets/random.h"

namespace quelbrin::assets {

inline constexpr int kSampleRate = 44100;
inline constexpr double kTwoPi = 6.283185307179586;

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Band-limited saw and pulse (polyBLEP) driven by a phase in [0, 1).
float PolyBlep(double t, double dt);
inline float SawWave(double ph, double dt) { return static_cast<float>(2.0 * ph - 1.0) - PolyBlep(ph, dt); }
float PulseWave(double ph, double dt, double width);
inline float TriangleWave(double ph) { return static_cast<float>(ph < 0.5 ? 4.0 * ph - 1.0 : 3.0 - 4.0 * ph); }

// Attack-decay-sustain-release envelope evaluated at time t of a note held for `held` seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    float At(double t, double held) const;
    double Length(double held) const { return held + release; }
};

// State-variable filter (trapezoidal), low-, band- and high-pass outputs.
class Svf {
public:
    void Set(double cutoffHz, double q);
    struct Out {
        float low, band, high;
    };
    Out Process(float x);

private:
    double g_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0, a1_ = 0, a2_ = 0, a3_ = 0;
};

class OnePole {
public:
    void SetLowpass(double cutoffHz) { a_ = std::exp(-kTwoPi * cutoffHz / kSampleRate); }
    float Low(float x) { return z_ = static_cast<float>(x * (1.0 - a_) + z_ * a_); }
    float High(float x) { return x - Low(x); }

private:
    double a_ = 0;
    float z_ = 0;
};

// A stereo buffer of float samples.
struct StereoBuffer {
    std::vector<float> left, right;
    explicit StereoBuffer(size_t frames = 0) : left(frames), right(frames) {}
    size_t Frames() const { return left.size(); }
};

// Freeverb-style reverb: parallel combs and series all-passes per channel.
class Reverb {
public:
    Reverb(float roomSize, float damping);
    void Process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    Comb combL_[8], combR_[8];
    AllPass apL_[4], apR_[4];
    float feedback_, damp_;
};

// Drum voices, each rendered into a mono vector.
std::vector<float> KickDrum(float punch, uint64_t seed);
std::vector<float> SnareDrum(float tone, uint64_t seed);
std::vector<float> HiHat(bool open, uint64_t seed);
std::vector<float> Clap(uint64_t seed);
std::vector<float> Crash(uint64_t seed);
std::vector<float> Tom(double hz, uint64_t seed);

// Melodic voices: one note of `held` seconds at `hz`, mono.
enum class Voice { Bass, Lead, Pad, Pluck, Bell, Brass, SubBass, Arp };
std::vector<float> RenderVoice(Voice v, double hz, double held, float brightness, uint64_t seed);

// Finishing touches for a sound effect.
// Cuts the silent end (below the peak by `thresholdDb`), keeping a short margin.
void TrimTail(std::vector<float>& s, float thresholdDb);
void FadeEdges(std::vector<float>& s, double fadeInSec, double fadeOutSec);
void NormalisePeak(std::vector<float>& s, float peakDb);
float PeakOf(const std::vector<float>& s);

}  // namespace quelbrin::assets
