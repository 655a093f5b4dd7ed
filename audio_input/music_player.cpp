/*
 * Keeps five track slots that go from empty, to present (the file was probed when opened), to
 * decoded (a stream on the output device), and plays them on a device that is opened on first use.
 * OpenTrack only probes the file. PlaySound decodes on demand through Decode, which streams
 * straight from the file when its format matches the output and otherwise decodes it whole into
 * memory. Before decoding, ReleaseOthers closes every stream except the new track and the previous
 * one. KeepMusicLooping runs once per main-loop pass: it first removes tracks whose streaming
 * broke on the sound thread, then jumps the current track back to its restart point when it nears
 * its end.
 */
#include "audio_input/music_player.h"

#include <algorithm>
#include <filesystem>

#include "audio_input/mp3_decoder.h"
#include "persistence/debug_log.h"
#include "core/conventions.h"

namespace quelbrin {

// Indexed by track number, with slot 0 unused; LoadFiles and Decode read these paths, so they must
// be filled before LoadFiles runs.
std::array<std::string, kMusicTrackCount + 1> g_astrMusicFiles;

std::string MusicFilePath(const std::string& gameFolder, int16_t track) {
    // A track outside 1 to 5 gets an empty path, so the empty name at kMusicTrackFiles[0] is never
    // joined to the folder.
    if (track < 1 || track > kMusicTrackCount) return {};
    return (std::filesystem::path(gameFolder) / "Sounds" / kMusicTrackFiles[static_cast<size_t>(track)].file).string();
}

namespace {

// PlaySound passes 1 and StopSound passes 0, so stopping while no track is current (index 0) does
// not throw.
void CheckTrackIndex(int16_t index, int16_t lowest) {
    if (index < lowest || index > kMusicTrackCount)
        throw GameError(kErrSubscript, "clsDSMP32", "Subscript out of range");
}

}  // namespace

MusicPlayer::MusicPlayer(AudioDeviceFactory factory) : m_factory(std::move(factory)) {}

MusicPlayer::~MusicPlayer() {
    // Releases each stream while m_device still holds the device.
    for (int16_t index = 1; index <= kMusicTrackCount; ++index) Remove(index);
}

bool MusicPlayer::EnsureDevice() {
    if (m_device) return true;
    // The device is tried only once. After a failure every later call returns false without
    // retrying or logging again, so a machine without output logs a single line.
    if (m_blnDeviceTried) return false;
    m_blnDeviceTried = true;
    std::string error;
    m_device = m_factory ? m_factory(error) : SharedAudioDevice(error);
    if (!m_device) DebugLog().WriteToLog("No music: " + (error.empty() ? std::string("no output device") : error));
    return m_device != nullptr;
}

void MusicPlayer::OpenTrack(int16_t index) {
    // Without a device the track is left untouched and never becomes present, so Decode and the
    // other callers never reach a null m_device.
    if (!EnsureDevice()) return;
    Track& track = m_aTracks[static_cast<size_t>(index)];
    track = Track{};
    std::string why;
    track.present = ProbeMp3File(g_astrMusicFiles[static_cast<size_t>(index)], &why);
    if (!track.present) DebugLog().WriteToLog("No music for track " + std::to_string(index) + ": " + why);
}

bool MusicPlayer::Decode(int16_t index) {
    Track& track = m_aTracks[static_cast<size_t>(index)];
    // m_device is non-null here: a track only becomes present after EnsureDevice succeeded, and
    // PlaySound calls this only for a present track.
    if (track.stream != 0) return true;
    const std::string& path = g_astrMusicFiles[static_cast<size_t>(index)];
    Mp3Streaming streaming = OpenMp3Streaming(path, m_device->OutputRate());
    if (streaming.source) {
        try {
            track.stream = m_device->CreateStream(std::move(streaming.source));
            track.fault = std::move(streaming.fault);
            m_device->SetStreamGain(track.stream, GainFromHundredthsDb(track.volume));
        } catch (const GameError&) {
            // Clearing the whole track also clears present, so the track counts as empty from then
            // on.
            track = Track{};
            return false;
        }
        return true;
    }
    DecodedAudio pcm;
    // Starts as the streaming error; if the whole decode runs and fails, DecodeMp3File overwrites
    // it with its own reason.
    std::string why = streaming.error;
    // When otherFormat is false the file itself is at fault, so no whole decode is attempted.
    if (!streaming.otherFormat || !DecodeMp3File(path, pcm, &why)) {
        DebugLog().WriteToLog("No music for track " + std::to_string(index) + ": " + why);
        // HasTrack is then false, so a later PlaySound does not try again and Remove skips the
        // track.
        track.present = false;  // a track that cannot be played stays empty
        return false;
    }
    try {
        track.stream = m_device->CreateStream(PcmView{pcm.samples.data(), pcm.Frames(), pcm.sampleRate, pcm.channels});
        m_device->SetStreamGain(track.stream, GainFromHundredthsDb(track.volume));
    } catch (const GameError&) {
        track = Track{};
        return false;
    }
    return true;
}

void MusicPlayer::ReleaseOthers(int16_t keep, int16_t previous) {
    for (int16_t index = 1; index <= kMusicTrackCount; ++index) {
        Track& track = m_aTracks[static_cast<size_t>(index)];
        // A released track stays present and is decoded again the next time it plays. Clearing
        // fault below stops DropBrokenTracks from watching it.
        if (index == keep || index == previous || track.stream == 0) continue;
        m_device->StopStream(track.stream);
        m_device->ReleaseStream(track.stream);
        track.stream = 0;
        track.fault.reset();
    }
}

void MusicPlayer::DropBrokenTracks() {
    for (int16_t index = 1; index <= kMusicTrackCount; ++index) {
        Track& track = m_aTracks[static_cast<size_t>(index)];
        // The acquire load pairs with the release store in the source's Break, so the reason
        // written before the flag is complete when it is read here.
        if (!track.fault || !track.fault->broken.load(std::memory_order_acquire)) continue;
        DebugLog().WriteToLog("Music track " + std::to_string(index) + " stopped: " + track.fault->why);
        // Remove clears present as well, so a broken track is not decoded again.
        Remove(index);
    }
}

bool MusicPlayer::Decoded(int16_t index) const {
    return HasTrack(index) && m_aTracks[static_cast<size_t>(index)].stream != 0;
}

void MusicPlayer::LoadFiles() {
    for (int16_t index = 1; index <= kMusicTrackCount; ++index) {
        // Removing first releases any stream left from an earlier load.
        Remove(index);
        OpenTrack(index);
    }
}

void MusicPlayer::LoadSplashFile() { OpenTrack(4); }

bool MusicPlayer::HasTrack(int16_t index) const {
    return index >= 1 && index <= kMusicTrackCount && m_aTracks[static_cast<size_t>(index)].present;
}

StreamId MusicPlayer::TrackStream(int16_t index) const {
    return Decoded(index) ? m_aTracks[static_cast<size_t>(index)].stream : 0;
}

MusicPlayer::Track* MusicPlayer::Current() {
    // Null when the current index is 0 or its track is empty or not decoded; the getters below
    // then return 0 and the setters do nothing.
    return Decoded(m_intCurrIndex) ? &m_aTracks[static_cast<size_t>(m_intCurrIndex)] : nullptr;
}

const MusicPlayer::Track* MusicPlayer::Current() const {
    return Decoded(m_intCurrIndex) ? &m_aTracks[static_cast<size_t>(m_intCurrIndex)] : nullptr;
}

void MusicPlayer::PlaySound(int16_t index) {
    CheckTrackIndex(index, 1);
    // Stopping also rewinds, so a track left behind later starts again from 0. Example: play 1
    // (menu), then 2: track 1 is stopped and rewound, the previous index becomes 1, and
    // ReleaseOthers keeps 2 and 1. Playing 1 again makes 2 the previous one, and Decode returns at
    // once because 1 still has its stream.
    StopSound(m_intCurrIndex);
    // The track left behind stays decoded for a quick return, unless it held no music.
    if (index != m_intCurrIndex && Decoded(m_intCurrIndex)) m_intPrevIndex = m_intCurrIndex;
    if (HasTrack(index)) {
        ReleaseOthers(index, m_intPrevIndex);
        Decode(index);
    }
    // When Decode failed the track is empty, nothing runs, and `index` still becomes current
    // below.
    if (Decoded(index)) {
        const StreamId stream = m_aTracks[static_cast<size_t>(index)].stream;
        // A track that had played to its end starts again.
        if (Nearest(m_device->StreamPosition(stream)) == Nearest(m_device->StreamDuration(stream)))
            m_device->SetStreamPosition(stream, 0.0);
        m_device->RunStream(stream);
    }
    m_intCurrIndex = index;
}

void MusicPlayer::StopSound(int16_t index) {
    CheckTrackIndex(index, 0);
    if (index == 0 || !Decoded(index)) return;
    const StreamId stream = m_aTracks[static_cast<size_t>(index)].stream;
    m_device->StopStream(stream);
    m_device->SetStreamPosition(stream, 0.0);
}

void MusicPlayer::Pause() {
    if (const Track* track = Current()) m_device->PauseStream(track->stream);
}

double MusicPlayer::GetDuration() const {
    const Track* track = Current();
    return track ? m_device->StreamDuration(track->stream) : 0.0;
}

double MusicPlayer::GetPosition() const {
    const Track* track = Current();
    return track ? m_device->StreamPosition(track->stream) : 0.0;
}

void MusicPlayer::SetPosition(double newPosition) {
    if (const Track* track = Current()) m_device->SetStreamPosition(track->stream, newPosition);
}

int32_t MusicPlayer::GetVolume() const {
    const Track* track = Current();
    return track ? track->volume : 0;
}

void MusicPlayer::SetVolume(int32_t& newVolume) {
    // The clamped value is written back to the caller, e.g. -12000 becomes -10000. Empty tracks
    // keep volume 0, and OpenTrack resets a track to volume 0, so a track opened later plays at
    // full volume until this is called again.
    newVolume = std::clamp(newVolume, -10000, 0);
    for (int16_t index = 1; index <= kMusicTrackCount; ++index) {
        if (!HasTrack(index)) continue;
        Track& track = m_aTracks[static_cast<size_t>(index)];
        track.volume = newVolume;
        if (track.stream != 0) m_device->SetStreamGain(track.stream, GainFromHundredthsDb(newVolume));
    }
}

void MusicPlayer::Remove(int16_t index) {
    if (!HasTrack(index)) return;
    Track& track = m_aTracks[static_cast<size_t>(index)];
    if (track.stream != 0) {
        m_device->StopStream(track.stream);
        m_device->ReleaseStream(track.stream);
    }
    // Resetting the whole track also clears present, volume and fault.
    track = Track{};
}

std::unique_ptr<MusicPlayer> g_objMP3Player;

void KeepMusicLooping(MusicPlayer& player, double& p_dblMargin) {
    player.DropBrokenTracks();
    const int16_t index = player.CurrIndex();
    if (index >= 1 && index <= kMusicTrackCount) p_dblMargin = kMusicTrackFiles[static_cast<size_t>(index)].restartPoint;
    // Example: track 1 has restart point 0.04; with a 30.0 s duration the track goes back to 0.04
    // once its position reaches 29.96. With no current track both values are 0, the test holds,
    // and SetPosition does nothing.
    if (player.GetPosition() >= player.GetDuration() - p_dblMargin) player.SetPosition(p_dblMargin);
}

}  // namespace quelbrin
