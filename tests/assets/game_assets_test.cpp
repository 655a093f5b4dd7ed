// Checks the generated pictures, sounds and music in the game folder against what the game expects
// of them: sizes and frame grids, colour keys, glyph widths, wave format and level, music length,
// clipping and the loop seam.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "audio_input/mp3_decoder.h"
#include "tools/assets/glyph_widths.h"

namespace quelbrin {
namespace {

const std::string kImages = std::string(QUELBRIN_GAME_DIR) + "/Images/";
const std::string kSounds = std::string(QUELBRIN_GAME_DIR) + "/Sounds/";

// An RGBA picture loaded the way the game loads it.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
};

Picture Load(const std::string& file) {
    Picture p;
    SDL_Surface* raw = IMG_Load((kImages + file).c_str());
    if (!raw) return p;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return p;
    p.w = s->w, p.h = s->h;
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(s);
    return p;
}

// How many pixels of a cell show (alpha above a faint level).
int Showing(const Picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += p.Alpha(x, y) > 24;
    return n;
}

enum Key { kNoKey, kBlackKey, kAlphaKey };

struct PictureCase {
    const char* file;
    int w, h;           // picture size
    int cols, rows;     // the frame grid the sprites cut it into
    std::vector<int> used;  // frames the game shows (empty: every cell)
    Key key;
};

std::vector<int> Range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

const std::vector<PictureCase>& Cases() {
    static const std::vector<PictureCase> cases = {
        {"OrbSheet.png", 256, 256, 8, 8, Range(0, 63), kBlackKey},
        {"Paddlegrid.png", 256, 256, 4, 16, Range(0, 47), kBlackKey},
        {"Progress.png", 32, 16, 1, 1, {0}, kBlackKey},
        {"checks.png", 32, 32, 2, 2, {0, 1}, kBlackKey},
        {"Dropper1.png", 256, 256, 4, 4, Range(0, 14), kAlphaKey},
        {"Dropper2.png", 256, 256, 4, 4, Range(0, 14), kAlphaKey},
        {"Dropper3.png", 256, 256, 4, 4, Range(0, 14), kAlphaKey},
        {"GetReady.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"GameOver.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"Pointer.png", 32, 32, 1, 1, {0}, kBlackKey},
        {"Scores.png", 128, 128, 4, 4, Range(0, 9), kBlackKey},
        {"DropBlue.png", 16, 16, 1, 1, {0}, kBlackKey},
        {"Particles.png", 256, 256, 4, 4, Range(0, 15), kBlackKey},
        {"Fonts.PNG", 256, 256, 16, 16, {}, kBlackKey},
        {"Star.png", 32, 32, 4, 4, Range(0, 15), kBlackKey},
        {"asteroids.png", 128, 128, 4, 4, Range(0, 15), kBlackKey},
        {"Cities.png", 256, 256, 1, 4, Range(0, 3), kAlphaKey},
        {"Labels.png", 128, 128, 2, 2, Range(0, 2), kBlackKey},
        {"X.png", 32, 32, 1, 1, {0}, kBlackKey},
        {"Sheild.png", 256, 256, 4, 16, Range(0, 47), kAlphaKey},
        {"Splitter.png", 128, 128, 4, 4, Range(0, 15), kAlphaKey},
        {"Peg.png", 128, 128, 4, 4, Range(0, 15), kAlphaKey},
        {"Shark.png", 256, 128, 4, 4, Range(0, 15), kAlphaKey},
        {"EnvEff1.png", 256, 256, 4, 4, Range(0, 15), kAlphaKey},
        {"frmStartup.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmOptions.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmPlayers.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmNewPlayer.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmLevels.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmMessageBox.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmHighLights.png", 256, 256, 2, 8, {0, 1, 2, 4, 5, 8}, kAlphaKey},
        {"frmOverlayStartup.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmOverlayOptions.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmOverlayPlayers.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmOverlayNewPlayer.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmOverlayLevels.png", 256, 256, 1, 1, {0}, kAlphaKey},
        {"frmOverlayMessageBox.png", 256, 256, 4, 4, Range(0, 4), kAlphaKey},
        {"Explosion_Particle.png", 64, 64, 4, 4, Range(0, 8), kAlphaKey},
        {"Slider.png", 16, 16, 1, 1, {0}, kAlphaKey},
        {"Junk.png", 128, 128, 4, 4, Range(0, 14), kAlphaKey},
        {"Background1.jpg", 640, 480, 1, 1, {0}, kNoKey},
        {"Background2.jpg", 640, 480, 1, 1, {0}, kNoKey},
        {"Background3.jpg", 640, 480, 1, 1, {0}, kNoKey},
        {"SplashScreen.jpg", 640, 480, 1, 1, {0}, kNoKey},
    };
    return cases;
}

// Builds configured without the game data (QUELBRIN_GAME_DATA off) have nothing to check.
bool HaveGameData() {
    std::ifstream probe(kImages + "Fonts.PNG");
    return probe.good();
}
#define REQUIRE_GAME_DATA() \
    if (!HaveGameData()) GTEST_SKIP() << "no generated game data in " << QUELBRIN_GAME_DIR

class AssetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    void TearDown() override { IMG_Quit(); }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new AssetsEnvironment);

TEST(GameAssets, EveryPictureHasItsSizeAndEveryShownFrameHasContent) {
    REQUIRE_GAME_DATA();
    for (const PictureCase& c : Cases()) {
        SCOPED_TRACE(c.file);
        Picture p = Load(c.file);
        ASSERT_EQ(p.w, c.w);
        ASSERT_EQ(p.h, c.h);
        ASSERT_EQ(c.w % c.cols, 0);
        ASSERT_EQ(c.h % c.rows, 0);
        int cw = c.w / c.cols, ch = c.h / c.rows;
        std::vector<int> frames = c.used.empty() ? Range(0, c.cols * c.rows - 1) : c.used;
        if (std::string(c.file) == "Fonts.PNG") frames = Range(1, 94);  // the printable ASCII glyphs
        for (int f : frames) {
            SCOPED_TRACE("frame " + std::to_string(f));
            int x0 = (f % c.cols) * cw, y0 = (f / c.cols) * ch;
            EXPECT_GT(Showing(p, x0, y0, cw, ch), 0);
        }
    }
}

TEST(GameAssets, PicturesKeyedOnBlackKeepEveryVisiblePixel) {
    REQUIRE_GAME_DATA();
    // Opaque pure black vanishes from these pictures in the game, so none of it may be used.
    for (const PictureCase& c : Cases()) {
        if (c.key != kBlackKey) continue;
        SCOPED_TRACE(c.file);
        Picture p = Load(c.file);
        ASSERT_GT(p.w, 0);
        int lost = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const uint8_t* px = p.At(x, y);
                lost += px[3] == 255 && px[0] == 0 && px[1] == 0 && px[2] == 0;
            }
        EXPECT_EQ(lost, 0);
    }
}

TEST(GameAssets, ScreensAndSheetsLeaveTheirUnusedPartsClear) {
    REQUIRE_GAME_DATA();
    // The check marks fill only the top half; the new-player screen and message box pictures are
    // drawn 64 pixels lower than the others, so their lower part must stay clear of the playfield's
    // bottom; the message-box pieces live in the top-left 55 x 23 of their cells.
    struct Clear {
        const char* file;
        int x0, y0, x1, y1;
    };
    const Clear cases[] = {{"checks.png", 0, 16, 32, 32},      {"frmNewPlayer.png", 0, 130, 256, 256},
                           {"frmOverlayNewPlayer.png", 0, 130, 256, 256}, {"frmMessageBox.png", 0, 130, 256, 256},
                           {"frmOverlayMessageBox.png", 0, 30, 64, 64}, {"frmOverlayMessageBox.png", 62, 0, 64, 64}};
    for (const Clear& c : cases) {
        SCOPED_TRACE(c.file);
        Picture p = Load(c.file);
        ASSERT_GT(p.w, 0);
        EXPECT_EQ(Showing(p, c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0), 0);
    }
}

TEST(GameAssets, MenuPicturesLightEveryHitRectangle) {
    REQUIRE_GAME_DATA();
    // Each button, box and row of the menu pictures sits on its hit rectangle: the middle of every
    // rectangle is covered by the picture (a recessed bed or plate), not left see-through.
    struct Rect {
        const char* file;
        int l, t, r, b;
    };
    const Rect rects[] = {
        {"frmStartup.png", 44, 25, 217, 39},   {"frmStartup.png", 44, 195, 217, 209},
        {"frmOptions.png", 44, 162, 219, 176}, {"frmOptions.png", 206, 44, 221, 57}, {"frmOptions.png", 105, 44, 121, 57},
        {"frmOptions.png", 149, 99, 220, 104}, {"frmOptions.png", 149, 117, 220, 122}, {"frmOptions.png", 146, 136, 161, 150},
        {"frmOptions.png", 44, 190, 219, 206}, {"frmPlayers.png", 35, 26, 209, 39},   {"frmPlayers.png", 35, 162, 209, 177},
        {"frmPlayers.png", 219, 27, 229, 38},  {"frmPlayers.png", 36, 196, 88, 214},  {"frmPlayers.png", 177, 196, 229, 214},
        {"frmPlayers.png", 107, 196, 159, 214}, {"frmNewPlayer.png", 42, 19, 218, 34}, {"frmNewPlayer.png", 117, 94, 169, 112},
        {"frmNewPlayer.png", 188, 94, 239, 112}, {"frmLevels.png", 30, 25, 80, 55},    {"frmLevels.png", 178, 129, 228, 159},
        {"frmLevels.png", 30, 180, 80, 210},   {"frmLevels.png", 176, 186, 227, 204}, {"frmLevels.png", 104, 186, 155, 204},
        {"frmMessageBox.png", 14, 11, 240, 87},
    };
    for (const Rect& r : rects) {
        SCOPED_TRACE(std::string(r.file) + " " + std::to_string(r.l) + "," + std::to_string(r.t));
        Picture p = Load(r.file);
        ASSERT_GT(p.w, 0);
        EXPECT_GE(p.Alpha((r.l + r.r) / 2, (r.t + r.b) / 2), 200);
    }
}

TEST(GameAssets, GlyphsFitTheirTableWidthCentredInTheirCells) {
    REQUIRE_GAME_DATA();
    Picture p = Load("Fonts.PNG");
    ASSERT_EQ(p.w, 256);
    auto widths = assets::GlyphWidths();
    // The ink's columns of a glyph: [left, right].
    auto ink = [&](int g) {
        int x0 = (g % 16) * 16, y0 = (g / 16) * 16;
        int left = 16, right = -1;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                if (p.Alpha(x0 + x, y0 + y) > 76) left = std::min(left, x), right = std::max(right, x);
        return std::pair{left, right};
    };
    int checked = 0;
    for (int g = 1; g < 224; ++g) {
        int w = widths[static_cast<size_t>(g)];
        if (g + 32 == 160 || w > 16) continue;  // the no-break space; glyphs wider than a cell
        const auto [left, right] = ink(g);
        SCOPED_TRACE("glyph " + std::to_string(g) + " (code " + std::to_string(g + 32) + ")");
        ASSERT_GE(right, left);
        // Never wider than its width, and centred on the span the text layout gives it.
        EXPECT_LE(right - left + 1, w + 1);
        EXPECT_NEAR((left + right) / 2.0, assets::GlyphInkLeft(w) + (w - 1) / 2.0, 1.0);
        ++checked;
    }
    EXPECT_GT(checked, 200);
    // Narrow marks keep their own shape instead of being stretched into bars, and letters fill their width.
    struct Case { char c; bool narrow; };
    for (const Case& c : {Case{'\'', true}, Case{'"', true}, Case{':', true}, Case{';', true}, Case{'A', false},
                          Case{'m', false}, Case{'W', false}}) {
        const int g = c.c - 32, w = widths[static_cast<size_t>(g)];
        const auto [left, right] = ink(g);
        if (c.narrow) {
            EXPECT_LT(right - left + 1, w) << c.c;
        } else {
            EXPECT_NEAR(right - left + 1, w, 1) << c.c;
        }
    }
}

// Text reads evenly: between the ink of two neighbouring letters of a word the text layout leaves the
// same gap (within a pixel) whatever the letters, digits and apostrophes, as the layout places them
// (each glyph's width a span of its cell, the spans of neighbours one pixel apart).
TEST(GameAssets, LettersOfAWordStandEvenlyApart) {
    REQUIRE_GAME_DATA();
    Picture p = Load("Fonts.PNG");
    ASSERT_EQ(p.w, 256);
    auto widths = assets::GlyphWidths();
    auto inkColumns = [&](int code) {
        const int g = code - 32, x0 = (g % 16) * 16, y0 = (g / 16) * 16;
        int left = 16, right = -1;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y)
                if (p.Alpha(x0 + x, y0 + y) > 76) left = std::min(left, x), right = std::max(right, x);
        return std::pair{left, right};
    };
    std::string word;
    for (char c = 'a'; c <= 'z'; ++c) word += c;
    for (char c = 'A'; c <= 'Z'; ++c) word += c;
    for (char c = '0'; c <= '9'; ++c) word += c;
    word += '\'';
    int smallest = 99, largest = -99;
    std::string smallestPair, largestPair;
    for (char a : word)
        for (char b : word) {
            if (a == '\'' && b == '\'') continue;
            const int wa = widths[static_cast<size_t>(a - 32)], wb = widths[static_cast<size_t>(b - 32)];
            const int ra = inkColumns(a).second, lb = inkColumns(b).first;
            const int afterA = (assets::GlyphInkLeft(wa) + wa - 1) - ra;  // blank columns at a's right
            const int beforeB = lb - assets::GlyphInkLeft(wb);             // blank columns at b's left
            const int gap = 1 + afterA + beforeB;
            if (gap < smallest) smallest = gap, smallestPair = std::string{a, b};
            if (gap > largest) largest = gap, largestPair = std::string{a, b};
        }
    EXPECT_LE(largest - smallest, 1) << "closest \"" << smallestPair << "\" " << smallest << " px, widest \""
                                     << largestPair << "\" " << largest << " px";
}

// ---------------------------------------------------------------- sounds

struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

Wave ReadWave(const std::string& path) {
    Wave w;
    std::ifstream f(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t o) { return static_cast<uint32_t>(b[o] | (b[o + 1] << 8)); };
    auto u32 = [&](size_t o) { return u16(o) | (u16(o + 2) << 16); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return w;
    for (size_t o = 12; o + 8 <= b.size();) {
        uint32_t size = u32(o + 4);
        if (o + 8 + size > b.size()) break;
        if (std::memcmp(b.data() + o, "fmt ", 4) == 0 && u16(o + 8) == 1) {
            w.channels = static_cast<int>(u16(o + 10));
            w.rate = static_cast<int>(u32(o + 12));
            w.bits = static_cast<int>(u16(o + 22));
        } else if (std::memcmp(b.data() + o, "data", 4) == 0) {
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), b.data() + o + 8, size / 2 * 2);
        }
        o += 8 + size + (size & 1);
    }
    return w;
}

constexpr int kMinus1dBFS = 29204;  // 32767 * 10^(-1/20)

TEST(GameAssets, WaveFilesArePcmShortAndBelowMinusOneDecibel) {
    REQUIRE_GAME_DATA();
    const char* files[] = {"Fuse.wav", "Splash.wav", "Explode.wav", "BonusBucket.wav", "Beep.wav", "Slide.wav",
                           "Ready.wav", "Level.wav", "Whistle.wav", "Peg.wav", "BigExplode.wav", "Pluk.wav"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Wave w = ReadWave(kSounds + file);
        ASSERT_EQ(w.bits, 16);
        ASSERT_EQ(w.rate, 44100);
        ASSERT_EQ(w.channels, 1);
        double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 3.0);
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak, kMinus1dBFS);
        EXPECT_GT(peak, 3000);  // audible
        if (std::string(file) == "Fuse.wav") continue;
        // No click: the sound starts and ends at rest.
        EXPECT_LT(std::abs(w.samples.front()), 200);
        EXPECT_LT(std::abs(w.samples.back()), 200);
    }
}

// The largest step between neighbouring samples of one channel in [from, to).
int LargestStep(const std::vector<int16_t>& s, int channels, int channel, size_t from, size_t to) {
    int m = 0;
    for (size_t i = from + 1; i < to; ++i)
        m = std::max(m, std::abs(s[i * channels + channel] - s[(i - 1) * channels + channel]));
    return m;
}

TEST(GameAssets, FuseLoopsWithoutASeam) {
    REQUIRE_GAME_DATA();
    Wave w = ReadWave(kSounds + "Fuse.wav");
    ASSERT_GT(w.samples.size(), 1000u);
    size_t n = w.samples.size();
    int seam = std::abs(w.samples.front() - w.samples.back());
    int ordinary = std::max(LargestStep(w.samples, 1, 0, 0, 512), LargestStep(w.samples, 1, 0, n - 512, n));
    EXPECT_LE(seam, ordinary);
}

struct TrackCase {
    const char* file;
    double margin;  // where the game restarts it, and how far before the end it jumps
};

const TrackCase kTracks[] = {
    {"Loop.mp3", 0.04}, {"Loop2.mp3", 0.04}, {"Loop3.mp3", 0.05}, {"IntLoop.mp3", 0.05}, {"EndLoop.mp3", 0.05}};

TEST(GameAssets, MusicTracksDecodeToStereoOfPlausibleLengthWithoutClipping) {
    REQUIRE_GAME_DATA();
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE(t.file);
        DecodedAudio a;
        std::string error;
        ASSERT_TRUE(DecodeMp3File(kSounds + t.file, a, &error)) << error;
        EXPECT_EQ(a.sampleRate, 44100);
        EXPECT_EQ(a.channels, 2);
        EXPECT_GE(a.Seconds(), 40.0);
        EXPECT_LE(a.Seconds(), 90.0);
        size_t clipped = 0;
        double sumSq = 0;
        for (int16_t s : a.samples) {
            clipped += s == 32767 || s == -32768;
            sumSq += static_cast<double>(s) * s;
        }
        EXPECT_EQ(clipped, 0u);
        double rms = std::sqrt(sumSq / static_cast<double>(a.samples.size()));
        EXPECT_GT(rms, 1500.0);  // music, not near-silence
    }
}

// Each track played from its file gives the decoded track exactly: its length, its first ten seconds,
// and what follows the jump from near its end back to its restart point.
TEST(GameAssets, MusicTracksStreamSampleIdenticalToTheirWholeDecoding) {
    REQUIRE_GAME_DATA();
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE(t.file);
        DecodedAudio a;
        ASSERT_TRUE(DecodeMp3File(kSounds + t.file, a));
        Mp3Streaming streaming = OpenMp3Streaming(kSounds + t.file, a.sampleRate);
        ASSERT_TRUE(streaming.source) << streaming.error;
        PcmSource& source = *streaming.source;
        ASSERT_EQ(source.Frames(), a.Frames());
        const size_t m = static_cast<size_t>(std::lround(t.margin * a.sampleRate));
        const size_t tenSeconds = static_cast<size_t>(10 * a.sampleRate);
        // Read as the mixer does: a callback's worth at a time, then the loop's jump.
        const struct {
            size_t first, frames;
        } reads[] = {{0, tenSeconds}, {a.Frames() - m - 2048, 2048}, {m, 4096}};
        for (const auto& r : reads) {
            std::vector<int16_t> got(2 * r.frames);
            for (size_t done = 0; done < r.frames; done += 512)
                ASSERT_EQ(source.Read(r.first + done, got.data() + 2 * done, std::min<size_t>(512, r.frames - done)),
                          std::min<size_t>(512, r.frames - done));
            EXPECT_TRUE(std::equal(got.begin(), got.end(), a.samples.begin() + static_cast<std::ptrdiff_t>(2 * r.first)))
                << "from frame " << r.first;
        }
    }
}

TEST(GameAssets, MusicLoopJumpContinuesTheWaveform) {
    REQUIRE_GAME_DATA();
    // The game moves each track from (duration - m) back to m; the audio just before the jump must
    // run on into the audio at m with no step larger than the music's own sample-to-sample motion,
    // and what follows m must be what would have followed (duration - m).
    for (const TrackCase& t : kTracks) {
        SCOPED_TRACE(t.file);
        DecodedAudio a;
        ASSERT_TRUE(DecodeMp3File(kSounds + t.file, a));
        const int ch = a.channels;
        const size_t frames = a.Frames();
        const size_t m = static_cast<size_t>(std::lround(t.margin * a.sampleRate));
        const size_t jump = frames - m;
        const size_t x = 256;
        ASSERT_GT(jump, m + 4096);
        for (int c = 0; c < ch; ++c) {
            int step = std::abs(a.samples[m * ch + c] - a.samples[(jump - 1) * ch + c]);
            int ordinary = std::max(LargestStep(a.samples, ch, c, jump - x, jump), LargestStep(a.samples, ch, c, m, m + x));
            EXPECT_LE(step, ordinary + ordinary / 4 + 64) << "channel " << c;
            // The audio leading up to the jump is the audio leading up to m, so m follows on from it.
            double diff = 0, level = 0;
            for (size_t k = 0; k < x; ++k) {
                double before = a.samples[(jump - x + k) * ch + c];
                double after = a.samples[(m - x + k) * ch + c];
                diff += (before - after) * (before - after);
                level += before * before;
            }
            EXPECT_LT(diff, 0.05 * level + 1e4) << "channel " << c;
        }
    }
}

}  // namespace
}  // namespace quelbrin
