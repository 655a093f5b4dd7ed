/*
 * Renders the game's audio to disk: sound effects become 16-bit mono wave files, and music tracks
 * become MP3s through LAME. A wave file is built as one little-endian byte image in memory and
 * written with a single fwrite. An MP3 is encoded in chunks of 8192 stereo frames, then flushed,
 * and its Info tag is written last once the length is known. Music tracks are rendered and encoded
 * on two async workers that take alternate track indices, while sound effects are written one
 * after another.
 */
#include "tools/assets/sound_files.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tools/assets/music.h"
#include "tools/assets/sound_effects.h"
#include "tools/assets/synth.h"

namespace quelbrin::assets {

namespace {

// Lets a unique_ptr close the handle on every exit, including the throws below, so no path leaks
// an open file.
struct FileCloser {
    void operator()(FILE* f) const { if (f) std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Clamps to [-1, 1], scales by 32767 and rounds to nearest, so -1 maps to -32767 rather than
// -32768; 0.5 gives 16383.5, which lrint rounds to the even 16384 under the default rounding mode.
int16_t ToPcm(float v) {
    float c = std::fmax(-1.0f, std::fmin(1.0f, v));
    return static_cast<int16_t>(std::lrint(c * 32767.0f));
}

// RIFF fields are little-endian, so the low byte goes first; Put32 reuses this for its low half,
// then its high half.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A canonical RIFF/WAVE file: one "fmt " chunk (PCM, mono, 16-bit, 44.1 kHz) and one "data" chunk.
void WriteWave(const std::string& path, const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    // Two bytes per mono 16-bit sample; 36 is the bytes after the RIFF size field up to the
    // samples ("WAVE", the 24-byte fmt chunk and the 8-byte data header).
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);                 // PCM
    Put16(out, 1);                 // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);   // bytes per second
    Put16(out, 2);                 // block align
    Put16(out, 16);                // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    // The cast to uint16_t keeps the two's-complement bit pattern of negative samples.
    for (float s : samples) Put16(out, static_cast<uint16_t>(ToPcm(s)));
    FilePtr f(std::fopen(path.c_str(), "wb"));
    // Nothing touches the disk until the whole image is built; a failed open or a short write
    // throws with the path.
    if (!f || std::fwrite(out.data(), 1, out.size(), f.get()) != out.size()) throw std::runtime_error("cannot write " + path);
}

// Encodes with LAME: 44.1 kHz joint stereo at 192 kbit/s, with the Info tag that records the
// encoder delay and padding, so a gapless decoder gives back exactly the samples encoded.
void WriteMp3(const std::string& path, const StereoBuffer& pcm) {
    lame_global_flags* gf = lame_init();
    if (!gf) throw std::runtime_error("LAME could not start");
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> guard(gf, lame_close);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_brate(gf, 192);
    lame_set_quality(gf, 3);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) throw std::runtime_error("LAME rejected its settings");
    // Opened for update, not plain write, because lame_mp3_tags_fid returns to the head of this
    // same file to rewrite the tag frame.
    FilePtr f(std::fopen(path.c_str(), "w+b"));
    if (!f) throw std::runtime_error("cannot write " + path);
    const size_t chunk = 8192;
    // 1.25 times the chunk plus 7200 bytes is the worst-case output of one LAME encode call for a
    // chunk this size.
    std::vector<unsigned char> mp3(chunk * 5 / 4 + 7200);
    std::vector<short> l(chunk), r(chunk);
    for (size_t pos = 0; pos < pcm.Frames(); pos += chunk) {
        // The last chunk may be shorter than 8192 frames, so only n samples are converted and
        // passed on.
        size_t n = std::min(chunk, pcm.Frames() - pos);
        for (size_t i = 0; i < n; ++i) l[i] = ToPcm(pcm.left[pos + i]), r[i] = ToPcm(pcm.right[pos + i]);
        int bytes = lame_encode_buffer(gf, l.data(), r.data(), static_cast<int>(n), mp3.data(), static_cast<int>(mp3.size()));
        if (bytes < 0) throw std::runtime_error("LAME failed on " + path);
        // Individual fwrite results go unchecked; the ferror test after the tag is written reports
        // any failed write.
        std::fwrite(mp3.data(), 1, static_cast<size_t>(bytes), f.get());
    }
    // Flushing emits the frames LAME still holds, including the final padding.
    int bytes = lame_encode_flush(gf, mp3.data(), static_cast<int>(mp3.size()));
    if (bytes < 0) throw std::runtime_error("LAME failed to finish " + path);
    std::fwrite(mp3.data(), 1, static_cast<size_t>(bytes), f.get());
    // Fill in the Info tag at the head of the file now that the length is known.
    lame_mp3_tags_fid(gf, f.get());
    if (std::ferror(f.get())) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteSoundEffects(const std::string& folder) {
    for (const SoundEffect& e : SoundEffects()) WriteWave(folder + "/" + e.file, e.samples);
}

void WriteMusicTracks(const std::string& folder) {
    // The lambdas capture tracks and folder by reference, which holds because every job is joined
    // before this function returns.
    const auto& tracks = MusicTracks();
    // Two workers share the five tracks.
    std::vector<std::future<void>> jobs;
    // Worker 0 takes indices 0, 2, 4 and worker 1 takes 1, 3, so RenderMusicTrack and WriteMp3 run
    // on two threads at once.
    for (size_t worker = 0; worker < 2; ++worker)
        jobs.push_back(std::async(std::launch::async, [&, worker] {
            for (size_t i = worker; i < tracks.size(); i += 2) WriteMp3(folder + "/" + tracks[i].file, RenderMusicTrack(i));
        }));
    // get() waits for each worker and rethrows any exception it threw, so a failed track fails the
    // whole call.
    for (auto& j : jobs) j.get();
}

}  // namespace quelbrin::assets
