#include "audio_input/mp3_decoder.h"

#include <mpg123.h>

#include <mutex>

namespace quelbrin {

namespace {
void InitOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
#if MPG123_API_VERSION < 46
        mpg123_init();
#endif
    });
}
}  // namespace

bool ProbeMp3File(const std::string& path) {
    InitOnce();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return false;
    mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    bool ok = false;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0, encoding = 0;
        // The first frames must decode; the rest of the file is read only when the track is played.
        unsigned char buf[4608];
        size_t done = 0;
        ok = mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK &&
             mpg123_read(mh, buf, sizeof buf, &done) == MPG123_OK && done > 0;
        mpg123_close(mh);
    }
    mpg123_delete(mh);
    return ok;
}

bool DecodeMp3File(const std::string& path, DecodedAudio& out, std::string* error) {
    out = DecodedAudio{};
    InitOnce();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        if (error) *error = "mpg123_new failed";
        return false;
    }
    mpg123_param(mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(mh);
    for (long rate : {44100L, 48000L, 32000L, 22050L, 24000L, 16000L, 11025L, 12000L, 8000L})
        mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    bool ok = false;
    if (mpg123_open(mh, path.c_str()) == MPG123_OK) {
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK) {
            mpg123_format_none(mh);
            mpg123_format(mh, rate, channels, encoding);  // keep the format fixed for the whole file
            out.sampleRate = static_cast<int32_t>(rate);
            out.channels = channels;
            unsigned char buf[16384];
            size_t done = 0;
            for (;;) {
                int rc = mpg123_read(mh, buf, sizeof buf, &done);
                const auto* s = reinterpret_cast<const int16_t*>(buf);
                out.samples.insert(out.samples.end(), s, s + done / sizeof(int16_t));
                if (rc == MPG123_DONE) { ok = true; break; }
                if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;
            }
        }
        mpg123_close(mh);
    }
    if (!ok) {
        if (error) *error = std::string("cannot decode ") + path + ": " + mpg123_strerror(mh);
        out = DecodedAudio{};
    }
    mpg123_delete(mh);
    return ok && out.Frames() > 0;
}

}  // namespace quelbrin
