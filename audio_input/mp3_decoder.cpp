#include "audio_input/mp3_decoder.h"

#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <new>

#include "core/file_reading.h"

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

// One MP3 file opened for decoding: only a regular file within the size limit is opened (a pipe under
// the name must not hang the game), and a stream whose header says it plays longer than any music of
// the game is refused before anything is decoded.
class Mp3Stream {
public:
    explicit Mp3Stream(const std::string& path) : m_path(path) {
        InitOnce();
        FileRead read = FileRead::Ok;
        m_fd = OpenFileForReading(path, read, kMaxMusicFileBytes);
        if (m_fd < 0) {
            m_error = path + ": " + DescribeFileRead(read, kMaxMusicFileBytes);
            return;
        }
        int err = MPG123_OK;
        m_mh = mpg123_new(nullptr, &err);
        if (!m_mh) {
            m_error = path + ": the decoder cannot start";
            return;
        }
        mpg123_param(m_mh, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    }
    ~Mp3Stream() {
        if (m_mh) {
            if (m_open) mpg123_close(m_mh);
            mpg123_delete(m_mh);
        }
        if (m_fd >= 0) ::close(m_fd);
    }
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    mpg123_handle* Handle() const { return m_mh; }
    const std::string& Error() const { return m_error; }
    void Fail(const std::string& why) { m_error = m_path + ": " + why; }
    void FailFromDecoder() { Fail(std::string("cannot be decoded (") + mpg123_strerror(m_mh) + ")"); }

    // Opens the stream and reads its format; false (with the reason) when that fails or it is too long.
    bool Open(long& rate, int& channels, int& encoding) {
        if (!m_mh) return false;
        if (mpg123_open_fd(m_mh, m_fd) != MPG123_OK) {
            FailFromDecoder();
            return false;
        }
        m_open = true;
        if (mpg123_getformat(m_mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0) {
            FailFromDecoder();
            return false;
        }
        // The length the stream's header gives (or the decoder's estimate from the file's size).
        const off_t length = mpg123_length(m_mh);
        if (length > 0 && static_cast<int64_t>(length) / rate > kMaxMusicSeconds) {
            Fail(TooLong());
            return false;
        }
        return true;
    }
    static std::string TooLong() {
        return "longer than any music of the game (over " + std::to_string(kMaxMusicSeconds) + " seconds)";
    }

    // Lets only 16-bit samples come out of the decoder (at the usual rates).
    void Only16Bit() {
        if (!m_mh) return;
        mpg123_format_none(m_mh);
        for (long rate : {44100L, 48000L, 32000L, 22050L, 24000L, 16000L, 11025L, 12000L, 8000L})
            mpg123_format(m_mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }

private:
    std::string m_path;
    std::string m_error;
    int m_fd = -1;
    mpg123_handle* m_mh = nullptr;
    bool m_open = false;
};

// Plays a file as it goes. Reads are made by the mixer; a read from somewhere else than where the last
// one ended is a jump, exact to the sample thanks to the frame index the scan built.
class Mp3Source final : public PcmSource {
public:
    Mp3Source(std::unique_ptr<Mp3Stream> stream, size_t frames, std::shared_ptr<Mp3StreamFault> fault)
        : m_stream(std::move(stream)), m_frames(frames), m_fault(std::move(fault)) {}

    size_t Frames() const override { return m_frames; }
    bool Broken() const override { return m_broken; }

    size_t Read(size_t first, int16_t* stereo, size_t frames) override {
        if (m_broken || first >= m_frames) return 0;
        frames = std::min(frames, m_frames - first);
        mpg123_handle* mh = m_stream->Handle();
        if (first != m_next) {
            if (mpg123_seek(mh, static_cast<off_t>(first), SEEK_SET) < 0) {
                m_stream->FailFromDecoder();
                return Break(0);
            }
            m_next = first;
        }
        size_t done = 0;
        int idle = 0;
        while (done < frames) {
            size_t bytes = 0;
            const int rc = mpg123_read(mh, reinterpret_cast<unsigned char*>(stereo + 2 * done),
                                       (frames - done) * kFrameBytes, &bytes);
            done += bytes / kFrameBytes;
            if (rc == MPG123_DONE) break;
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
                m_stream->FailFromDecoder();
                return Break(done);
            }
            if (bytes == 0 && ++idle > 4) break;  // the decoder gives nothing more
        }
        m_next = first + done;
        if (done < frames) {
            m_stream->Fail("ends before its length (the file changed while it played)");
            return Break(done);
        }
        return done;
    }

private:
    static constexpr size_t kFrameBytes = 2 * sizeof(int16_t);

    // Stops the source for good with the stream's error.
    size_t Break(size_t done) {
        m_fault->why = m_stream->Error();
        m_fault->broken.store(true, std::memory_order_release);
        m_broken = true;
        return done;
    }

    std::unique_ptr<Mp3Stream> m_stream;
    size_t m_frames;
    size_t m_next = 0;
    bool m_broken = false;
    std::shared_ptr<Mp3StreamFault> m_fault;
};

}  // namespace

Mp3Streaming OpenMp3Streaming(const std::string& path, int32_t wantedRate) {
    Mp3Streaming out;
    auto stream = std::make_unique<Mp3Stream>(path);
    stream->Only16Bit();
    long rate = 0;
    int channels = 0, encoding = 0;
    if (!stream->Open(rate, channels, encoding)) {
        out.error = stream->Error();
        return out;
    }
    if (rate != wantedRate || channels != 2 || encoding != MPG123_ENC_SIGNED_16) {
        out.otherFormat = true;
        return out;
    }
    mpg123_handle* mh = stream->Handle();
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, encoding);  // keep the format fixed for the whole file
    // The scan reads every frame's header (nothing is decoded): the exact length and the index for jumps.
    if (mpg123_scan(mh) != MPG123_OK) {
        stream->FailFromDecoder();
        out.error = stream->Error();
        return out;
    }
    const off_t length = mpg123_length(mh);
    if (length <= 0) {
        stream->Fail("holds no music");
    } else if (static_cast<int64_t>(length) > kMaxMusicSeconds * rate) {
        stream->Fail(Mp3Stream::TooLong());
    } else {
        // The first frames must decode now, not when the track is already playing.
        unsigned char first[4608];
        size_t done = 0;
        const int rc = mpg123_read(mh, first, sizeof first, &done);
        if ((rc != MPG123_OK && rc != MPG123_DONE) || done == 0 || mpg123_seek(mh, 0, SEEK_SET) < 0)
            stream->FailFromDecoder();
    }
    if (!stream->Error().empty()) {
        out.error = stream->Error();
        return out;
    }
    auto fault = std::make_shared<Mp3StreamFault>();
    out.fault = fault;
    out.source = std::make_unique<Mp3Source>(std::move(stream), static_cast<size_t>(length), std::move(fault));
    return out;
}

bool ProbeMp3File(const std::string& path, std::string* error) {
    Mp3Stream stream(path);
    long rate = 0;
    int channels = 0, encoding = 0;
    bool ok = stream.Open(rate, channels, encoding);
    if (ok) {
        // The first frames must decode; the rest of the file is read only when the track is played.
        unsigned char buf[4608];
        size_t done = 0;
        ok = mpg123_read(stream.Handle(), buf, sizeof buf, &done) == MPG123_OK && done > 0;
        if (!ok) stream.FailFromDecoder();
    }
    if (!ok && error) *error = stream.Error();
    return ok;
}

bool DecodeMp3File(const std::string& path, DecodedAudio& out, std::string* error) {
    out = DecodedAudio{};
    Mp3Stream stream(path);
    mpg123_handle* mh = stream.Handle();
    stream.Only16Bit();
    long rate = 0;
    int channels = 0, encoding = 0;
    bool ok = false;
    if (stream.Open(rate, channels, encoding)) {
        mpg123_format_none(mh);
        mpg123_format(mh, rate, channels, encoding);  // keep the format fixed for the whole file
        out.sampleRate = static_cast<int32_t>(rate);
        out.channels = channels;
        // A stream may play on past what its header said: the limit holds for what is decoded too.
        const auto maxSamples = static_cast<size_t>(kMaxMusicSeconds * rate * channels);
        unsigned char buf[16384];
        size_t done = 0;
        try {
            for (;;) {
                const int rc = mpg123_read(mh, buf, sizeof buf, &done);
                const auto* s = reinterpret_cast<const int16_t*>(buf);
                if (out.samples.size() + done / sizeof(int16_t) > maxSamples) {
                    stream.Fail(Mp3Stream::TooLong());
                    break;
                }
                out.samples.insert(out.samples.end(), s, s + done / sizeof(int16_t));
                if (rc == MPG123_DONE) {
                    ok = true;
                    break;
                }
                if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
                    stream.FailFromDecoder();
                    break;
                }
            }
        } catch (const std::bad_alloc&) {
            stream.Fail("too large to decode in the memory there is");
        }
    }
    if (ok && out.Frames() == 0) {
        ok = false;
        stream.Fail("holds no music");
    }
    if (!ok) {
        if (error) *error = stream.Error();
        out = DecodedAudio{};
    }
    return ok;
}

}  // namespace quelbrin
