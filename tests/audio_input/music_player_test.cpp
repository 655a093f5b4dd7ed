// The music player: tracks, play / stop / pause, exact position and duration, volume, looping.
#include <gtest/gtest.h>

#include <lame/lame.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "audio_input/mp3_decoder.h"
#include "audio_input/music_player.h"
#include "persistence/debug_log.h"
#include "platform/headless_audio_device.h"
#include "core/conventions.h"
#include "support/audio_test_files.h"
#include "support/log_capture.h"

namespace quelbrin {
namespace {

constexpr int32_t kRate = 44100;
constexpr double kFrame = 1.0 / kRate;

// Encodes a sine tone as an MP3 file with its encoder-delay tag, so it decodes to exactly
// `frames` frames.
void WriteMp3File(const std::string& path, int32_t frames, int32_t rate, int32_t channels, double hz) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::vector<int16_t> pcm = testing::SineTone(frames, rate, channels, hz, 10000.0);
    lame_global_flags* gf = lame_init();
    lame_set_num_channels(gf, channels);
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 5);
    lame_set_bWriteVbrTag(gf, 1);
    ASSERT_GE(lame_init_params(gf), 0);
    std::vector<unsigned char> mp3(static_cast<size_t>(frames) * 5 / 4 + 7200);
    int bytes = channels == 2
                    ? lame_encode_buffer_interleaved(gf, const_cast<short*>(pcm.data()), frames, mp3.data(),
                                                     static_cast<int>(mp3.size()))
                    : lame_encode_buffer(gf, pcm.data(), pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    ASSERT_GE(bytes, 0);
    std::FILE* f = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(mp3.data(), 1, static_cast<size_t>(bytes), f);
    bytes = lame_encode_flush(gf, mp3.data(), static_cast<int>(mp3.size()));
    std::fwrite(mp3.data(), 1, static_cast<size_t>(bytes), f);
    lame_mp3_tags_fid(gf, f);
    std::fclose(f);
    lame_close(gf);
}

// Tracks 1 and 4: one second of 44.1 kHz stereo; track 2: half a second of 22.05 kHz mono;
// tracks 3 and 5 are missing.
class MusicFiles : public ::testing::Environment {
public:
    void SetUp() override {
        folder = std::make_unique<testing::TempFolder>("music");
        const std::string root = folder->Path().string();
        WriteMp3File(MusicFilePath(root, 1), kRate, kRate, 2, 441.0);
        WriteMp3File(MusicFilePath(root, 2), 11025, 22050, 1, 300.0);
        WriteMp3File(MusicFilePath(root, 4), kRate, kRate, 2, 220.5);
    }
    void TearDown() override { folder.reset(); }
    static inline std::unique_ptr<testing::TempFolder> folder;
};
const auto* const g_musicFiles = ::testing::AddGlobalTestEnvironment(new MusicFiles);

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int16_t track = 1; track <= kMusicTrackCount; ++track)
            g_astrMusicFiles[static_cast<size_t>(track)] = MusicFilePath(MusicFiles::folder->Path().string(), track);
        m_device = std::make_shared<HeadlessAudioDevice>(kRate);
        m_player = std::make_unique<MusicPlayer>([this](std::string&) { return m_device; });
    }
    bool Running(int16_t track) const { return m_device->IsStreamRunning(m_player->TrackStream(track)); }
    double Position(int16_t track) const { return m_device->StreamPosition(m_player->TrackStream(track)); }

    std::shared_ptr<HeadlessAudioDevice> m_device;
    std::unique_ptr<MusicPlayer> m_player;
};

TEST_F(MusicPlayerTest, TracksHaveExactDurationsAndMissingOnesStayEmpty) {
    m_player->LoadFiles();
    EXPECT_EQ(m_player->CurrIndex(), 0);
    EXPECT_EQ(m_player->GetDuration(), 0.0);  // before any PlaySound
    EXPECT_EQ(m_player->GetPosition(), 0.0);

    const struct {
        int16_t track;
        bool present;
        double seconds;
    } table[] = {{1, true, 1.0}, {2, true, 0.5}, {3, false, 0.0}, {4, true, 1.0}, {5, false, 0.0}};
    for (const auto& row : table) {
        EXPECT_EQ(m_player->HasTrack(row.track), row.present) << "track " << row.track;
        m_player->PlaySound(row.track);
        EXPECT_EQ(m_player->CurrIndex(), row.track);  // also an empty track becomes current
        EXPECT_NEAR(m_player->GetDuration(), row.seconds, 1e-9) << "track " << row.track;
    }
}

TEST_F(MusicPlayerTest, PlayingStopsAndRewindsTheCurrentTrackFirst) {
    m_player->LoadFiles();
    m_player->PlaySound(1);
    m_device->AdvanceTime(0.3);
    EXPECT_NEAR(m_player->GetPosition(), 0.3, kFrame);

    m_player->PlaySound(2);  // track 1 is left stopped at 0, track 2 starts at 0
    EXPECT_FALSE(Running(1));
    EXPECT_EQ(Position(1), 0.0);
    EXPECT_TRUE(Running(2));
    EXPECT_EQ(m_player->GetPosition(), 0.0);

    m_device->AdvanceTime(0.2);
    m_player->PlaySound(2);  // the current track again: from its beginning
    EXPECT_EQ(m_player->GetPosition(), 0.0);
    EXPECT_TRUE(Running(2));

    m_device->AdvanceTime(0.1);
    m_player->Pause();
    m_device->AdvanceTime(0.2);
    EXPECT_FALSE(Running(2));
    EXPECT_NEAR(m_player->GetPosition(), 0.1, kFrame);
    m_player->PlaySound(2);  // after a pause it restarts too
    EXPECT_EQ(m_player->GetPosition(), 0.0);

    m_player->StopSound(0);  // nothing
    m_player->StopSound(2);
    EXPECT_FALSE(Running(2));
    EXPECT_THROW(m_player->PlaySound(0), GameError);
    EXPECT_THROW(m_player->PlaySound(6), GameError);
    EXPECT_EQ(m_player->CurrIndex(), 2);
}

TEST_F(MusicPlayerTest, LoopCheckJumpsBackAtTheRestartPointOnly) {
    m_player->LoadFiles();
    double margin = 0.0;
    m_player->PlaySound(1);
    const double duration = m_player->GetDuration();

    m_player->SetPosition(duration - 0.04 - kFrame);
    KeepMusicLooping(*m_player, margin);
    EXPECT_NEAR(m_player->GetPosition(), duration - 0.04 - kFrame, 1e-9);
    EXPECT_EQ(margin, 0.04);

    m_player->SetPosition(duration - 0.04 + kFrame);
    KeepMusicLooping(*m_player, margin);
    EXPECT_NEAR(m_player->GetPosition(), 0.04, 1e-9);

    // Tracks 3 to 5 go back to 0.05.
    m_player->PlaySound(4);
    m_player->SetPosition(duration - 0.045);
    KeepMusicLooping(*m_player, margin);
    EXPECT_NEAR(m_player->GetPosition(), 0.05, 1e-9);
    EXPECT_EQ(margin, 0.05);

    // An empty track: position and duration 0, the jump does nothing.
    m_player->PlaySound(3);
    KeepMusicLooping(*m_player, margin);
    EXPECT_EQ(m_player->GetPosition(), 0.0);
}

TEST_F(MusicPlayerTest, MainLoopKeepsATrackPlayingWithoutAGap) {
    m_player->LoadFiles();
    m_player->PlaySound(1);
    const double duration = m_player->GetDuration();
    double margin = 0.0;
    m_device->SetCapture(true);
    int jumps = 0;
    double last = 0.0;
    for (int frame = 0; frame < 61 * 3; ++frame) {  // three seconds of frames at 61 per second
        m_device->AdvanceTime(1.0 / 61);
        KeepMusicLooping(*m_player, margin);
        const double now = m_player->GetPosition();
        ASSERT_LT(now, duration - 0.02) << "frame " << frame;
        if (now < last) ++jumps;
        last = now;
    }
    EXPECT_EQ(jumps, 3);

    // The tone never breaks off: no silent stretch, no click at the jumps.
    const std::vector<int16_t>& out = m_device->Captured();
    int largestStep = 0;
    for (size_t i = 2; i < out.size(); i += 2) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
    EXPECT_LT(largestStep, 1500);  // the tone itself moves by up to about 630
    for (size_t start = 2 * kRate / 10; start + 400 < out.size(); start += 400) {
        int peak = 0;
        for (size_t i = start; i < start + 400; i += 2) peak = std::max(peak, std::abs(int{out[i]}));
        ASSERT_GT(peak, 5000) << "quiet at frame " << start / 2;
    }
}

TEST_F(MusicPlayerTest, SetVolumeClampsTheCallersValueAndReachesEveryTrack) {
    m_player->LoadFiles();
    EXPECT_EQ(m_player->GetVolume(), 0);  // no current track
    m_player->PlaySound(1);
    const struct {
        int32_t given, set;
    } table[] = {{300, 0}, {-12000, -10000}, {-1700, -1700}, {0, 0}, {-10000, -10000}};
    for (const auto& row : table) {
        int32_t volume = row.given;
        m_player->SetVolume(volume);
        EXPECT_EQ(volume, row.set) << row.given;
        EXPECT_EQ(m_player->GetVolume(), row.set) << row.given;
    }
    // The gain reaches the output: a tenth at -2000, on a track that was not current too.
    int32_t volume = -2000;
    m_player->SetVolume(volume);
    m_player->PlaySound(4);
    EXPECT_EQ(m_player->GetVolume(), -2000);
    m_device->AdvanceTime(0.1);
    m_device->SetCapture(true);
    m_device->AdvanceTime(0.1);
    int peak = 0;
    for (int16_t s : m_device->Captured()) peak = std::max(peak, std::abs(int{s}));
    EXPECT_NEAR(peak, 1000, 60);

    // An empty current track has volume 0.
    m_player->PlaySound(3);
    EXPECT_EQ(m_player->GetVolume(), 0);
}

TEST_F(MusicPlayerTest, SplashFileFirstThenAllTracksOpenedAgain) {
    m_player->LoadSplashFile();
    EXPECT_TRUE(m_player->HasTrack(4));
    EXPECT_FALSE(m_player->HasTrack(1));
    m_player->PlaySound(4);
    int32_t volume = -1700;
    m_player->SetVolume(volume);
    m_device->AdvanceTime(0.2);

    const StreamId before = m_player->TrackStream(4);
    m_player->LoadFiles();  // track 4 is opened again: stopped, at 0 and full volume
    EXPECT_NE(m_player->TrackStream(4), before);
    EXPECT_EQ(m_player->CurrIndex(), 4);
    EXPECT_FALSE(Running(4));
    EXPECT_EQ(m_player->GetPosition(), 0.0);
    EXPECT_EQ(m_player->GetVolume(), 0);

    m_player->Remove(4);
    m_player->Remove(9);  // ignored
    EXPECT_FALSE(m_player->HasTrack(4));
    EXPECT_EQ(m_player->GetDuration(), 0.0);
}

// Only the playing track and the one played before it are held decoded; the others are decoded
// again when they play, from the start and at the volume set meanwhile.
TEST_F(MusicPlayerTest, HoldsThePlayingAndThePreviousTrackDecodedOnly) {
    m_player->LoadFiles();
    for (int16_t track = 1; track <= kMusicTrackCount; ++track) EXPECT_FALSE(m_player->Decoded(track));
    const struct {
        int16_t play;
        std::vector<int16_t> decoded;
    } table[] = {{4, {4}}, {1, {1, 4}}, {4, {1, 4}}, {2, {2, 4}}, {2, {2, 4}}, {3, {2, 4}}, {1, {1, 2}}};
    for (const auto& row : table) {
        m_player->PlaySound(row.play);
        for (int16_t track = 1; track <= kMusicTrackCount; ++track) {
            const bool expected = std::find(row.decoded.begin(), row.decoded.end(), track) != row.decoded.end();
            EXPECT_EQ(m_player->Decoded(track), expected) << "playing " << row.play << ", track " << track;
        }
    }
    int32_t volume = -2000;
    m_player->SetVolume(volume);
    m_device->AdvanceTime(0.3);
    m_player->PlaySound(4);  // decoded again
    EXPECT_EQ(m_player->GetPosition(), 0.0);
    EXPECT_EQ(m_player->GetVolume(), -2000);
    m_device->AdvanceTime(0.1);
    m_device->SetCapture(true);
    m_device->AdvanceTime(0.1);
    int peak = 0;
    for (int16_t s : m_device->Captured()) peak = std::max(peak, std::abs(int{s}));
    EXPECT_NEAR(peak, 1000, 60);
}

TEST_F(MusicPlayerTest, DamagedFileLeavesItsTrackEmpty) {
    testing::TempFolder folder("badmusic");
    const std::string bad = folder.File("Sounds/Loop.mp3");
    std::filesystem::create_directories(folder.Path() / "Sounds");
    std::ofstream(bad, std::ios::binary) << std::string(5000, '\xff');
    g_astrMusicFiles[1] = bad;
    m_player->LoadFiles();
    EXPECT_FALSE(m_player->HasTrack(1));
    EXPECT_TRUE(m_player->HasTrack(2));
    m_player->PlaySound(1);
    EXPECT_EQ(m_player->GetDuration(), 0.0);
}

// Music files are opened as the other data files are: only a regular file within the size limit, and
// only a stream whose header promises a sensible length is decoded. Each refusal leaves its track empty,
// returns at once and is logged with its reason.
TEST_F(MusicPlayerTest, SpecialAndOversizedFilesAreRefusedAndLogged) {
    testing::TempFolder folder("oddmusic");
    std::filesystem::create_directories(folder.Path() / "Sounds");
    const std::string loop = folder.File("Sounds/Loop.mp3");

    // A real one-second file whose Info header claims a billion frames.
    const std::string lengthy = folder.File("lengthy.mp3");
    WriteMp3File(lengthy, kRate, kRate, 2, 441.0);
    std::string bytes;
    {
        std::ifstream in(lengthy, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t tag = bytes.find("Info");
    if (tag == std::string::npos) tag = bytes.find("Xing");
    ASSERT_NE(tag, std::string::npos);
    ASSERT_TRUE(bytes[tag + 7] & 1);  // the frame count is there
    for (int k = 0; k < 4; ++k) bytes[tag + 8 + static_cast<size_t>(k)] = k == 0 ? '\x3B' : '\x9A';

    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    };
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(loop.c_str(), 0644), 0); }, "not a file (a device, a pipe or a socket)"},
        {"a folder", [&] { std::filesystem::create_directory(loop); }, "is a directory"},
        {"48 MB", [&] { std::filesystem::resize_file((std::ofstream(loop), loop), 48u << 20); }, "too large (over 32 MB"},
        {"a long stream", [&] { std::ofstream(loop, std::ios::binary) << bytes; }, "longer than any music of the game"},
        {"damaged", [&] { std::ofstream(loop, std::ios::binary) << std::string(5000, '\xff'); }, "cannot be decoded"},
        {"missing", [] {}, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(loop);
        c.make();
        test::LogCapture log;
        g_astrMusicFiles[1] = loop;
        m_player->LoadFiles();
        EXPECT_FALSE(m_player->HasTrack(1));
        EXPECT_TRUE(m_player->HasTrack(2));
        m_player->PlaySound(1);
        EXPECT_EQ(m_player->GetDuration(), 0.0);
        EXPECT_NE(log.Contents().find("No music for track 1: " + loop + ": " + c.logged), std::string::npos)
            << log.Contents();
        DecodedAudio pcm;
        std::string why;
        EXPECT_FALSE(DecodeMp3File(loop, pcm, &why));
        EXPECT_NE(why.find(c.logged), std::string::npos) << why;
    }
    std::filesystem::remove_all(loop);
}

TEST(MusicPlayerWithoutDevice, StaysSilentButKeepsItsCurrentTrack) {
    testing::TempFolder folder("nomusic");
    const std::string oldPath = DebugLog().FilePath();
    const bool oldLogging = g_blnLogging;
    g_blnLogging = true;
    DebugLog().SetFilePath(folder.File("DebugLog.txt"));
    {
        MusicPlayer player([](std::string& error) -> std::shared_ptr<AudioDevice> {
            error = "the sound mixer will not open";
            return nullptr;
        });
        g_astrMusicFiles[4] = MusicFilePath(MusicFiles::folder->Path().string(), 4);
        player.LoadSplashFile();
        player.LoadFiles();
        player.PlaySound(4);
        int32_t volume = -500;
        player.SetVolume(volume);
        double margin = 0.0;
        KeepMusicLooping(player, margin);
        EXPECT_EQ(player.CurrIndex(), 4);
        EXPECT_EQ(player.GetDuration(), 0.0);
    }
    g_blnLogging = oldLogging;
    DebugLog().SetFilePath(oldPath);
    std::ifstream log(folder.File("DebugLog.txt"));
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("No music: the sound mixer will not open"), std::string::npos);
}

// Music is played from the file as it goes. What comes out must be exactly what the whole decoded
// track played the old way gives: from the start, after jumps anywhere, and across the loop (the
// crossfaded jump back to the restart point).
TEST(MusicStreaming, PlaysSampleIdenticalToTheWholeDecodedTrack) {
    testing::TempFolder folder("streamed");
    const std::string path = folder.File("Loop.mp3");
    constexpr int32_t kFrames = kRate * 21 / 2;  // 10.5 s
    WriteMp3File(path, kFrames, kRate, 2, 441.0);
    DecodedAudio whole;
    ASSERT_TRUE(DecodeMp3File(path, whole));
    ASSERT_EQ(whole.Frames(), static_cast<size_t>(kFrames));

    Mp3Streaming streaming = OpenMp3Streaming(path, kRate);
    ASSERT_TRUE(streaming.source) << streaming.error;
    ASSERT_EQ(streaming.source->Frames(), whole.Frames());

    // Reads from anywhere, in any order, give the decoded samples.
    for (size_t first : {size_t{0}, size_t{441000}, size_t{1}, size_t{1152 * 7 + 5}, size_t{kFrames - 300}, size_t{12345}}) {
        std::vector<int16_t> got(2 * 1000, 1);
        const size_t n = streaming.source->Read(first, got.data(), 1000);
        ASSERT_EQ(n, std::min<size_t>(1000, whole.Frames() - first)) << first;
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(2 * n),
                               whole.samples.begin() + static_cast<std::ptrdiff_t>(2 * first)))
            << "read from frame " << first;
    }

    HeadlessAudioDevice decoded(kRate), streamed(kRate);
    const StreamId a = decoded.CreateStream(PcmView{whole.samples.data(), whole.Frames(), kRate, 2});
    const StreamId b = streamed.CreateStream(std::move(OpenMp3Streaming(path, kRate).source));
    const double restart = kMusicTrackFiles[1].restartPoint;
    for (HeadlessAudioDevice* device : {&decoded, &streamed}) {
        const StreamId id = device == &decoded ? a : b;
        device->SetCapture(true);
        device->RunStream(id);
        device->AdvanceTime(10.0);
        device->SetStreamPosition(id, 10.4);
        device->AdvanceTime(0.1 - restart);  // to the loop point
        device->SetStreamPosition(id, restart);
        device->AdvanceTime(0.5);
        device->PauseStream(id);
        device->AdvanceTime(0.01);
    }
    EXPECT_EQ(streamed.StreamPosition(b), decoded.StreamPosition(a));
    ASSERT_EQ(streamed.Captured().size(), decoded.Captured().size());
    const auto [s, d] = std::mismatch(streamed.Captured().begin(), streamed.Captured().end(), decoded.Captured().begin());
    EXPECT_TRUE(s == streamed.Captured().end())
        << "first difference at output frame " << (s - streamed.Captured().begin()) / 2;
}

// A file that stops decoding while its track plays (here cut short under the player) stops that track
// with a log line; the game and the other tracks go on.
TEST_F(MusicPlayerTest, FileBrokenWhilePlayingStopsItsTrackWithALogLine) {
    testing::TempFolder folder("cutmusic");
    const std::string cut = folder.File("Sounds/Loop.mp3");
    WriteMp3File(cut, kRate * 3, kRate, 2, 441.0);
    g_astrMusicFiles[1] = cut;
    m_player->LoadFiles();
    m_player->PlaySound(1);
    m_device->AdvanceTime(0.5);
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 3);
    test::LogCapture log;
    m_device->AdvanceTime(1.0);
    double margin = 0.0;
    KeepMusicLooping(*m_player, margin);
    EXPECT_FALSE(m_player->HasTrack(1));
    EXPECT_EQ(m_player->GetDuration(), 0.0);
    EXPECT_NE(log.Contents().find("Music track 1 stopped: " + cut), std::string::npos) << log.Contents();
    m_player->PlaySound(4);
    m_device->AdvanceTime(0.25);
    EXPECT_NEAR(m_player->GetPosition(), 0.25, kFrame);
}

}  // namespace
}  // namespace quelbrin
