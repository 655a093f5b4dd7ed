/*
 * Writes and reads game recordings. GameRecorder packs events into a string as play reports them,
 * and FileBytes puts the text header before them. GameRecording::Parse checks that header line by
 * line, decodes every event once and rewinds so that Next can hand the events out in order. Writer
 * and reader keep the same running state (last ticks, last frame time and factor, last pointer x,
 * nominal step) and start it from the same header values, so deltas and predicted factors decode
 * to exactly what was written.
 */
#include "gameplay/game_recording.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "core/conventions.h"
#include "core/file_reading.h"
#include "persistence/atomic_file.h"

namespace quelbrin {

namespace {
// Parse and IsGameRecording require this exact line, followed by a newline, at the start of a
// file.
constexpr char kSignature[] = "quelbrin recording 2";
constexpr double kFrameMs = 1000.0 / 61.0;
constexpr float kFactorCeiling = 10.0f;
// Room made at the start: about 2 hours of play at the usual few bytes a frame.
constexpr size_t kRoomAtStart = 2u * 1024u * 1024u;

// A 61st of a second in counter ticks, rounded by adding about half of 61 before dividing: 1000
// ticks a second gives (1000 + 30) / 61 = 16.
int64_t NominalTicks(uint64_t frequency) { return static_cast<int64_t>((frequency + 30) / 61); }

std::string DoubleText(double x) {
    char buffer[40];
    // %.17g gives enough digits for the double to read back as the same value.
    std::snprintf(buffer, sizeof buffer, "%.17g", x);
    return buffer;
}

bool ParseInteger(const std::string& text, long long lo, long long hi, long long& value) {
    // The length cap and the errno, no-digits and trailing-text checks refuse overflowing, empty
    // and padded values, so "12x" and "12 " fail.
    if (text.empty() || text.size() > 20) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < lo || v > hi) return false;
    value = v;
    return true;
}

bool ParseUnsigned(const std::string& text, unsigned long long hi, unsigned long long& value) {
    // The first character must be a digit because strtoull accepts a leading sign or space and
    // would wrap "-1" to a huge value.
    if (text.empty() || text.size() > 20 || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v > hi) return false;
    value = v;
    return true;
}

bool ParseMs(const std::string& text, double& value) {
    if (text.empty() || text.size() > 40) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // Only finite times from 0 to 1e15 ms pass; "nan" and "inf" fail isfinite.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e15) return false;
    value = v;
    return true;
}

// Small deltas of either sign stay small: 0, -1, 1, -2 map to 0, 1, 2, 3, and -3 becomes 5, which
// Unzigzag turns back as 2 ^ -1 = -3.
uint64_t Zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t Unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// The float's raw bits, so a factor is stored and compared exactly; floats that == treats as
// equal, such as 0 and -0, still differ here.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
}  // namespace

// Writer and reader both take times from here, so they get the same doubles: 33 ticks at 1000 a
// second gives 33.0 ms.
double ElapsedMsOf(uint64_t ticks, uint64_t frequency) {
    // As the loop works it out: milliseconds first, then the division.
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency);
}

float PredictedFactor(double elapsedMs, double previousMs, float previousFactor) {
    // With no earlier frame the previous factor carries over.
    if (previousMs < 0) return previousFactor;
    // The due time one frame after the previous frame, rounded by NearestInt; the factor is 61
    // times the time since one frame before that due time, in seconds. With previousMs 0 and
    // elapsed 16.4: nextDue 16, factor 61 × (16.4 − (16 − 16.39)) / 1000 ≈ 1.024.
    const double nextDue = NearestInt(previousMs + kFrameMs);
    const double factor = 61.0 / (1000.0 / (elapsedMs - (nextDue - kFrameMs)));
    // A factor at or above the ceiling, or NaN, gives the previous factor instead.
    return factor < kFactorCeiling ? static_cast<float>(factor) : previousFactor;
}

// ---- Recording ----

GameRecorder::GameRecorder() { m_events.reserve(kRoomAtStart); }

void GameRecorder::Begin(const GameRecordingHeader& header) {
    m_header = header;
    m_header.frames = 0;
    // Until End, the end values are the start ones (Score keeps scoreEnd up to date), so a game
    // that never ends still has an end in its header.
    m_header.scoreEnd = header.score;
    m_header.levelEnd = header.level;
    // A zero frequency would make ElapsedMsOf divide by zero.
    if (m_header.frequency == 0) m_header.frequency = 1000;
    m_events.clear();
    if (m_events.capacity() < kRoomAtStart) m_events.reserve(kRoomAtStart);
    m_lastTicks = header.startTicks;
    // -1 means no frame yet, so the first frame is always written with its factor ('F').
    m_lastFrameMs = -1;
    m_lastFactor = 1;
    m_lastPointer = header.pointer;
    m_nominalTicks = NominalTicks(m_header.frequency);
    m_active = true;
    m_finished = false;
}

void GameRecorder::Unsigned(uint64_t v) {
    // Seven bits a byte, low first, with the top bit set on every byte but the last: 300 is
    // written as 0xAC 0x02.
    while (v >= 0x80) {
        m_events.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    m_events.push_back(static_cast<char>(v));
}

void GameRecorder::Signed(int64_t v) { Unsigned(Zigzag(v)); }

void GameRecorder::Frame(uint64_t ticks, float factor) {
    if (!m_active) return;
    const double ms = ElapsedMsOf(ticks, m_header.frequency);
    // A frame is written as 'f' only when the reader, predicting from the same state, will get
    // these exact bits.
    const bool predicted = m_lastFrameMs >= 0 && FloatBits(PredictedFactor(ms, m_lastFrameMs, m_lastFactor)) == FloatBits(factor);
    Tag(predicted ? 'f' : 'F');
    // This is the step less the nominal one, near 0 at a steady rate: at 1000 ticks a second a
    // 17-tick step gives 1, zigzagged to 2, one byte.
    Signed(static_cast<int64_t>(ticks - m_lastTicks) - m_nominalTicks);
    if (!predicted) Unsigned(FloatBits(factor));
    // Drops also move m_lastTicks, so each delta counts from the last timed event of either kind;
    // only frames move the time and factor the prediction uses.
    m_lastTicks = ticks;
    m_lastFrameMs = ms;
    m_lastFactor = factor;
    m_header.frames += 1;
}

void GameRecorder::Drop(uint64_t ticks) {
    if (!m_active) return;
    Tag('d');
    Unsigned(ticks - m_lastTicks);
    m_lastTicks = ticks;
}

void GameRecorder::Pointer(int32_t x) {
    // An unchanged x writes nothing.
    if (!m_active || x == m_lastPointer) return;
    Tag('p');
    Signed(static_cast<int64_t>(x) - m_lastPointer);
    m_lastPointer = x;
}

void GameRecorder::Advance() {
    if (m_active) Tag('a');
}

void GameRecorder::Score(int32_t score) {
    if (!m_active) return;
    m_header.scoreEnd = score;
    // frames counts the frames recorded so far, so checks are written when it is 0, 61, 122, and
    // so on.
    if (m_header.frames % kCheckEvery != 0) return;
    Tag('c');
    Signed(score);
}

void GameRecorder::End(int32_t score, int16_t level) {
    if (!m_active) return;
    Tag('z');
    m_header.scoreEnd = score;
    m_header.levelEnd = level;
    m_active = false;
    m_finished = true;
}

std::string GameRecorder::FileBytes() const {
    const GameRecordingHeader& h = m_header;
    std::string text;
    text.reserve(m_events.size() + 400);
    text += kSignature;
    text += "\nmode ";
    text += h.mode == 0 ? "classic" : "modern";
    // The lines follow the order of kFields in Parse, which takes them only in this order;
    // "events" is the byte length of what follows "data".
    text += "\nlevel " + std::to_string(h.level) + "\nscore " + std::to_string(h.score) + "\nstart-level " +
            std::to_string(h.startLevel) + "\nstart-score " + std::to_string(h.startScore) + "\nlevel-group " +
            std::to_string(h.levelGroup) + "\nseed " + std::to_string(h.seed) + "\nfrequency " +
            std::to_string(h.frequency) + "\nstart-ticks " + std::to_string(h.startTicks) + "\npointer " +
            std::to_string(h.pointer) + "\nclassic-drop-ms " + DoubleText(h.classicDropMs) + "\nframes " +
            std::to_string(h.frames) + "\nscore-end " + std::to_string(h.scoreEnd) + "\nlevel-end " +
            std::to_string(h.levelEnd) + "\nevents " + std::to_string(m_events.size()) + "\ndata\n";
    text += m_events;
    return text;
}

// ---- Reading ----

bool IsGameRecording(std::string_view bytes) {
    const std::string_view sig(kSignature);
    // The size test keeps the index in range, and the newline rule keeps "quelbrin recording 20"
    // from matching.
    return bytes.size() > sig.size() && bytes.substr(0, sig.size()) == sig && bytes[sig.size()] == '\n';
}

bool GameRecording::Parse(std::string_view bytes, const std::string& name, std::string& why) {
    auto bad = [&](const std::string& what) {
        why = name + ": " + what;
        return false;
    };
    if (!IsGameRecording(bytes)) return bad("not a Quelbrin recording (or one of a later version)");
    size_t pos = std::strlen(kSignature) + 1;
    static const char* const kFields[] = {"mode",      "level",       "score",     "start-level", "start-score",
                                          "level-group", "seed",      "frequency", "start-ticks", "pointer",
                                          "classic-drop-ms", "frames", "score-end", "level-end",  "events"};
    GameRecordingHeader h;
    unsigned long long eventBytes = 0;
    std::set<std::string> seen;
    for (const char* field : kFields) {
        const size_t end = bytes.find('\n', pos);
        // A missing newline, or a line over 80 bytes, stops the parse.
        if (end == std::string_view::npos || end - pos > 80) return bad("the header is cut short or unreadable");
        const std::string line(bytes.substr(pos, end - pos));
        pos = end + 1;
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        // A line without a space gives an empty value, which every field's check refuses.
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (key != field) return bad("the header line \"" + line + "\" is not the expected " + field);
        long long n = 0;
        unsigned long long u = 0;
        bool ok = true;
        const std::string k = key;
        if (k == "mode") {
            ok = value == "classic" || value == "modern";
            h.mode = value == "modern" ? 1 : 0;
        } else if (k == "level" || k == "start-level" || k == "level-end") {
            ok = ParseInteger(value, 0, 9999, n);
            (k == "level" ? h.level : k == "start-level" ? h.startLevel : h.levelEnd) = static_cast<int16_t>(n);
        } else if (k == "score" || k == "start-score" || k == "score-end") {
            ok = ParseInteger(value, -2147483647LL, 2147483647LL, n);
            (k == "score" ? h.score : k == "start-score" ? h.startScore : h.scoreEnd) = static_cast<int32_t>(n);
        } else if (k == "level-group") {
            ok = ParseInteger(value, 0, 10, n);
            h.levelGroup = static_cast<int16_t>(n);
        } else if (k == "seed") {
            ok = ParseUnsigned(value, 4294967295ULL, u);
            h.seed = static_cast<uint32_t>(u);
        } else if (k == "frequency") {
            // Parse takes only frequencies of 1000 or more, so ElapsedMsOf never divides by zero.
            ok = ParseUnsigned(value, 1000000000000ULL, u) && u >= 1000;
            h.frequency = u;
        } else if (k == "start-ticks") {
            ok = ParseUnsigned(value, 1ULL << 62, u);
            h.startTicks = u;
        } else if (k == "pointer") {
            ok = ParseInteger(value, -100000, 100000, n);
            h.pointer = static_cast<int32_t>(n);
        } else if (k == "classic-drop-ms") {
            ok = ParseMs(value, h.classicDropMs);
        } else if (k == "frames") {
            // Each frame takes at least two bytes, so there cannot be more frames than bytes.
            ok = ParseInteger(value, 0, static_cast<long long>(kMaxGameRecordingBytes), n);
            h.frames = n;
        } else if (k == "events") {
            ok = ParseUnsigned(value, kMaxGameRecordingBytes, eventBytes);
        }
        if (!ok) return bad("the header's " + k + " \"" + value + "\" is out of range or unreadable");
    }
    if (bytes.substr(pos, 5) != "data\n") return bad("the header does not end with the line \"data\"");
    pos += 5;
    if (bytes.size() - pos != eventBytes)
        return bad("holds " + std::to_string(bytes.size() - pos) + " bytes of events, the header says " +
                   std::to_string(eventBytes) + " (the file is cut short or has something added)");
    // The header is stored before decoding because Rewind and Decode start from its ticks,
    // frequency and pointer.
    m_header = h;
    m_events.assign(bytes.substr(pos));

    // Every event is decoded once now: a damaged file is refused before anything is played.
    Rewind();
    ReplayEvent e;
    std::string problem;
    int64_t count = 0;
    bool ended = false;
    while (m_pos < m_events.size()) {
        if (ended) return bad("events follow the end of the game");
        if (!Decode(e, problem)) return bad(problem + " (event " + std::to_string(count + 1) + ")");
        ++count;
        if (e.kind == ReplayEvent::End) ended = true;
    }
    if (!ended) return bad("the events end before the game does (the file is cut short)");
    if (m_framesRead != h.frames)
        return bad("holds " + std::to_string(m_framesRead) + " frames, the header says " + std::to_string(h.frames));
    // Parse's decoding pass moved the read position and running state, so this puts them back at
    // the first event for Next.
    Rewind();
    return true;
}

void GameRecording::Rewind() {
    m_pos = 0;
    // The same starting values as GameRecorder::Begin.
    m_lastTicks = m_header.startTicks;
    m_lastFrameMs = -1;
    m_lastFactor = 1;
    m_lastPointer = m_header.pointer;
    m_nominalTicks = NominalTicks(m_header.frequency);
    m_framesRead = 0;
}

bool GameRecording::ReadUnsigned(uint64_t& v) {
    v = 0;
    // At most ten bytes (shifts 0 to 63). Running out of bytes fails, and so does a tenth byte
    // that still has its top bit set.
    for (int shift = 0; shift < 64; shift += 7) {
        if (m_pos >= m_events.size()) return false;
        const auto byte = static_cast<uint8_t>(m_events[m_pos++]);
        v |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

bool GameRecording::ReadSigned(int64_t& v) {
    uint64_t u = 0;
    if (!ReadUnsigned(u)) return false;
    v = Unzigzag(u);
    return true;
}

bool GameRecording::Decode(ReplayEvent& e, std::string& why) {
    const char kind = m_events[m_pos++];
    auto timed = [&](uint64_t ticks) {
        // The loop's clock never runs backwards, nor past some centuries.
        if (ticks < m_lastTicks || ticks > (1ULL << 62)) return false;
        // Frames and drops both move m_lastTicks, as the recorder's Frame and Drop do.
        m_lastTicks = ticks;
        e.ticks = ticks;
        e.elapsedMs = ElapsedMsOf(ticks, m_header.frequency);
        return true;
    };
    switch (kind) {
        case 'f':
        case 'F': {
            int64_t d = 0;
            if (!ReadSigned(d)) {
                why = "a frame is cut short";
                return false;
            }
            // Adding back the nominal step gives the ticks since the last timed event, which must
            // not be negative.
            const int64_t step = d + m_nominalTicks;
            if (step < 0 || !timed(m_lastTicks + static_cast<uint64_t>(step))) {
                why = "a frame goes back in time";
                return false;
            }
            e.kind = ReplayEvent::Frame;
            if (kind == 'F') {
                uint64_t bits = 0;
                // The factor must fit in a float's 32 bits.
                if (!ReadUnsigned(bits) || bits > 0xFFFFFFFFu) {
                    why = "a frame factor is unreadable";
                    return false;
                }
                e.factor = BitsFloat(static_cast<uint32_t>(bits));
                // Written this way, the test also refuses NaN, as well as zero, negative and
                // ceiling values.
                if (!(e.factor > 0.0f && e.factor < kFactorCeiling)) {
                    why = "a frame factor is out of range";
                    return false;
                }
            } else {
                // A predicted factor needs an earlier frame.
                if (m_lastFrameMs < 0) {
                    why = "the first frame has no factor";
                    return false;
                }
                // The recorder's prediction, repeated from the same state, gives the same bits.
                e.factor = PredictedFactor(e.elapsedMs, m_lastFrameMs, m_lastFactor);
            }
            m_lastFrameMs = e.elapsedMs;
            m_lastFactor = e.factor;
            ++m_framesRead;
            return true;
        }
        case 'd': {
            uint64_t d = 0;
            // With the delta and m_lastTicks both at most 2^62, the sum cannot wrap before timed
            // checks it.
            if (!ReadUnsigned(d) || d > (1ULL << 62) || !timed(m_lastTicks + d)) {
                why = "a drop pass is unreadable";
                return false;
            }
            e.kind = ReplayEvent::Drop;
            return true;
        }
        case 'p': {
            int64_t d = 0;
            // The sum is worked out in 64 bits, and the new x must stay within the ±100000 the
            // header allows.
            if (!ReadSigned(d) || d < -200000 || d > 200000 || std::llabs(m_lastPointer + d) > 100000) {
                why = "a pointer move is unreadable";
                return false;
            }
            m_lastPointer = static_cast<int32_t>(m_lastPointer + d);
            e.kind = ReplayEvent::Pointer;
            e.value = m_lastPointer;
            return true;
        }
        case 'a': e.kind = ReplayEvent::Advance; return true;
        case 'c': {
            int64_t s = 0;
            if (!ReadSigned(s) || s < -2147483647LL || s > 2147483647LL) {
                why = "a score check is unreadable";
                return false;
            }
            e.kind = ReplayEvent::Check;
            e.value = static_cast<int32_t>(s);
            return true;
        }
        case 'z': e.kind = ReplayEvent::End; return true;
        default:
            why = "an unknown event";
            return false;
    }
}

bool GameRecording::Next(ReplayEvent& e) {
    if (m_pos >= m_events.size()) return false;
    std::string ignored;
    return Decode(e, ignored);  // checked whole when read
}

bool ReadGameRecording(const std::string& path, GameRecording& recording, std::string& why) {
    std::string bytes;
    // ReadWholeFile applies the size cap, and any other result than Ok is described with
    // DescribeFileRead.
    const FileRead read = ReadWholeFile(path, bytes, kMaxGameRecordingBytes);
    if (read != FileRead::Ok) {
        why = "cannot read the recording " + path + ": " + DescribeFileRead(read, kMaxGameRecordingBytes);
        return false;
    }
    return recording.Parse(bytes, path, why);
}

bool WriteGameRecording(const std::string& path, const GameRecorder& recorder, std::string& why) {
    if (!IsRegularFileOrMissing(path)) {
        why = "cannot write the recording " + path + ": not a regular file";
        return false;
    }
    if (!ReplaceFileContents(path, recorder.FileBytes())) {
        why = "cannot write the recording " + path;
        return false;
    }
    return true;
}

}  // namespace quelbrin
