// A review picture of the assets in use: a few 640 x 480 scenes put together the way the game draws
// them (point-sampled quads at the game's positions, the bitmap font laid out by its pen rule).
#include "tools/assets/preview.h"

#include <map>
#include <string>

#include "tools/assets/glyph_widths.h"

namespace quelbrin::assets {

namespace {

// Looks up each picture and its cell grid by file name. Both lookups use at, so an unregistered
// name throws std::out_of_range instead of drawing nothing. byFile points into the pictures vector
// given to PreviewScenes, so a Sheets must not outlive it.
struct Sheets {
    std::map<std::string, const Canvas*> byFile;
    std::map<std::string, std::pair<int, int>> grid;
    const Canvas& operator[](const std::string& f) const { return *byFile.at(f); }
};

constexpr float kL = 15, kT = 17, kR = 619, kB = 415;

// Draws frame `frame` of a sheet cut into cols x rows cells as a w x h quad at (x, y), sampling the
// nearest texel like the game, optionally clipped to the playfield, mirrored and tinted.
void Sprite(Canvas& dst, const Sheets& s, const std::string& file, int frame, float x, float y, float w, float h,
            bool clip = true, bool mirror = false, Color tint = {1, 1, 1, 1}) {
    const Canvas& src = s[file];
    auto [cols, rows] = s.grid.at(file);
    // Cell size is the sheet divided by its grid; Paddlegrid.png, 4 x 16 cells of 64 x 16, gives
    // cw = 64 and ch = 16.
    int cw = src.W() / cols, ch = src.H() / rows;
    // Frames run left to right, then down: frame 5 of that grid starts at texel (64, 16).
    int cx = (frame % cols) * cw, cy = (frame / cols) * ch;
    // Corners are truncated, so a quad at x = 15.5 with w = 10 covers pixels 15 to 24.
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y), x1 = static_cast<int>(x + w), y1 = static_cast<int>(y + h);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            if (clip && (px < kL || px >= kR || py < kT || py >= kB)) continue;
            // u and v place each pixel centre across the quad, so with a whole x a 64-wide quad
            // over a 64-wide cell reads texel k for pixel x0 + k.
            float u = (static_cast<float>(px) + 0.5f - x) / w, v = (static_cast<float>(py) + 0.5f - y) / h;
            if (mirror) u = 1.0f - u;
            // The min stops u at or near 1 from reading the next cell; rows below are guarded the
            // same way.
            int tx = cx + std::min(cw - 1, static_cast<int>(u * static_cast<float>(cw)));
            int ty = cy + std::min(ch - 1, static_cast<int>(v * static_cast<float>(ch)));
            Color c = src.Get(tx, ty);
            // Texels with no alpha are skipped, and the tint scales colour only, keeping the
            // texel's alpha.
            if (c.a <= 0) continue;
            dst.Plot(px, py, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a}, 1.0f);
        }
}

// The game's text layout: glyph g = code - 32 drawn at cell x = pen - offset (+1 for widths 9 and 13).
int Measure(const std::string& t) {
    static const auto w = GlyphWidths();
    int sum = 0;
    // Each character indexes the width table by code - 32, so text holds codes from 32 upward.
    for (unsigned char c : t) sum += w[c - 32u];
    // Adds a one-pixel gap between neighbours: glyphs of widths 8 and 9 measure 18.
    return sum + static_cast<int>(t.size()) - 1;
}

void Text(Canvas& dst, const Sheets& s, const std::string& t, int x, int y, int align, uint32_t rgb) {
    static const auto widths = GlyphWidths();
    // Align 1 starts the text at x, 2 centres it on x, and any other value ends it at x; a
    // 50-pixel string centred on 317 starts at 292.
    int pen = align == 1 ? x : align == 2 ? x - Measure(t) / 2 : x - Measure(t);
    Color tint = Hex(rgb);
    for (unsigned char c : t) {
        int g = c - 32, w = widths[static_cast<size_t>(g)];
        // Offset centres a w-wide glyph in its 16-pixel cell. Under the default rounding mode ties
        // go to even, so w = 9 gives 3.5 rounded to 4 and w = 13 gives 1.5 rounded to 2; the +1
        // shifts these two right by one.
        int offset = static_cast<int>(std::nearbyint((16.0 - w) / 2.0));
        int cell = pen - offset + ((w == 9 || w == 13) ? 1 : 0);
        Sprite(dst, s, "Fonts.PNG", g, static_cast<float>(cell), static_cast<float>(y), 16, 16, true, false, tint);
        // With pen p, w = 8 gives offset 4, cell p - 4 and next pen p + 9; w = 9 gives cell p - 3
        // and next pen p + 10. Both advance by width plus one, as Measure counts.
        pen = static_cast<int>(std::nearbyint(cell + 16.0 - offset)) + ((w % 2 == 0 || w == 9 || w == 13) ? 1 : 0);
    }
}

void ScorePanel(Canvas& c, const Sheets& s, const std::string& score, const std::string& level, const std::string& bombs) {
    // Labels frames 0 to 2 sit at three fixed x positions with clipping off, since y = 440 lies
    // below the playfield.
    for (int f = 0; f < 3; ++f) Sprite(c, s, "Labels.png", f, f == 0 ? 5.0f : f == 1 ? 312.0f : 450.0f, 440, 64, 64, false);
    auto digits = [&](const std::string& d, float x0) {
        // Each character picks frame d - '0', so these strings hold only digits; 32-pixel digits
        // step 34 pixels apart.
        for (size_t i = 0; i < d.size(); ++i) Sprite(c, s, "Scores.png", d[i] - '0', x0 + 34.0f * static_cast<float>(i), 435, 32, 32, false);
    };
    digits(score, 74);
    digits(level, 375);
    digits(bombs, 522);
}

void Paddles(Canvas& c, const Sheets& s, int style) {
    const float ys[3] = {352, 373, 394};
    // Each style owns 16 frames and the three paddles take every fifth: style 1 uses frames 0, 5,
    // 10 and style 3 uses 32, 37, 42.
    for (int p = 0; p < 3; ++p) Sprite(c, s, "Paddlegrid.png", (style - 1) * 16 + p * 5, 288, ys[p], 64, 16);
}

Canvas PlayScene(const Sheets& s) {
    // Each scene copies a background and draws over it in call order, so later sprites cover
    // earlier ones.
    Canvas c = s["Background1.jpg"];
    const int stars[8][3] = {{60, 40, 15}, {140, 90, 8}, {300, 60, 12}, {420, 120, 3}, {560, 50, 15}, {500, 200, 10}, {90, 220, 6}, {250, 250, 14}};
    for (const auto& st : stars) Sprite(c, s, "Star.png", st[2], static_cast<float>(st[0]), static_cast<float>(st[1]), 7, 7);
    Sprite(c, s, "EnvEff1.png", 3, 330, 110, 64, 64);
    // Skylines at x = 15, 270 and 525 overlap by one pixel, the middle one mirrored; the third
    // runs past kR and is clipped.
    for (int k = 0; k < 3; ++k) Sprite(c, s, "Cities.png", 0, 15.0f + 255.0f * static_cast<float>(k), 355, 256, 64, true, k == 1);
    Sprite(c, s, "asteroids.png", 2, 520, 230, 32, 32);
    Sprite(c, s, "asteroids.png", 9, 40, 300, 16, 16);
    Sprite(c, s, "Dropper1.png", 0, 80, 25, 64, 64);
    Sprite(c, s, "Dropper2.png", 5, 280, 25, 64, 64);
    Sprite(c, s, "Dropper3.png", 9, 480, 25, 64, 64);
    Sprite(c, s, "Peg.png", 4, 150, 200, 32, 32);
    Sprite(c, s, "Splitter.png", 6, 420, 190, 32, 32);
    // Shield frames follow the sheet's damage bands: 2 is whole, 34 after one hit, 18 after two.
    Sprite(c, s, "Sheild.png", 2, 220, 280, 64, 16);
    Sprite(c, s, "Sheild.png", 34, 400, 280, 64, 16);
    Sprite(c, s, "Sheild.png", 18, 500, 300, 64, 16);
    const int bombs[6][3] = {{100, 120, 3}, {300, 150, 20}, {500, 140, 37}, {260, 230, 52}, {370, 300, 9}, {470, 250, 60}};
    for (const auto& b : bombs) Sprite(c, s, "OrbSheet.png", b[2], static_cast<float>(b[0]), static_cast<float>(b[1]), 32, 32);
    Sprite(c, s, "Particles.png", 4, 160, 300, 56, 56);
    Sprite(c, s, "Particles.png", 2, 120, 330, 32, 32, true, false, Hex(0x00FFFF));
    Sprite(c, s, "Explosion_Particle.png", 1, 175, 210, 8, 8);
    Sprite(c, s, "Explosion_Particle.png", 5, 190, 205, 8, 8);
    Paddles(c, s, 1);
    ScorePanel(c, s, "0001234", "07", "015");
    return c;
}

Canvas MenuScene(const Sheets& s) {
    Canvas c = s["Background2.jpg"];
    // Shark rows are x, y, width and frame; height is half the width.
    const int sharks[3][4] = {{40, 60, 64, 3}, {480, 300, 32, 8}, {300, 330, 16, 12}};
    for (const auto& k : sharks)
        Sprite(c, s, "Shark.png", k[3], static_cast<float>(k[0]), static_cast<float>(k[1]), static_cast<float>(k[2]), static_cast<float>(k[2]) / 2);
    // Drops rise 50 pixels and shift 3 right each, sized 2 << (b % 4): 2, 4, 8, 16, 2, 4.
    for (int b = 0; b < 6; ++b) Sprite(c, s, "DropBlue.png", 0, 90.0f + 3.0f * static_cast<float>(b), 380.0f - 50.0f * static_cast<float>(b), static_cast<float>(2 << (b % 4)), static_cast<float>(2 << (b % 4)));
    Sprite(c, s, "frmStartup.png", 0, 189, 88, 256, 256);
    Sprite(c, s, "frmHighLights.png", 0, 189 + 44, 88 + 59, 173, 14);
    // The overlay goes on after the highlight bar so it lies on top of it.
    Sprite(c, s, "frmOverlayStartup.png", 0, 189, 88, 256, 256);
    Sprite(c, s, "Pointer.png", 0, 330, 153, 32, 32, false);
    ScorePanel(c, s, "0000000", "01", "000");
    return c;
}

Canvas OptionsScene(const Sheets& s) {
    Canvas c = s["Background3.jpg"];
    for (int j = 0; j < 4; ++j) Sprite(c, s, "Junk.png", j * 3, 40.0f + 150.0f * static_cast<float>(j), 60.0f + 70.0f * static_cast<float>(j % 2), static_cast<float>(8 << (j % 3)), static_cast<float>(8 << (j % 3)));
    Sprite(c, s, "frmOptions.png", 0, 189, 88, 256, 256);
    Sprite(c, s, "frmHighLights.png", 1, 189 + 44, 88 + 190, 175, 16);
    Sprite(c, s, "frmOverlayOptions.png", 0, 189, 88, 256, 256);
    Sprite(c, s, "checks.png", 1, 189 + 105, 88 + 44, 16, 16, false);
    Sprite(c, s, "checks.png", 0, 189 + 206, 88 + 44, 16, 16, false);
    Sprite(c, s, "checks.png", 1, 189 + 146, 88 + 136, 16, 16, false);
    const float tracks[2][2] = {{149, 99}, {149, 117}};
    const int volumes[2] = {-1700, -3500};
    for (int k = 0; k < 2; ++k) {
        float left = 189 + tracks[k][0], top = 88 + tracks[k][1];
        // Volume maps linearly from -5000 at the track's left to 0 at 71 pixels right. For -1700
        // with left = 338: 338 + 71 * 0.66 = 384.86, rounded to 385, so the bar below is 47 wide.
        float centre = std::nearbyint(left + 71.0f * (1.0f - static_cast<float>(volumes[k]) / -5000.0f));
        Sprite(c, s, "Progress.png", 0, left, top, centre - left, 5, true);
        // The 16-pixel knob is centred on the track's middle row: top 187 plus 2.5 rounds to 190,
        // so it starts at 182.
        Sprite(c, s, "Slider.png", 0, centre - 8, std::nearbyint(top + 2.5f) - 8, 16, 16, true);
    }
    ScorePanel(c, s, "0052100", "12", "104");
    return c;
}

Canvas TextScene(const Sheets& s) {
    Canvas c = s["Background1.jpg"];
    // Highlight frame 8 is stretched over the whole playfield behind the text.
    Sprite(c, s, "frmHighLights.png", 8, kL, kT, kR - kL, kB - kT);
    int T = 37;
    Text(c, s, "High Scores", 317, T, 2, 0xFFFF00);
    Text(c, s, "Conquest Mode:", 130, T + 45, 1, 0x4040FF);
    Text(c, s, "Today: 12500", 335, T + 45, 1, 0x4040FF);
    Text(c, s, "Name:", 145, T + 70, 1, 0xFFFF00);
    Text(c, s, "Score:", 335, T + 70, 3, 0xFFFF00);
    Text(c, s, "Level:", 450, T + 70, 3, 0xFFFF00);
    const char* names[5] = {"Ariadne", "Bartholomew", "Guest", "Mona 2", "Quentin"};
    const char* scores[5] = {"125000", "98340", "41200", "12010", "5000"};
    const char* levels[5] = {"31", "24", "12", "6", "2"};
    for (int i = 0; i < 5; ++i) {
        Text(c, s, names[i], 145, T + 90 + 15 * i, 1, 0xFFFFFF);
        Text(c, s, scores[i], 335, T + 90 + 15 * i, 3, 0xFFFFFF);
        Text(c, s, levels[i], 450, T + 90 + 15 * i, 3, 0xFFFFFF);
    }
    Text(c, s, "The quick brown fox jumps over the lazy dog. 0123456789 (!?) \"Quelbrin\" & 50%", 317, 200, 2, 0xFFFFFF);
    Text(c, s, "(Click to return to game)", 317, T + 200, 2, 0x4040FF);
    // The message box with a three-button question.
    Sprite(c, s, "frmMessageBox.png", 0, 189, 152, 256, 256);
    const int lefts[3] = {17, 97, 177};
    // Each of the three button slots first gets overlay frame 0; the highlight then marks the
    // first button, and frames 2, 3 and 4 go over the slots in turn.
    for (int k = 0; k < 3; ++k) Sprite(c, s, "frmOverlayMessageBox.png", 0, 189.0f + static_cast<float>(lefts[k]), 152 + 89, 64, 64);
    Sprite(c, s, "frmHighLights.png", 4, 189 + 17 + 5, 152 + 89 + 4, 55 - 2, 16);
    for (int k = 0; k < 3; ++k) Sprite(c, s, "frmOverlayMessageBox.png", 2 + k, 189.0f + static_cast<float>(lefts[k]), 152 + 89, 64, 64);
    Text(c, s, "Resume Saved Game?", 189 + 14 + 113, 152 + 11 + 38 - 16, 2, 0x4040FF);
    ScorePanel(c, s, "0001234", "07", "015");
    return c;
}

Canvas PlayersScene(const Sheets& s) {
    Canvas c = s["Background2.jpg"];
    Sprite(c, s, "frmPlayers.png", 0, 189, 88, 256, 256);
    Sprite(c, s, "frmHighLights.png", 2, 189 + 35, 88 + 60, 174, 14);
    Sprite(c, s, "frmHighLights.png", 4, 189 + 178, 88 + 197, 50, 16);
    Sprite(c, s, "frmOverlayPlayers.png", 0, 189, 88, 256, 256);
    const char* names[3] = {"Guest", "Ariadne", "Bartholomew"};
    const int tops[3] = {26, 60, 94}, bottoms[3] = {39, 74, 109};
    // Names are centred at 35 + 87, the middle of the 174-wide highlight bar, one per row top.
    for (int i = 0; i < 3; ++i) Text(c, s, names[i], 189 + 35 + 87, 88 + tops[i] + 1, 2, 0x4040FF);
    (void)bottoms;
    ScorePanel(c, s, "0000000", "01", "000");
    return c;
}

Canvas LevelsScene(const Sheets& s) {
    Canvas c = s["Background3.jpg"];
    Sprite(c, s, "frmLevels.png", 0, 189, 88, 256, 256);
    // The 48 x 24 highlight is centred on the middle cell, whose centre lies 25 right and 15 down
    // from its corner.
    Sprite(c, s, "frmHighLights.png", 4, 189 + 103 + 25 - 24, 88 + 25 + 15 - 12, 48, 24);
    const float lefts[3] = {30, 103, 178}, tops[3] = {25, 77, 129};
    for (int g = 2; g < 10; ++g) {
        // Cells 2 to 8 take column g % 3 and row g / 3, so g = 5 sits at (178, 77); cell 9 sits
        // alone at (30, 180). Each 32-pixel mark is centred on its cell's centre.
        float x = g < 9 ? lefts[g % 3] : 30, y = g < 9 ? tops[g / 3] : 180;
        Sprite(c, s, "X.png", 0, 189 + x + 25 - 16, 88 + y + 15 - 16, 32, 32);
    }
    Sprite(c, s, "frmOverlayLevels.png", 0, 189, 88, 256, 256);
    // The new-player screen would sit lower; show the get-ready picture's place instead.
    ScorePanel(c, s, "0000000", "01", "000");
    return c;
}

Canvas GetReadyScene(const Sheets& s) {
    Canvas c = s["Background1.jpg"];
    for (int k = 0; k < 3; ++k) Sprite(c, s, "Cities.png", 2, 15.0f + 255.0f * static_cast<float>(k), 355, 256, 64, true, k == 1);
    Sprite(c, s, "GetReady.png", 0, 189, 71, 256, 256);
    std::string caption = "Catch every red bomb; let the green ones pass!";
    // The highlight is 20 pixels wider than the caption, centred on 317, and starts 4 pixels above
    // the text.
    int y = 249, w = Measure(caption) + 20;
    Sprite(c, s, "frmHighLights.png", 8, static_cast<float>(317 - w / 2), static_cast<float>(y - 4), static_cast<float>(w), 21);
    Text(c, s, caption, 317, y, 2, 0xFFFF00);
    Paddles(c, s, 3);
    ScorePanel(c, s, "0000000", "12", "000");
    return c;
}

Canvas GameOverScene(const Sheets& s) {
    Canvas c = s["Background2.jpg"];
    Sprite(c, s, "GameOver.png", 0, 189, 61, 256, 256);
    Sprite(c, s, "frmMessageBox.png", 0, 189, 152, 256, 256);
    Sprite(c, s, "frmOverlayMessageBox.png", 0, 189 + 67, 152 + 89, 64, 64);
    Sprite(c, s, "frmOverlayMessageBox.png", 0, 189 + 140, 152 + 89, 64, 64);
    Sprite(c, s, "frmOverlayMessageBox.png", 2, 189 + 67, 152 + 89, 64, 64);
    Sprite(c, s, "frmOverlayMessageBox.png", 3, 189 + 140, 152 + 89, 64, 64);
    Paddles(c, s, 2);
    ScorePanel(c, s, "0020480", "09", "000");
    return c;
}

Canvas NewPlayerScene(const Sheets& s) {
    Canvas c = s["Background3.jpg"];
    Sprite(c, s, "frmNewPlayer.png", 0, 189, 152, 256, 256);
    Sprite(c, s, "frmOverlayNewPlayer.png", 0, 189, 152, 256, 256);
    std::string name = "Ariadne";
    int w = Measure(name) + 20;
    Sprite(c, s, "frmHighLights.png", 2, static_cast<float>(189 + 130 - w / 2), 152 + 19, static_cast<float>(w), 15);
    Text(c, s, name, 189 + 130, 152 + 19 + 2 - 1, 2, 0x4040FF);
    ScorePanel(c, s, "0000000", "01", "000");
    return c;
}

}  // namespace

Canvas PreviewScenes(const std::vector<PictureEntry>& entries, const std::vector<Canvas>& pictures) {
    Sheets s;
    // entries and pictures pair by index, so pictures needs at least as many items as entries; a
    // repeated file name keeps its last entry.
    for (size_t i = 0; i < entries.size(); ++i) {
        s.byFile[entries[i].file] = &pictures[i];
        s.grid[entries[i].file] = {entries[i].columns, entries[i].rows};
    }
    std::vector<Canvas> scenes = {PlayScene(s), MenuScene(s), OptionsScene(s), TextScene(s), PlayersScene(s),
                                  LevelsScene(s), GetReadyScene(s), GameOverScene(s), NewPlayerScene(s)};
    // A three by three grid of 640 x 480 scenes at a 650 x 490 pitch leaves 10-pixel gaps; the
    // last scene ends at (1940, 1460), the canvas's corner.
    Canvas out(640 * 3 + 20, 480 * 3 + 20);
    out.Clear(Hex(0x101014));
    for (size_t i = 0; i < scenes.size(); ++i)
        out.Draw(scenes[i], static_cast<int>(i % 3) * 650, static_cast<int>(i / 3) * 490);
    return out;
}

}  // namespace quelbrin::assets
