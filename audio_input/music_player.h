#pragma once
// The music player: five MP3 tracks, each checked when opened and decoded when it is played, a few
// milliseconds at a time straight from the file (a track in another format than the output's is
// decoded whole instead). Only the playing track and the one played before it are kept open, so that
// going back and forth between two tracks (menu and level) is only stop, rewind and run. The main loop keeps the current
// track looping (KeepMusicLooping).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio_device.h"

namespace quelbrin {

struct Mp3StreamFault;

inline constexpr int16_t kMusicTrackCount = 5;

struct MusicTrackFile {
    const char* file;       // under "Sounds" in the game folder
    double restartPoint;    // seconds: where the loop goes back to, past the encoder's silence
};

// Tracks 1 to 5 (index 0 is not used).
inline constexpr std::array<MusicTrackFile, kMusicTrackCount + 1> kMusicTrackFiles = {{
    {"", 0.0},
    {"Loop.mp3", 0.04},
    {"Loop2.mp3", 0.04},
    {"Loop3.mp3", 0.05},
    {"IntLoop.mp3", 0.05},
    {"EndLoop.mp3", 0.05},
}};

// Full paths of the five tracks (1 to 5), filled while loading.
extern std::array<std::string, kMusicTrackCount + 1> g_astrMusicFiles;

// The full path of a track's file in the game folder ("" for a track outside 1 to 5).
std::string MusicFilePath(const std::string& gameFolder, int16_t track);

// The music: MP3 tracks decoded and streamed to the sound output (clsDSMP32 in the game's
// description; its errors are still logged under that name).
class MusicPlayer {
public:
    // `factory` opens the sound output; empty means the game's shared output device.
    explicit MusicPlayer(AudioDeviceFactory factory = {});
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Opens all five tracks from g_astrMusicFiles (each one removed first). A file that cannot be
    // opened leaves its track empty; nothing else is affected. Nothing is decoded yet.
    void LoadFiles();
    // Opens track 4 alone, for the music during loading.
    void LoadSplashFile();

    // Stops the current track, then runs track `index` (rewound first when it had played to
    // its end). `index` becomes current even when its track is empty.
    // Throws GameError for an index outside 1 to 5.
    void PlaySound(int16_t index);
    // Stops and rewinds a track (0 does nothing). Throws GameError for an index above 5.
    void StopSound(int16_t index);
    void Pause();

    // Seconds, exact to the sample; 0 without a current track (or when it is empty).
    double GetDuration() const;
    double GetPosition() const;
    // Moves the current track (seconds). While it plays the jump is crossfaded over a few
    // milliseconds, so it never clicks.
    void SetPosition(double newPosition);

    // Hundredths of a decibel (0 full, -10000 silent) of the current track; 0 without one.
    int32_t GetVolume() const;
    // Clamps the caller's variable to -10000..0 first, then sets that volume on every track.
    void SetVolume(int32_t& newVolume);

    // Stops a track and closes it. Anything wrong is ignored.
    void Remove(int16_t index);

    // A track whose file stopped decoding while it played is stopped, logged and left empty.
    void DropBrokenTracks();

    int16_t CurrIndex() const { return m_intCurrIndex; }
    // True when track `index` holds music.
    bool HasTrack(int16_t index) const;
    // The stream of track `index` on the output (0 when empty or not decoded), for looking at what it does.
    StreamId TrackStream(int16_t index) const;
    // True when track `index` is held decoded.
    bool Decoded(int16_t index) const;

private:
    struct Track {
        bool present = false;  // the file holds music
        StreamId stream = 0;   // while decoded
        int32_t volume = 0;
        std::shared_ptr<const Mp3StreamFault> fault;  // while streamed
    };
    void OpenTrack(int16_t index);
    // Decodes a track that is not held decoded; false when that failed.
    bool Decode(int16_t index);
    // Lets go of the decoded music of every track but `keep` and `previous`.
    void ReleaseOthers(int16_t keep, int16_t previous);
    bool EnsureDevice();
    Track* Current();
    const Track* Current() const;

    AudioDeviceFactory m_factory;
    std::shared_ptr<AudioDevice> m_device;
    bool m_blnDeviceTried = false;
    std::array<Track, kMusicTrackCount + 1> m_aTracks{};
    int16_t m_intCurrIndex = 0;
    int16_t m_intPrevIndex = 0;
};

// The main loop's loop check, once per pass: when the current track is within its restart
// point of its end, it goes back to the restart point. `p_dblMargin` keeps the restart point
// between calls (it is kept as it was while no track is current; start it at 0).
void KeepMusicLooping(MusicPlayer& player, double& p_dblMargin);

// The game's music player (null until the start-up makes it).
extern std::unique_ptr<MusicPlayer> g_objMP3Player;

}  // namespace quelbrin
