#include <gtest/gtest.h>

#include "presentation/textures.h"
#include "core/conventions.h"
#include "support/headless_game.h"

namespace quelbrin {
namespace {

// Text and panel numbers on a headless game with the font and digit sprites built (no pictures needed).
class BitmapTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        f.m_objText.InitFont();
        f.m_objScorePanel.CreateDigitSprite();
        f.m_objScorePanel.CreateZoomDigitSprite();
        g.device->SetRecording(true);
    }
    // Left edges of the glyph cells drawn so far (vertex 1 is the top-left corner).
    std::vector<float> CellsX() const {
        std::vector<float> xs;
        for (const DrawRecord& r : g.device->Records()) xs.push_back(r.vertices[1].x);
        return xs;
    }
    testing::HeadlessGame g;
    frmMain& f = *g.form;
};

TEST_F(BitmapTextTest, MeasuresWidthsPlusOnePixelBetweenGlyphs) {
    EXPECT_EQ(f.MeasureString("A"), 11);
    EXPECT_EQ(f.MeasureString("AA"), 23);
    EXPECT_EQ(f.MeasureString("m"), 11);
    EXPECT_EQ(f.MeasureString(" "), 4);
    EXPECT_EQ(f.MeasureString(""), -1);
    // Text is UTF-8 in memory; the font is laid out by the Windows-1252 codes (é is 233, € is 128).
    EXPECT_EQ(f.MeasureString("\xC3\xA9"), f.m_objText.m_alngCharWidth[233 - 32]);
    EXPECT_EQ(f.MeasureString("\xE2\x82\xAC"), f.m_objText.m_alngCharWidth[128 - 32]);
    EXPECT_THROW(f.MeasureString("a\tb"), GameError);
}

TEST_F(BitmapTextTest, PlacesGlyphsToThePixel) {
    f.DrawString("A", 100, 50, 1, 0xFFFFFF);
    f.DrawString("B", 100, 70, 1, 0xFFFF00);
    const auto& r = g.device->Records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].vertices[1].x, 98);  // offset Nearest(2.5) = 2
    EXPECT_EQ(r[0].vertices[1].y, 50);
    EXPECT_EQ(r[1].vertices[1].x, 97);  // width 9: offset Nearest(3.5) = 4, plus 1
    EXPECT_EQ(r[1].vertices[0].diffuse, 0xFFFF00u);
    EXPECT_EQ(r[0].texture, "");        // no font picture loaded: untextured glyphs

    // The pen after each glyph, seen from the cell of a following "!" (width 4, offset 6): it moves
    // by the glyph's width + 1, except for width 5, where it moves by 4.
    for (int code = 32; code < 256; ++code) {
        g.device->ClearRecords();
        f.DrawString(std::string(1, static_cast<char>(code)) + "!", 100, 0, 1, 0xFFFFFF);
        ASSERT_EQ(g.device->Records().size(), 2u) << code;
        const int w = f.m_objText.m_alngCharWidth[static_cast<size_t>(code - 32)];
        EXPECT_EQ(g.device->Records()[1].vertices[1].x + 6, 100 + (w == 5 ? 4 : w + 1)) << "code " << code;
    }
}

TEST_F(BitmapTextTest, AlignsLeftCentredAndRight) {
    const std::string text = "Quelbrin";
    const int w = f.MeasureString(text);
    const float firstOffset = 100 - [&] { g.device->ClearRecords(); f.DrawString("Q", 100, 0, 1, 0); return CellsX()[0]; }();
    g.device->ClearRecords();
    f.DrawString(text, 317, 0, 2, 0);
    EXPECT_EQ(CellsX()[0], 317 - w / 2 - firstOffset);
    g.device->ClearRecords();
    f.DrawString(text, 400, 0, 3, 0);
    EXPECT_EQ(CellsX()[0], 400 - w - firstOffset);
}

TEST_F(BitmapTextTest, StopsWithABeepAtACharacterWithoutAGlyph) {
    // Left-aligned text is drawn up to the character; centred, right-aligned and wrapped text is
    // measured first, so nothing of it is drawn. Either way the text ends with one beep and the
    // caller goes on.
    auto& regions = f.ScreenOf(ScreenRegistry::kMessageBoxSlot).Regions();
    regions.resize(5);
    regions[4] = Rect{200, 150, 350, 250};
    struct Case { int16_t alignment; bool wrap; size_t drawn; };
    const Case cases[] = {{1, false, 2}, {2, false, 0}, {3, false, 0}, {1, true, 0}, {2, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "alignment " << c.alignment << " wrap " << c.wrap);
        g.device->ClearRecords();
        const int beeps = g.system.beeps;
        EXPECT_NO_THROW(f.DrawString("AB\nCD", 100, 50, c.alignment, 0, c.wrap));
        EXPECT_EQ(g.device->Records().size(), c.drawn);
        EXPECT_EQ(g.system.beeps, beeps + 1);
    }
}

TEST_F(BitmapTextTest, GlyphsAreCutAtThePlayfieldEdge) {
    f.DrawString("W", 10, 100, 1, 0);
    ASSERT_EQ(g.device->Records().size(), 1u);
    EXPECT_EQ(g.device->Records()[0].vertices[1].x, 15);
}

// Wrapped text in a message-box text area 150 wide and 100 high at (200, 150).
class WrappedTextTest : public BitmapTextTest {
protected:
    void SetUp() override {
        BitmapTextTest::SetUp();
        auto& regions = f.ScreenOf(ScreenRegistry::kMessageBoxSlot).Regions();
        regions.resize(5);
        regions[4] = Rect{200, 150, 350, 250};
    }
    // The top of each line drawn, and the first cell of each line.
    std::vector<std::pair<float, float>> Lines() const {
        std::vector<std::pair<float, float>> lines;
        for (const DrawRecord& r : g.device->Records())
            if (lines.empty() || lines.back().first != r.vertices[1].y) lines.emplace_back(r.vertices[1].y, r.vertices[1].x);
        return lines;
    }
};

TEST_F(WrappedTextTest, BreaksBetweenWordsAndCentresTheLinesInTheArea) {
    // Each word "AAAAAAAA" measures 95: two with the space between them (196) do not fit in 150.
    const std::string word = "AAAAAAAA";
    ASSERT_EQ(f.MeasureString(word), 95);
    f.DrawString(word + " " + word + " " + word, 0, 0, 1, 0x4040FF, true);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, 150 + (100 - 48) / 2);  // three lines: top + 26
    EXPECT_EQ(lines[1].first, 176 + 16);
    EXPECT_EQ(lines[2].first, 176 + 32);
    EXPECT_EQ(lines[0].second, 200 - 2);  // left-aligned at the area's left edge (offset 2 of "A")
    EXPECT_EQ(g.device->Records().size(), 24u);

    // Centred on the width each line is drawn with: 95.
    g.device->ClearRecords();
    f.DrawString(word + " " + word + " " + word, 0, 0, 2, 0x4040FF, true);
    lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].second, 200 + 75 - 95 / 2 - 2);
    // Right-aligned: the line ends at the area's right edge.
    g.device->ClearRecords();
    f.DrawString("A", 0, 0, 3, 0, true);
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, 150 + (100 - 16) / 2);
    EXPECT_EQ(lines[0].second, 350 - 11 - 2);
}

TEST_F(WrappedTextTest, ASpaceTakesTheRoomItIsDrawnWith) {
    // A space is drawn 6 pixels wide: its glyph (4) and the pixel on each side. Words that fit only
    // when it is counted as 4 go on two lines; words that fit with it counted as 6 stay on one.
    const std::string word = "AAAAAAAA", tail = "AAA@";
    ASSERT_EQ(f.MeasureString(word), 95);
    ASSERT_EQ(f.MeasureString(tail), 50);
    ASSERT_EQ(f.MeasureString(word + " " + tail), 151);
    ASSERT_EQ(f.MeasureString(word + " AAAB"), 146);
    struct Case { std::string text; size_t lines; };
    const Case cases[] = {
        {word + " " + tail, 2},  // 151: one pixel too wide
        {word + " AAAB", 1},     // 146
        // Runs of spaces are not drawn and take no room: the word after them stays on the line.
        {std::string(19, ' ') + word, 1},
        {"AAAAAAAAAAAA! ", 1},   // 148 and a trailing space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        g.device->ClearRecords();
        f.DrawString(c.text, 0, 0, 2, 0, true);
        EXPECT_EQ(Lines().size(), c.lines);
    }
}

TEST_F(WrappedTextTest, AWordWiderThanTheAreaIsBrokenAndWrappingEnds) {
    const std::string longWord(40, 'W');  // 40 x 15 + 39 = 639 pixels, far wider than 150
    f.DrawString("Go " + longWord + " end", 0, 0, 1, 0, true);
    const auto lines = Lines();
    ASSERT_GE(lines.size(), 4u);
    // Every glyph is drawn once (the last piece shares its line with " end"), every line starts at
    // the area's left edge, and the pieces stay within the area.
    EXPECT_EQ(g.device->Records().size(), 2u + 40u + 1u + 3u);
    for (const auto& line : lines) EXPECT_LE(line.second, 200);
    for (const DrawRecord& r : g.device->Records()) EXPECT_LE(r.vertices[2].x, 350 + 4);
}

TEST_F(BitmapTextTest, ScorePanelNumbersWithLeadingZeros) {
    auto digits = [&] {
        std::vector<std::pair<float, int>> d;
        for (const DrawRecord& r : g.device->Records()) {
            // Frame from the texture rectangle of the 4 x 4 digit sheet.
            const int col = static_cast<int>(r.vertices[1].u / 0.25f + 0.5f);
            const int row = static_cast<int>(r.vertices[1].v / 0.25f + 0.5f);
            EXPECT_EQ(r.vertices[1].y, 435);
            EXPECT_EQ(r.vertices[2].x - r.vertices[1].x, 32);
            d.emplace_back(r.vertices[1].x, row * 4 + col);
        }
        g.device->ClearRecords();
        return d;
    };
    f.DrawScore(1234);
    EXPECT_EQ(digits(), (std::vector<std::pair<float, int>>{{74, 0}, {108, 0}, {142, 0}, {176, 1}, {210, 2}, {244, 3}, {278, 4}}));
    f.DrawScore(12345678);  // more digits than the format: continues to the right
    EXPECT_EQ(digits().size(), 8u);

    f.m_session.Progress().Level = 7;
    f.DrawLevelNumber();
    EXPECT_EQ(digits(), (std::vector<std::pair<float, int>>{{375, 0}, {409, 7}}));
    f.m_session.Classic().m_blnHalveBombs = true;
    f.DrawLevelNumber();
    EXPECT_EQ(digits()[1].second, 8);
    f.m_session.Play().m_blnBonusLevel = true;
    f.DrawLevelNumber();
    EXPECT_TRUE(digits().empty());

    const int16_t oldMode = g_intMode;
    g_intMode = kModeClassic;
    for (int i = 1; i <= 20; ++i) {
        auto b = std::make_shared<cSprite>();
        b->Index = static_cast<int16_t>(i);
        f.m_session.Classic().m_colClassicBombs.Add(b);
    }
    f.DrawBombCount();
    EXPECT_EQ(digits(), (std::vector<std::pair<float, int>>{{522, 0}, {556, 0}, {590, 0}}));  // none caught yet
    f.m_session.Classic().m_intClassicCaught = 5;
    f.DrawBombCount();
    EXPECT_EQ(digits(), (std::vector<std::pair<float, int>>{{522, 0}, {556, 1}, {590, 5}}));
    f.m_session.Classic().m_intClassicCaught = 25;
    f.DrawBombCount();
    EXPECT_TRUE(digits().empty());  // negative: not drawn
    g_intMode = kModeModern;
    f.m_session.Play().m_intBombsHandled = 42;
    f.DrawBombCount();
    EXPECT_EQ(digits()[2].second, 2);
    g_intMode = oldMode;
}

TEST_F(BitmapTextTest, LevelNumberZoomsInAndOut) {
    const int16_t oldMode = g_intMode;
    g_intMode = kModeClassic;
    f.m_session.Progress().Level = 11;
    f.m_objScorePanel.m_intZoomSize = 16;
    f.m_objScorePanel.m_blnZoomIn = true;
    int frames = 0;
    while (f.m_objScorePanel.m_blnZoomIn && frames < 100) {
        g.device->ClearRecords();
        f.ZoomLevelIn();
        ++frames;
        if (frames == 1) {
            // "12" at size 40: starts at 317 - 40, the second digit one pixel over the first.
            const auto& r = g.device->Records();
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[0].vertices[1].x, 277);
            EXPECT_EQ(r[1].vertices[1].x, 277 + 39);
            EXPECT_EQ(r[0].vertices[1].y, 216 - 20);
            EXPECT_EQ(r[0].vertices[2].x - r[0].vertices[1].x, 40);
        }
        f.m_session.Progress().Level = 30;  // the Classic text was fixed when the zoom started
        if (f.m_objScorePanel.m_blnZoomIn) {
            EXPECT_EQ(f.m_objScorePanel.m_strZoomInText, "12");
        }
    }
    EXPECT_EQ(frames, 34);  // 33 growing frames, then the end
    EXPECT_EQ(f.m_objScorePanel.m_intZoomSize, 8);
    EXPECT_FALSE(f.m_objScorePanel.m_sprZoomDigit->Active);

    // Zooming out from 40: a one-digit text is centred; at 61 fps it shrinks by 24 a frame.
    f.m_session.Progress().Level = 2;
    f.m_objScorePanel.m_intZoomSize = 40;
    f.m_objScorePanel.m_blnZoomOut = true;
    g.device->ClearRecords();
    f.ZoomLevelOut();
    EXPECT_EQ(f.m_objScorePanel.m_strZoomOutText, "3");
    ASSERT_EQ(g.device->Records().size(), 1u);
    EXPECT_EQ(g.device->Records()[0].vertices[1].x, 317 - 8);
    f.ZoomLevelOut();  // -8: drawn once more, showing nothing
    EXPECT_TRUE(f.m_objScorePanel.m_blnZoomOut);
    f.ZoomLevelOut();
    EXPECT_FALSE(f.m_objScorePanel.m_blnZoomOut);
    EXPECT_EQ(f.m_objScorePanel.m_intZoomSize, 8);
    g_intMode = oldMode;
}

}  // namespace
}  // namespace quelbrin
