#pragma once
// The recording of a game played in the window: what play consumed, in the order it consumed it, so
// that the game can be played again exactly. A game's play depends only on the play stream's seed and
// on what reaches it from the loop: the pointer's moves (those that moved the paddles), the clicks that
// start a level or go on to the next, the loop's clock at every frame of play (the frame factor with
// it) and at every pass whose drop timers fired. Nothing else is recorded.
//
// A file is a short text header and the events packed after it:
//
//   quelbrin recording 2
//   mode modern            classic or modern
//   level 11               Progress: the level, the score, the start level and score, the level group
//   score 0
//   start-level 11
//   start-score 0
//   level-group 2
//   seed 123456            the play stream's seed
//   frequency 1000000000   the loop's counter ticks a second
//   start-ticks 9876543    the counter (from the loop's origin) when the game began
//   pointer 288            where the pointer held the paddles then
//   classic-drop-ms 16.5   the Classic drop timer's next due time then
//   frames 36600           frames of play
//   score-end 12345        the game's final score and level, for a quick look (the events check them)
//   level-end 14
//   events 123456          bytes of events that follow the line "data"
//   data
//   <bytes>
//
// The events are a byte each with their numbers after them as variable-length integers (7 bits a byte,
// low first; signed ones zigzagged):
//   'f' d         a frame of play, d ticks after the last timed event less a 61st of a second (signed)
//   'F' d bits    the same with a frame factor the clock alone does not give (its float bits)
//   'd' d         a pass whose drop timers fired, d ticks after the last timed event (unsigned)
//   'p' dx        the pointer moved the paddles, dx from the last pointer x (signed)
//   'a'           the click that starts a level, or goes on from a level's end to the next
//   'c' score     the score after the frame before, every kCheckEvery frames
//   'z'           the game is over (the last event)
// Versions: 1 is the simulator's recording of a run (tools/sim), 2 this one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelbrin {

inline constexpr int kGameRecordingVersion = 2;
// A frame takes 2 to 8 bytes: 16 MB holds days of play, far more than any real game.
inline constexpr uint64_t kMaxGameRecordingBytes = 16u * 1024u * 1024u;
// A score check every second of play at the normal rate.
inline constexpr int64_t kCheckEvery = 61;

struct GameRecordingHeader {
    int16_t mode = 0;  // 0 Classic, 1 Modern
    int16_t level = 0;
    int32_t score = 0;
    int16_t startLevel = 0;
    int32_t startScore = 0;
    int16_t levelGroup = 0;
    uint32_t seed = 0;
    uint64_t frequency = 1000;
    uint64_t startTicks = 0;
    int32_t pointer = 0;
    double classicDropMs = 0;
    int64_t frames = 0;
    int32_t scoreEnd = 0;
    int16_t levelEnd = 0;
};

// One event as the player reads it.
struct ReplayEvent {
    enum Kind : char { Frame = 'f', Drop = 'd', Pointer = 'p', Advance = 'a', Check = 'c', End = 'z' } kind = End;
    uint64_t ticks = 0;     // Frame, Drop: the counter from the loop's origin
    double elapsedMs = 0;   // Frame, Drop: the loop's elapsed time, as the loop works it out from ticks
    float factor = 1;       // Frame
    int32_t value = 0;      // Pointer: x; Check: the score
};

// The frame factor the loop gives a frame at `elapsedMs` whose previous frame was at `previousMs`.
// The recorder and the player both predict it so that a file holds only the factors that differ.
float PredictedFactor(double elapsedMs, double previousMs, float previousFactor);
double ElapsedMsOf(uint64_t ticks, uint64_t frequency);

// Records a game's events into a buffer made once at the start: recording a frame never allocates
// (unless the game outlasts the room made, some hours of play).
class GameRecorder {
public:
    GameRecorder();
    // A new game; the header's values at its start (frames, score-end and level-end are filled later).
    void Begin(const GameRecordingHeader& header);
    bool Active() const { return m_active; }
    // Stops recording; the events stay until the next Begin.
    void Stop() {
        m_active = false;
        m_finished = false;
    }
    // The game recorded was played to its end (End came, and no Begin or Stop since).
    bool Finished() const { return m_finished; }

    void Frame(uint64_t ticks, float factor);
    void Drop(uint64_t ticks);
    void Pointer(int32_t x);
    void Advance();
    // The score after the frame just recorded; kept only every kCheckEvery frames.
    void Score(int32_t score);
    // The game is over with this score at this level: the last event.
    void End(int32_t score, int16_t level);

    int64_t Frames() const { return m_header.frames; }
    const GameRecordingHeader& Header() const { return m_header; }
    const std::string& Events() const { return m_events; }
    // The whole file.
    std::string FileBytes() const;

private:
    void Tag(char kind) { m_events.push_back(kind); }
    void Unsigned(uint64_t v);
    void Signed(int64_t v);

    bool m_active = false;
    bool m_finished = false;
    GameRecordingHeader m_header;
    std::string m_events;
    uint64_t m_lastTicks = 0;
    double m_lastFrameMs = -1;
    float m_lastFactor = 1;
    int32_t m_lastPointer = 0;
    int64_t m_nominalTicks = 0;
};

// A recording read from a file, its events decoded one at a time.
class GameRecording {
public:
    // Reads the bytes of a file called `name` (for messages); false with the reason in `why`, which
    // names the file. Every header value is checked and every event decoded once before it is taken.
    bool Parse(std::string_view bytes, const std::string& name, std::string& why);
    const GameRecordingHeader& Header() const { return m_header; }

    // From the first event again.
    void Rewind();
    // The next event; false at the end.
    bool Next(ReplayEvent& event);
    // Frames of play read so far.
    int64_t FramesRead() const { return m_framesRead; }

private:
    bool Decode(ReplayEvent& event, std::string& why);
    bool ReadUnsigned(uint64_t& v);
    bool ReadSigned(int64_t& v);

    GameRecordingHeader m_header;
    std::string m_events;
    size_t m_pos = 0;
    uint64_t m_lastTicks = 0;
    double m_lastFrameMs = -1;
    float m_lastFactor = 1;
    int32_t m_lastPointer = 0;
    int64_t m_nominalTicks = 0;
    int64_t m_framesRead = 0;
};

// Whether the bytes begin as a game's recording (version 2) does.
bool IsGameRecording(std::string_view bytes);
// Reads a recording file with the guards of every data file: a regular file only, no larger than
// kMaxGameRecordingBytes; the reason (naming the file) in `why` otherwise.
bool ReadGameRecording(const std::string& path, GameRecording& recording, std::string& why);
// Writes it whole beside its name and renames it over the name.
bool WriteGameRecording(const std::string& path, const GameRecorder& recorder, std::string& why);

}  // namespace quelbrin
