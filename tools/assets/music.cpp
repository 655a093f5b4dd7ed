/*
 * Composes each of the game's music tracks from a fixed plan and renders it as a stereo loop whose
 * end joins its start. Plans() gives each track its tempo, key, lead voice, energy and sections.
 * Render walks the sections bar by bar: it parses chord names with C, places drums, bass, pad,
 * arpeggio and melody into wrapping Loop buffers, then adds the lead echoes and the reverb,
 * removes DC, saturates and normalises. Every random draw comes from an Rng seeded with numbers
 * taken from the plan. MusicTracks reports each track's file, margin and loop length without
 * rendering, and RenderMusicTrack renders one plan by index.
 */
#include "tools/assets/music.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quelbrin::assets {

namespace {

// ---------------------------------------------------------------- harmony

enum class Quality { Major, Minor, Dom7, Maj7, Min7 };

struct Chord {
    int root;  // MIDI note of the root, octave 3
    Quality q;
    // Index 2 is 7, the fifth, for every quality; PlaceBass relies on this when it takes
    // Tones()[2] as the fifth.
    std::vector<int> Tones() const {  // semitones above the root
        switch (q) {
        case Quality::Major: return {0, 4, 7};
        case Quality::Minor: return {0, 3, 7};
        case Quality::Dom7: return {0, 4, 7, 10};
        case Quality::Maj7: return {0, 4, 7, 11};
        case Quality::Min7: return {0, 3, 7, 10};
        }
        // Reached only for a value outside the enum.
        return {0, 4, 7};
    }
};

// Parses a chord name into a root and a quality. For example, "F#m" gives F = 53, the sharp makes
// it 54, and "m" makes it Minor; "G7" gives 55, which is lowered to 43, and Dom7. An unknown
// suffix silently yields Major, while an unknown letter makes map::at throw std::out_of_range.
Chord C(const char* name) {
    // "Am", "F", "G7", "Cmaj7", "Em7", "Bb", "F#m"...
    static const std::map<char, int> letters = {{'C', 48}, {'D', 50}, {'E', 52}, {'F', 53}, {'G', 55}, {'A', 57}, {'B', 59}};
    std::string s = name;
    int root = letters.at(s[0]);
    size_t i = 1;
    // The accidental is read only right after the letter, so "Bb" becomes 58 and "F#" becomes 54.
    if (i < s.size() && s[i] == 'b') --root, ++i;
    if (i < s.size() && s[i] == '#') ++root, ++i;
    std::string rest = s.substr(i);
    Quality q = Quality::Major;
    if (rest == "m") q = Quality::Minor;
    else if (rest == "7") q = Quality::Dom7;
    else if (rest == "maj7") q = Quality::Maj7;
    else if (rest == "m7") q = Quality::Min7;
    // G (55), A (57) and B (59) drop to 43, 45 and 47 and sit below C (48), so every root stays
    // within one octave.
    if (root > 54) root -= 12;  // keep roots between F#2 and F3
    return {root, q};
}

// ---------------------------------------------------------------- the plan of a track

enum class Drums { None, Light, Groove, Drive };
enum class BassLine { None, Half, Eighths, Syncopated, Sixteenths };

// One stretch of a track. Each bar takes its chord from `chords` by bar index modulo the list's
// size, so an 8-bar section with four chords plays them twice.
struct Section {
    int bars;
    std::vector<const char*> chords;  // one per bar, repeated to fill the section
    Drums drums;
    BassLine bass;
    bool arp, pad, lead;
    // Seeds this section's melody Rng. It is used only when `lead` is set, which is why it is 0
    // elsewhere.
    uint64_t melodySeed;
    int leadOctave;  // added to the key's octave-5 tonic
};

struct Plan {
    std::string file;
    // Seconds of extra audio that Render appends, copied from the loop's start; MusicTracks also
    // reports it.
    double margin;
    double bpm;
    int tonic;    // MIDI of the key's tonic, octave 5 (for the melody)
    bool minor;
    Voice lead;
    float energy;  // 0..1: brightness, density of the hats
    std::vector<Section> sections;
};

const std::vector<Plan>& Plans() {
    static const std::vector<Plan> plans = {
        // 1: the first play track, steady and bright.
        {"Loop.mp3", 0.04, 112, 69, true, Voice::Lead, 0.35f,
         {{4, {"Am", "F", "C", "G"}, Drums::Light, BassLine::Half, true, true, false, 0, 0},
          {8, {"Am", "F", "C", "G"}, Drums::Groove, BassLine::Eighths, true, false, true, 101, 0},
          {8, {"F", "G", "Em", "Am", "F", "G", "E", "E"}, Drums::Groove, BassLine::Syncopated, true, true, true, 102, 0},
          {4, {"Am", "F", "C", "G"}, Drums::Light, BassLine::Eighths, true, true, false, 0, 0}}},
        // 2: busier, darker.
        {"Loop2.mp3", 0.04, 124, 62, true, Voice::Lead, 0.6f,
         {{4, {"Dm", "Bb", "F", "C"}, Drums::Light, BassLine::Eighths, true, false, false, 0, 0},
          {8, {"Dm", "Bb", "F", "C"}, Drums::Groove, BassLine::Syncopated, true, false, true, 201, 0},
          {8, {"Gm", "Bb", "C", "Dm", "Gm", "Bb", "A7", "A7"}, Drums::Drive, BassLine::Syncopated, true, true, true, 202, 0},
          {8, {"Dm", "Bb", "F", "C"}, Drums::Drive, BassLine::Sixteenths, true, true, true, 203, 0},
          {4, {"Bb", "C", "Dm", "A7"}, Drums::Groove, BassLine::Eighths, true, true, false, 0, 0}}},
        // 3: fast and driving.
        {"Loop3.mp3", 0.05, 138, 64, true, Voice::Lead, 0.9f,
         {{4, {"Em", "C", "D", "B"}, Drums::Groove, BassLine::Sixteenths, true, false, false, 0, 0},
          {8, {"Em", "C", "D", "B"}, Drums::Drive, BassLine::Sixteenths, true, false, true, 301, 0},
          {8, {"Am", "C", "D", "Em", "Am", "C", "B7", "B7"}, Drums::Drive, BassLine::Syncopated, true, true, true, 302, 0},
          {8, {"C", "D", "Em", "Em", "C", "D", "B", "B"}, Drums::Groove, BassLine::Eighths, false, true, true, 303, 0},
          {8, {"Em", "C", "D", "B"}, Drums::Drive, BassLine::Sixteenths, true, true, true, 304, 0},
          {4, {"Em", "C", "D", "B7"}, Drums::Drive, BassLine::Sixteenths, true, false, false, 0, 0}}},
        // 4: the intro and menu loop: dreamy, unhurried.
        {"IntLoop.mp3", 0.05, 96, 72, false, Voice::Bell, 0.2f,
         {{4, {"Cmaj7", "Am7", "Fmaj7", "G"}, Drums::None, BassLine::Half, true, true, false, 0, 0},
          {8, {"Cmaj7", "Am7", "Fmaj7", "G"}, Drums::Light, BassLine::Half, true, true, true, 401, 0},
          {8, {"Fmaj7", "G", "Em7", "Am7", "Fmaj7", "G", "Cmaj7", "G"}, Drums::Light, BassLine::Eighths, true, true, true, 402, 0},
          {4, {"Cmaj7", "Am7", "Fmaj7", "G"}, Drums::None, BassLine::Half, true, true, false, 0, 0}}},
        // 5: the ending: a triumphant march.
        {"EndLoop.mp3", 0.05, 120, 72, false, Voice::Brass, 0.6f,
         {{4, {"C", "G", "Am", "F"}, Drums::Groove, BassLine::Eighths, false, true, false, 0, 0},
          {8, {"C", "G", "Am", "F"}, Drums::Groove, BassLine::Eighths, true, true, true, 501, 0},
          {8, {"F", "G", "Em", "Am", "F", "G", "C", "G7"}, Drums::Drive, BassLine::Eighths, true, true, true, 502, 0},
          {4, {"F", "G", "C", "C"}, Drums::Groove, BassLine::Half, true, true, true, 503, 0}}},
    };
    return plans;
}

// A bar is four beats. For Loop.mp3, the sections give 4+8+8+4 = 24 bars, i.e. 96 beats, and 96 ×
// 60 / 112 ≈ 51.43 s.
double LoopSeconds(const Plan& p) {
    int bars = 0;
    for (const Section& s : p.sections) bars += s.bars;
    return bars * 4.0 * 60.0 / p.bpm;
}

// ---------------------------------------------------------------- the loop buffer

// A stereo loop: everything written past its end wraps round to its start.
class Loop {
public:
    Loop(size_t frames, double bpm) : buf_(frames), bpm_(bpm) {}
    size_t Frames() const { return buf_.Frames(); }
    // Converts beats to seconds and then rounds to whole frames; at 120 bpm, beat 2 lands on
    // exactly kSampleRate frames.
    size_t FrameOf(double beat) const { return static_cast<size_t>(std::llround(beat * 60.0 / bpm_ * kSampleRate)); }
    double BeatSeconds() const { return 60.0 / bpm_; }
    // Constant-power panning: a pan of -1 sends the full gain left and none right, and 0 gives
    // each side gain × √0.5 ≈ 0.707 × gain. Samples are summed into the buffer. Both the start and
    // every later index wrap modulo Frames(), so tails that run past the end sound at the loop's
    // start. The buffer must not be empty.
    void Add(double beat, const std::vector<float>& s, float gain, float pan) {
        size_t start = FrameOf(beat);
        float gl = gain * std::sqrt(0.5f * (1.0f - pan)), gr = gain * std::sqrt(0.5f * (1.0f + pan));
        size_t n = Frames();
        for (size_t i = 0; i < s.size(); ++i) {
            size_t k = (start + i) % n;
            buf_.left[k] += s[i] * gl;
            buf_.right[k] += s[i] * gr;
        }
    }
    // Gives Render mutable access for the final mixing, which works sample by sample rather than
    // through Add.
    StereoBuffer& Buffer() { return buf_; }

private:
    StereoBuffer buf_;
    double bpm_;
};

// ---------------------------------------------------------------- melody

std::vector<int> ScaleOf(int tonic, bool minor) {
    const int maj[7] = {0, 2, 4, 5, 7, 9, 11}, min[7] = {0, 2, 3, 5, 7, 8, 10};
    std::vector<int> pcs;
    // Pitch classes from 0 to 11. For example, tonic 69 in minor gives 9, 11, 0, 2, 4, 5, 7 (A B C
    // D E F G).
    for (int k = 0; k < 7; ++k) pcs.push_back((tonic + (minor ? min[k] : maj[k])) % 12);
    return pcs;
}

// Both `beat` and `length` are in beats; every figure ends exactly at beat 4.
struct MelodyNote {
    double beat;  // within the bar
    double length;
    int midi;
};

// The notes of one bar: rhythm from a small set of figures, pitches from the chord on strong beats
// and stepwise through the scale between them.
std::vector<MelodyNote> MelodyBar(Rng& rng, const Chord& chord, const std::vector<int>& scale, int& prev, int lo, int hi,
                                  float energy, bool cadence) {
    // Pairs of (start, length) in beats. Every figure fills the bar up to beat 4, and the busier
    // figures come later in the list.
    static const std::vector<std::vector<std::pair<double, double>>> figures = {
        {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
        {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 1.5}},
        {{0, 1}, {1, 0.5}, {1.5, 1}, {2.5, 0.5}, {3, 1}},
        {{0, 2}, {2, 1}, {3, 1}},
        {{0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 2}},
        {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 0.75}, {2.75, 0.75}, {3.5, 0.5}},
        {{0, 0.25}, {0.25, 0.25}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
    };
    // The upper bound passed to rng.Int grows with energy (4, 5 or 6), which lets the busiest
    // figures at the end of the list into the draw.
    size_t pick = static_cast<size_t>(rng.Int(0, energy > 0.7f ? 6 : energy > 0.4f ? 5 : 4));
    // The cadence figure is two quarter notes and a half note, so its final note lands on beat 2
    // and lasts until the bar ends.
    std::vector<std::pair<double, double>> fig = cadence ? std::vector<std::pair<double, double>>{{0, 1}, {1, 1}, {2, 2}} : figures[pick];
    std::vector<int> chordPcs;
    for (int t : chord.Tones()) chordPcs.push_back((chord.root + t) % 12);
    // The bar's scale: chord tones replace scale notes a semitone away from them.
    std::vector<int> barScale;
    // Worked case: over an E chord (E G# B) in A minor, G and A are both a semitone from G#, which
    // the scale lacks, so both are dropped; F next to E is kept, because E is in the scale. The
    // line at 621 then adds G#, giving B C D E F G#.
    for (int pc : scale) {
        bool clash = false;
        for (int c : chordPcs)
            if ((pc - c + 12) % 12 == 1 || (c - pc + 12) % 12 == 1) clash = std::find(scale.begin(), scale.end(), c) == scale.end();
        if (!clash) barScale.push_back(pc);
    }
    // Every chord tone ends up in the bar's scale, so stepwise motion can reach the chord.
    for (int c : chordPcs)
        if (std::find(barScale.begin(), barScale.end(), c) == barScale.end()) barScale.push_back(c);
    auto inSet = [](int midi, const std::vector<int>& pcs) { return std::find(pcs.begin(), pcs.end(), ((midi % 12) + 12) % 12) != pcs.end(); };
    // Searches outward from `from` at distances 0 to 11, trying direction `dir` first at each
    // distance and staying inside lo..hi. If nothing qualifies, it returns `from` unchanged.
    auto nearest = [&](int from, const std::vector<int>& pcs, int dir) {
        for (int d = 0; d < 12; ++d)
            for (int sgn : {dir, -dir}) {
                int m = from + sgn * d;
                if (m >= lo && m <= hi && inSet(m, pcs)) return m;
            }
        return from;
    };
    // Moves to the next bar-scale note strictly in direction `dir`. At the edge of the range it
    // stays on `from`.
    auto step = [&](int from, int dir) {
        for (int m = from + dir; m >= lo && m <= hi; m += dir)
            if (inSet(m, barScale)) return m;
        return from;
    };
    std::vector<MelodyNote> out;
    int dir = rng.Uniform() < 0.5f ? 1 : -1;
    for (size_t i = 0; i < fig.size(); ++i) {
        double b = fig[i].first;
        // The beats are multiples of 0.25, which are exact in binary, so this exact comparison
        // reliably picks beats 0 and 2.
        bool strong = std::fmod(b, 2.0) == 0.0;
        int m;
        // A cadence ends on the chord root, preferring the root at or below the previous pitch.
        // Strong beats and the bar's first note jump by a random 0–3 semitones towards `dir`, then
        // settle on the nearest chord tone; the other notes step through the scale.
        if (cadence && i + 1 == fig.size()) m = nearest(prev, {chord.root % 12}, -1);
        else if (strong || i == 0) m = nearest(prev + dir * rng.Int(0, 3), chordPcs, dir);
        else m = step(prev, dir);
        // Within two semitones of either edge the melody turns back. The random flip that follows
        // can still reverse that turn.
        if (m >= hi - 2) dir = -1;
        if (m <= lo + 2) dir = 1;
        if (rng.Uniform() < 0.25f) dir = -dir;
        // `prev` is a reference, so the last pitch carries into the next bar and, through Render's
        // prevPitch, into the next section.
        prev = m;
        out.push_back({b, fig[i].second, m});
    }
    return out;
}

// ---------------------------------------------------------------- rendering

struct Kit {
    // One-shot samples rendered once per track and reused for every hit.
    std::vector<float> kick, kickSoft, snare, clap, hatClosed, hatOpen, crash, tomHi, tomLo;
};

// Each drum gets its own seed, from seed+1 to seed+9. The main kick's first argument rises with
// energy, from 0.8 to 1.2.
Kit MakeKit(uint64_t seed, float energy) {
    return {KickDrum(0.8f + 0.4f * energy, seed + 1), KickDrum(0.5f, seed + 2), SnareDrum(0.9f, seed + 3), Clap(seed + 4),
            HiHat(false, seed + 5), HiHat(true, seed + 6), Crash(seed + 7), Tom(180, seed + 8), Tom(120, seed + 9)};
}

// A bar is 16 sixteenth-note steps, and step 4 is beat 1. `rng` is shared across the whole track,
// so adding or removing a draw here changes every later random hit.
void PlaceDrums(Loop& loop, const Kit& kit, Drums d, double barBeat, bool lastBarOfSection, bool firstBarOfSection,
                float energy, Rng& rng) {
    if (d == Drums::None) return;
    const float hatGain = 0.22f + 0.1f * energy;
    for (int step = 0; step < 16; ++step) {
        double beat = barBeat + step * 0.25;
        float human = 1.0f - 0.1f * rng.Uniform();
        // The fill covers the bar's last beat (steps 12–15) and replaces the backbeat snare and
        // open hat there. Its snare rises 0.25, 0.33, 0.41, 0.49, with high toms on steps 12–13
        // and low toms on 14–15, the toms only when energy is above 0.5.
        bool fill = lastBarOfSection && step >= 12;
        switch (d) {
        case Drums::Light:
            if (step == 0) loop.Add(beat, kit.kickSoft, 0.75f, 0);
            if (step == 10 && rng.Uniform() < 0.5f) loop.Add(beat, kit.kickSoft, 0.5f, 0);
            if (step == 8) loop.Add(beat, kit.clap, 0.35f, 0.1f);
            if (step % 4 == 2) loop.Add(beat, kit.hatClosed, hatGain * 0.8f * human, 0.3f);
            break;
        case Drums::Groove:
            if (step == 0 || step == 8 || (step == 10 && rng.Uniform() < 0.6f)) loop.Add(beat, kit.kick, 0.85f, 0);
            if ((step == 4 || step == 12) && !fill) {
                loop.Add(beat, kit.snare, 0.55f, 0.05f);
                loop.Add(beat, kit.clap, 0.2f, -0.1f);
            }
            if (step % 2 == 0) loop.Add(beat, kit.hatClosed, hatGain * (step % 4 == 0 ? 0.7f : 1.0f) * human, 0.3f);
            if (step == 14 && !fill) loop.Add(beat, kit.hatOpen, hatGain * 0.7f, 0.3f);
            break;
        case Drums::Drive:
            if (step % 4 == 0) loop.Add(beat, kit.kick, 0.9f, 0);
            if ((step == 4 || step == 12) && !fill) {
                loop.Add(beat, kit.snare, 0.6f, 0.05f);
                loop.Add(beat, kit.clap, 0.3f, -0.1f);
            }
            // Above energy 0.5 all 16 hats sound. Otherwise the odd steps are added at gain 0,
            // which leaves only the eighths audible.
            loop.Add(beat, kit.hatClosed, hatGain * (step % 2 == 0 ? 0.6f : 0.9f) * human * (energy > 0.5f ? 1.0f : step % 2 == 0 ? 1.0f : 0.0f), 0.3f);
            if (step % 4 == 2) loop.Add(beat, kit.hatOpen, hatGain * 0.55f, -0.25f);
            break;
        case Drums::None: break;
        }
        if (fill) {
            if (energy > 0.5f) loop.Add(beat, step < 14 ? kit.tomHi : kit.tomLo, 0.45f, step < 14 ? 0.3f : -0.3f);
            loop.Add(beat, kit.snare, 0.25f + 0.08f * static_cast<float>(step - 12), 0.0f);
        }
    }
    // A crash on each section's first bar for Groove and Drive; Light never gets one.
    if (firstBarOfSection && d != Drums::Light) loop.Add(barBeat, kit.crash, 0.45f, -0.2f);
}

// Bass notes sit an octave below the chord root. Each note layers the Bass voice with a SubBass at
// half gain and lasts 90% of its beats, leaving small gaps; the Bass seed changes with the note's
// beat.
void PlaceBass(Loop& loop, BassLine b, const Chord& ch, const Chord& next, double barBeat, float energy, uint64_t seed) {
    double spb = loop.BeatSeconds();
    int root = ch.root - 12;  // octave 2
    auto note = [&](double beat, double len, int midi, float gain) {
        loop.Add(barBeat + beat, RenderVoice(Voice::Bass, MidiToHz(midi), len * spb * 0.9, 0.3f + 0.5f * energy, seed + static_cast<uint64_t>(beat * 4)), gain, 0);
        loop.Add(barBeat + beat, RenderVoice(Voice::SubBass, MidiToHz(midi), len * spb * 0.9, 0, seed), gain * 0.5f, 0);
    };
    switch (b) {
    case BassLine::None: break;
    case BassLine::Half:
        note(0, 2, root, 0.5f);
        note(2, 2, root + ch.Tones()[2], 0.45f);
        break;
    case BassLine::Eighths:
        for (int k = 0; k < 8; ++k) note(k * 0.5, 0.5, root + (k % 2 == 1 ? 12 : 0), k % 2 ? 0.38f : 0.48f);
        break;
    case BassLine::Syncopated: {
        const double beats[6] = {0, 0.75, 1.5, 2, 2.75, 3.5};
        for (int k = 0; k < 6; ++k) {
            int m = root + (k == 2 ? 12 : k == 5 ? (next.root - 12 - root > 0 ? 7 : -5) + 0 : 0);
            // The last note, at beat 3.5, leads into the next chord by a semitone. For Am to F,
            // the bass root is 33 and the next root is 41, which is higher, so this note is 40.
            if (k == 5) m = next.root - 12 + (next.root - 12 > root ? -1 : 1);
            note(beats[k], k == 3 ? 0.75 : 0.5, m, 0.48f);
        }
        break;
    }
    case BassLine::Sixteenths:
        for (int k = 0; k < 16; ++k) {
            // Octave jumps on steps 6 and 14, the fifth on the last step, and an accent on every
            // beat.
            int m = root + (k % 8 == 6 ? 12 : k == 15 ? ch.Tones()[2] : 0);
            note(k * 0.25, 0.25, m, k % 4 == 0 ? 0.5f : 0.36f);
        }
        break;
    }
}

// Mixes three wrapping buses: `dry` for everything heard directly, `send` as the reverb's input,
// and `leadBus` for the melody before its echoes. Kit and groove seeds come from the tempo; at 112
// bpm they are 1120 and 784.
StereoBuffer Render(const Plan& plan) {
    const double loopSec = LoopSeconds(plan);
    Loop dry(static_cast<size_t>(std::llround(loopSec * kSampleRate)), plan.bpm);
    Loop send(dry.Frames(), plan.bpm);  // what feeds the reverb
    Loop leadBus(dry.Frames(), plan.bpm);
    Kit kit = MakeKit(static_cast<uint64_t>(plan.bpm * 10), plan.energy);
    Rng grooveRng(static_cast<uint64_t>(plan.bpm * 7));
    std::vector<int> scale = ScaleOf(plan.tonic, plan.minor);
    double spb = dry.BeatSeconds();
    double bar0 = 0;
    int prevPitch = plan.tonic;
    for (const Section& sec : plan.sections) {
        // The Rng restarts per section, so each section's melody depends only on its seed and on
        // the pitch it inherits.
        Rng mel(sec.melodySeed);
        // A four-bar call; the answer repeats its first half and varies the rest, ending on the root.
        std::vector<std::vector<MelodyNote>> phrase;
        for (int bar = 0; bar < sec.bars; ++bar) {
            Chord ch = C(sec.chords[static_cast<size_t>(bar) % sec.chords.size()]);
            // On the section's last bar, `next` wraps to the section's own first chord, not to the
            // next section.
            Chord next = C(sec.chords[static_cast<size_t>(bar + 1) % sec.chords.size()]);
            double barBeat = bar0 + bar * 4.0;
            PlaceDrums(dry, kit, sec.drums, barBeat, bar == sec.bars - 1, bar == 0, plan.energy, grooveRng);
            PlaceBass(dry, sec.bass, ch, next, barBeat, plan.energy, static_cast<uint64_t>(barBeat * 3 + 7));
            std::vector<int> tones = ch.Tones();
            if (sec.pad) {
                for (size_t k = 0; k < tones.size(); ++k) {
                    // Pad tones sit an octave above the chord root. Tones 0, 1 and 2 pan to -0.45,
                    // 0 and 0.45, and a seventh pans to 0.9.
                    int m = ch.root + 12 + tones[k];
                    auto v = RenderVoice(Voice::Pad, MidiToHz(m), 4.0 * spb, 0.4f + 0.4f * plan.energy, static_cast<uint64_t>(m * 31 + bar));
                    float pan = (static_cast<float>(k) - 1.0f) * 0.45f;
                    dry.Add(barBeat, v, 0.11f, pan);
                    send.Add(barBeat, v, 0.12f, pan);
                }
            }
            if (sec.arp) {
                // Above energy 0.5 the arpeggio plays 16 sixteenths per bar, otherwise 8 eighths,
                // each lasting half its step.
                double stepLen = plan.energy > 0.5f ? 0.25 : 0.5;
                int steps = static_cast<int>(4.0 / stepLen);
                const int order[8] = {0, 1, 2, 3, 2, 1, 0, 2};
                for (int k = 0; k < steps; ++k) {
                    // Taking the index modulo tones+1 makes index 3 of a triad the root an octave
                    // up. A seventh chord, with four tones, never reaches that octave.
                    size_t idx = static_cast<size_t>(order[k % 8]) % (tones.size() + 1);
                    int m = ch.root + 24 + (idx < tones.size() ? tones[idx] : 12);
                    Voice v = plan.lead == Voice::Bell ? Voice::Bell : Voice::Pluck;
                    auto s = RenderVoice(v, MidiToHz(m), stepLen * spb * 0.5, 0.3f + 0.4f * plan.energy, static_cast<uint64_t>(m + k));
                    float gain = (v == Voice::Bell ? 0.07f : 0.085f) * (k % 4 == 0 ? 1.0f : 0.75f);
                    float pan = (k % 2 == 0) ? -0.35f : 0.35f;
                    dry.Add(barBeat + k * stepLen, s, gain, pan);
                    send.Add(barBeat + k * stepLen, s, gain * 1.2f, pan);
                }
            }
            if (sec.lead) {
                // Within each group of eight bars, bars 0–3 are new and stored in `phrase`, and
                // bars 4–5 replay bars 0–1 without moving prevPitch, so bar 6 continues from bar
                // 3's last note. Bar 7 is a cadence.
                int local = bar % 8;
                std::vector<MelodyNote> notes;
                // The melody range runs from a fifth below the tonic to an octave above it; for
                // tonic 69 that is 62 to 81.
                int lo = plan.tonic - 7 + sec.leadOctave * 12, hi = plan.tonic + 12 + sec.leadOctave * 12;
                if (local < 4 || local == 4 || local == 5) {
                    if (local < 4) {
                        notes = MelodyBar(mel, ch, scale, prevPitch, lo, hi, plan.energy, false);
                        phrase.push_back(notes);
                    } else {
                        notes = phrase[static_cast<size_t>(local - 4)];
                    }
                } else {
                    notes = MelodyBar(mel, ch, scale, prevPitch, lo, hi, plan.energy, local == 7);
                }
                for (const MelodyNote& n : notes) {
                    auto s = RenderVoice(plan.lead, MidiToHz(n.midi), n.length * spb * 0.92, 0.5f + 0.3f * plan.energy, static_cast<uint64_t>(n.midi * 13 + bar));
                    float gain = plan.lead == Voice::Bell ? 0.20f : plan.lead == Voice::Brass ? 0.17f : 0.15f;
                    leadBus.Add(barBeat + n.beat, s, gain, 0.05f);
                }
            }
        }
        bar0 += sec.bars * 4.0;
    }
    // Lead echoes: three taps at a dotted eighth, bouncing left and right (wrapping like the rest).
    StereoBuffer& lead = leadBus.Buffer();
    StereoBuffer& out = dry.Buffer();
    StereoBuffer& sendBuf = send.Buffer();
    size_t n = out.Frames();
    // A dotted eighth is 0.75 beat. The echoes use the lead's mono sum, with taps 1 and 3 going
    // left and tap 2 going right, at gains 0.32, 0.176 and about 0.097.
    size_t tap = static_cast<size_t>(std::llround(0.75 * spb * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        float m = (lead.left[i] + lead.right[i]) * 0.5f;
        out.left[i] += lead.left[i];
        out.right[i] += lead.right[i];
        // The dry lead also feeds the reverb, at 0.8.
        sendBuf.left[i] += lead.left[i] * 0.8f;
        sendBuf.right[i] += lead.right[i] * 0.8f;
        for (int t = 1; t <= 3; ++t) {
            size_t k = (i + tap * static_cast<size_t>(t)) % n;
            float g = 0.32f * std::pow(0.55f, static_cast<float>(t - 1));
            if (t % 2) out.left[k] += m * g;
            else out.right[k] += m * g;
        }
    }
    // Reverb run twice round the loop; the second lap, with the first lap's tail in it, is periodic.
    Reverb rv(0.84f, 0.3f);
    std::vector<float> wetL(n), wetR(n);
    for (int lap = 0; lap < 2; ++lap)
        for (size_t i = 0; i < n; ++i) {
            float l, r;
            rv.Process(sendBuf.left[i], sendBuf.right[i], l, r);
            // Only the second lap is kept; the first lap's output serves solely to fill the
            // reverb's state.
            if (lap == 1) wetL[i] = l, wetR[i] = r;
        }
    for (size_t i = 0; i < n; ++i) {
        out.left[i] += wetL[i] * 0.9f;
        out.right[i] += wetR[i] * 0.9f;
    }
    // Remove any DC offset, glue the mix with a gentle saturation, and set the peak to -1.5 dBFS.
    double meanL = 0, meanR = 0;
    // Each channel's mean over the whole loop is subtracted before saturation.
    for (size_t i = 0; i < n; ++i) meanL += out.left[i], meanR += out.right[i];
    meanL /= static_cast<double>(n), meanR /= static_cast<double>(n);
    float peak = 0;
    for (size_t i = 0; i < n; ++i) {
        // tanh is close to linear for small values and bounds its output strictly within -1 to 1,
        // so the peak is known before scaling.
        out.left[i] = std::tanh(1.2f * (out.left[i] - static_cast<float>(meanL)));
        out.right[i] = std::tanh(1.2f * (out.right[i] - static_cast<float>(meanR)));
        peak = std::max({peak, std::fabs(out.left[i]), std::fabs(out.right[i])});
    }
    // A silent mix has peak 0; it keeps gain 1 instead of dividing by zero.
    float k = peak > 0 ? DbToGain(-1.5f) / peak : 1.0f;
    // Lay the loop out over L + 2m: sample t of the file is sample t mod L of the loop.
    size_t margin = static_cast<size_t>(std::llround(plan.margin * kSampleRate));
    StereoBuffer file(n + 2 * margin);
    for (size_t t = 0; t < file.Frames(); ++t) {
        file.left[t] = out.left[t % n] * k;
        file.right[t] = out.right[t % n] * k;
    }
    return file;
}

}  // namespace

// Built once, in the same order as Plans(), so index i here matches RenderMusicTrack(i). The
// lengths come from LoopSeconds, without rendering.
const std::vector<MusicTrack>& MusicTracks() {
    static const std::vector<MusicTrack> tracks = [] {
        std::vector<MusicTrack> t;
        for (const Plan& p : Plans()) t.push_back({p.file, p.margin, LoopSeconds(p)});
        return t;
    }();
    return tracks;
}

// Renders afresh on every call. An index at or past the plan count makes vector::at throw
// std::out_of_range.
StereoBuffer RenderMusicTrack(size_t index) { return Render(Plans().at(index)); }

}  // namespace quelbrin::assets
