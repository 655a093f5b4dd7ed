// The interface pictures: score digits and labels, progress bar, check marks, pointer, lock mark,
// slider knob, the get-ready and game-over pictures, the highlight sheet, the menu screens with
// their overlays and the message box. Menu layouts follow the screens' hit rectangles exactly.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assets/painters.h"
#include "tools/assets/sheet.h"
#include "tools/assets/style.h"
#include "tools/assets/text.h"

namespace quelbrin::assets {

using namespace palette;

// ---------------------------------------------------------------- score panel

Canvas PaintDigits() {
    Font font(kCondensedBold, 31.0f);
    return PaintFrames(4, 4, 32, 32, 10, [&](Canvas& c, int f) {
        TextStyle st;
        st.fill = Hex(0xFFFBE8);
        st.fillBottom = Hex(0xFFB23A);
        st.glow = WithAlpha(Hex(0xFF7A1A), 0.9f);
        st.glowRadius = 2.5f;
        st.outline = WithAlpha(Hex(0x1A0A02), 0.9f);
        st.outlineWidth = 1.0f;
        DrawText(c, font, std::string(1, static_cast<char>('0' + f)), 16, 16, Align::Center, st);
    });
}

Canvas PaintLabels() {
    Font font(kCondensedBold, 12.0f);
    const char* names[3] = {"SCORE", "LEVEL", "BOMBS"};
    return PaintFrames(2, 2, 64, 64, 3, [&](Canvas& c, int f) {
        TextStyle st;
        st.fill = Hex(0xE8F6FF);
        st.fillBottom = Hex(0x9FD8FF);
        st.glow = WithAlpha(kCyan, 0.75f);
        st.glowRadius = 2.5f;
        st.tracking = 1.0f;
        DrawText(c, font, names[f], 57, 11, Align::Right, st);  // clear of the level window at x 371
    });
}

Canvas PaintProgress() {
    // Stretched sideways to any length, so every column is the same.
    Canvas c(32, 16);
    for (int y = 0; y < 16; ++y) {
        float v = (static_cast<float>(y) + 0.5f) / 16.0f;
        float core = std::exp(-std::pow((v - 0.42f) * 3.6f, 2.0f));
        Color col = Mix(Hex(0x0E6A9A), Hex(0x38E8FF), Clamp01(core * 1.3f));
        col = Mix(col, kWhite, Clamp01((core - 0.75f) * 2.5f));
        for (int x = 0; x < 32; ++x) c.Plot(x, y, col, 1.0f);
    }
    return c;
}

Canvas PaintChecks() {
    // Frame 0 (left) an empty box, frame 1 (right) the same box ticked. Bottom half unused.
    Canvas c(32, 32);
    for (int f = 0; f < 2; ++f) {
        Canvas cell(16, 16);
        cell.Rect(1.0f, 1.0f, 14.0f, 13.0f, Hex(0x0A1030), 2.5f);
        cell.RectOutline(1.0f, 1.0f, 14.0f, 13.0f, 1.2f, Hex(0x9FE8FF), 2.5f);
        if (f == 1) {
            cell.Glow({8, 7}, 8, kLime, 0.55f, Blend::Over, 1.5f);
            cell.Line({3.6f, 7.0f}, {6.8f, 10.6f}, 2.4f, Hex(0xD8FFB8));
            cell.Line({6.8f, 10.6f}, {13.6f, 1.8f}, 2.4f, Hex(0xD8FFB8));
        }
        c.Draw(cell, f * 16, 0);
    }
    return c;
}

Canvas PaintPointer() {
    // An arrow whose tip is the pointer position, the picture's top-left corner.
    Canvas c(32, 32);
    std::vector<Vec2> arrow = {{1, 1}, {1, 20}, {6, 15.5f}, {10, 24.5f}, {13.5f, 23}, {9.5f, 14}, {16, 14}};
    std::vector<Vec2> shadow = arrow;
    for (Vec2& p : shadow) p = p + Vec2{1.5f, 1.5f};
    c.Polygon(shadow, WithAlpha(Hex(0x000000), 0.5f));
    c.Fill(0, 0, 20, 26, [&](Vec2 p) { return SdPolygon(p, arrow) - 0.8f; }, [](Vec2) { return Hex(0x0A2A4A); });
    c.Fill(0, 0, 20, 26, [&](Vec2 p) { return SdPolygon(p, arrow); },
           [](Vec2 p) { return Mix(kWhite, Hex(0xA8F0FF), Clamp01(p.y / 24.0f)); });
    return c;
}

Canvas PaintLockMark() {
    // A padlock, drawn over level groups the player cannot start from yet.
    // Half see-through, so the group's caption drawn over it stays readable.
    Canvas lock(32, 32);
    lock.Glow({16, 18}, 15, kRed, 0.35f, Blend::Over, 1.6f);
    lock.Ring({16, 12}, 6.0f, 3.0f, Hex(0xC8CCD8));
    lock.Rect(7, 13, 25, 28, Hex(0xB02A24), 3);
    lock.Rect(7, 13, 25, 17, WithAlpha(Hex(0xFF8A7A), 0.6f), 3);
    lock.RectOutline(7, 13, 25, 28, 1.0f, Hex(0xFFB0A0), 3);
    lock.Circle({16, 19.5f}, 2.2f, Hex(0x2A0606));
    lock.Line({16, 20}, {16, 25}, 1.8f, Hex(0x2A0606));
    Canvas c(32, 32);
    c.Draw(lock, 0, 0, 0.6f);
    return c;
}

Canvas PaintSliderKnob() {
    Canvas c(16, 16);
    Vec2 ctr{8, 8};
    c.Glow(ctr, 8, kCyan, 0.6f, Blend::Over, 1.5f);
    c.Fill(1, 1, 15, 15, [=](Vec2 p) { return SdCircle(p, ctr, 5.5f); },
           [=](Vec2 p) { return SphereShade(p, ctr, 5.5f, Hex(0xCFF6FF), 0.9f); });
    c.Ring(ctr, 5.5f, 1.0f, Hex(0x2A8AB0));
    return c;
}

// ---------------------------------------------------------------- get ready, game over

namespace {
TextStyle BigTitle(Color glow, Color bottom) {
    TextStyle st;
    st.fill = kWhite;
    st.fillBottom = bottom;
    st.outline = Hex(0x08103A);
    st.outlineWidth = 2.5f;
    st.glow = WithAlpha(glow, 0.9f);
    st.glowRadius = 8.0f;
    st.tracking = 1.0f;
    return st;
}
}  // namespace

Canvas PaintGetReady() {
    // Shown at (189, 71); the level caption sits in rows 174-195, so the words stay above it.
    Canvas c(256, 256);
    Font big(kSansBold, 46.0f);
    Font small(kSansBold, 12.0f);
    DrawText(c, big, "GET", 128, 78, Align::Center, BigTitle(kCyan, Hex(0x9FF2FF)));
    DrawText(c, big, "READY!", 128, 132, Align::Center, BigTitle(kCyan, Hex(0x9FF2FF)));
    TextStyle st;
    st.fill = Hex(0xFFE8A8);
    st.glow = WithAlpha(kAmber, 0.8f);
    st.glowRadius = 3.0f;
    st.tracking = 2.0f;
    DrawText(c, small, "CLICK OR PRESS ENTER", 128, 222, Align::Center, st);
    return c;
}

Canvas PaintGameOver() {
    // Shown at (189, 61) with the play-again box over rows 91 and below, so the words stay above.
    Canvas c(256, 256);
    Font big(kSansBold, 33.0f);
    Font small(kSansBold, 14.0f);
    DrawText(c, big, "GAME OVER", 128, 38, Align::Center, BigTitle(kMagenta, Hex(0xFFB4EC)));
    TextStyle st;
    st.fill = Hex(0xFFE8A8);
    st.glow = WithAlpha(kAmber, 0.8f);
    st.glowRadius = 3.0f;
    st.tracking = 1.0f;
    DrawText(c, small, "Play again?", 128, 76, Align::Center, st);
    return c;
}

// ---------------------------------------------------------------- highlights and panel

Canvas PaintHighlights() {
    // 2 x 8 cells of 128 x 32: 0/1 hover and pressed (main menu, options), 2 marker and name box,
    // 4/5 hover and pressed (other screens), 6 the level choice's chosen group (a gold frame, so it
    // never looks like the keys' focus), 8 the text panel, 9 the delete box.
    return PaintFrames(2, 8, 128, 32, 16, [](Canvas& c, int f) {
        auto glowBar = [&](Color col, float strength) {
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 128; ++x) {
                    float dx = std::fabs(static_cast<float>(x) + 0.5f - 64.0f) / 64.0f;
                    float dy = std::fabs(static_cast<float>(y) + 0.5f - 16.0f) / 16.0f;
                    float k = (1.0f - SmoothStep(0.55f, 1.0f, dx)) * (1.0f - SmoothStep(0.2f, 1.0f, dy));
                    float core = (1.0f - SmoothStep(0.3f, 0.95f, dx)) * std::exp(-dy * dy * 6.0f);
                    Color out = Mix(col, kWhite, 0.35f * core);
                    c.Plot(x, y, out, Clamp01(strength * (0.55f * k + 0.35f * core)));
                }
        };
        switch (f) {
        case 0:
        case 4: glowBar(kCyan, 1.0f); break;
        case 6: {
            // Drawn at 48 x 24, squeezed to three eighths across: the sides are painted wider than the
            // top and bottom so that the frame shows about two and a half pixels all round.
            const Color gold = Hex(0xFFD34A);
            c.Fill(0, 0, 128, 32, [](Vec2 p) { return SdBox(p, 8.0f, 3.5f, 120.0f, 28.5f, 3); },
                   [gold](Vec2) { return WithAlpha(gold, 0.14f); });
            c.Fill(0, 0, 128, 32,
                   [](Vec2 p) {
                       return std::max(SdBox(p, 0.5f, 0.5f, 127.5f, 31.5f, 6), -SdBox(p, 8.0f, 3.5f, 120.0f, 28.5f, 3));
                   },
                   [gold](Vec2 p) { return Mix(Hex(0xFFF2B0), gold, p.y / 32.0f); });
            break;
        }
        case 1:
        case 5:
        case 7: glowBar(kAmber, 1.15f); break;
        case 2:
        case 3:
            // A pale gold plate: dark blue text reads well on it.
            c.Fill(0, 0, 128, 32, [](Vec2 p) { return SdBox(p, 0.5f, 0.5f, 127.5f, 31.5f, 6); },
                   [](Vec2 p) { return WithAlpha(Mix(Hex(0xFFF4C8), Hex(0xF0D070), p.y / 32.0f), 0.92f); });
            c.RectOutline(0.5f, 0.5f, 127.5f, 31.5f, 2.0f, WithAlpha(Hex(0xFFFFFF), 0.9f), 6);
            break;
        case 9:
            // The delete box of a players row, in the cell's top-left 16 x 16 corner: drawn by the game
            // beside each row that holds a player, so empty rows show none.
            Slot(c, 3, 2.5f, 13, 13.5f, 2, Hex(0x3A0A14));
            c.RectOutline(3, 2.5f, 13, 13.5f, 1.0f, WithAlpha(Hex(0xFF8A8A), 0.9f), 2);
            c.Line({5.7f, 5.7f}, {10.3f, 10.3f}, 1.4f, Hex(0xFFD0D0));
            c.Line({5.7f, 10.3f}, {10.3f, 5.7f}, 1.4f, Hex(0xFFD0D0));
            break;
        case 8:
            // The text panel: dark glass, stretched up to the whole playfield.
            c.Fill(0, 0, 128, 32, [](Vec2 p) { return SdBox(p, 0, 0, 128, 32, 3); },
                   [](Vec2 p) { return WithAlpha(Mix(Hex(0x141E50), Hex(0x080C28), p.y / 32.0f), 0.86f); });
            break;
        default: break;
        }
    });
}

// ---------------------------------------------------------------- menus

namespace {

struct Box {
    float x0, y0, x1, y1;  // as the hit rectangles: left, top, right, bottom
};

enum class Kind { Button, Check, Track, Row, Delete, Group, Field };

struct Element {
    Kind kind;
    Box box;
    std::string caption;
    std::string caption2;  // a second line (level groups)
};

struct Label {
    std::string text;
    float x, y;
    Align align;
    bool heading;
};

struct Layout {
    Box panel;
    std::string title;
    float titleY;
    std::vector<Element> elements;
    std::vector<Label> labels;
};

Layout MenuLayout(int screen) {
    Layout L;
    switch (screen) {
    case kMenuStartup: {
        L.panel = {6, 3, 250, 224};
        L.title = "QUELBRIN";
        L.titleY = 13.5f;
        const char* captions[6] = {"PLAY", "OPTIONS", "DEMO", "INSTRUCTIONS", "HIGH SCORES", "EXIT"};
        const float tops[6] = {25, 59, 93, 127, 161, 195};
        for (int i = 0; i < 6; ++i) L.elements.push_back({Kind::Button, {44, tops[i], 217, tops[i] + 14}, captions[i], ""});
        break;
    }
    case kMenuOptions:
        L.panel = {6, 3, 250, 220};
        L.title = "OPTIONS";
        L.titleY = 13.5f;
        L.labels = {{"GAME MODE", 128, 33, Align::Center, true},
                    {"CONQUEST", 101, 51, Align::Right, false},
                    {"SURVIVAL", 202, 51, Align::Right, false},
                    {"VOLUME", 128, 83, Align::Center, true},
                    {"MUSIC", 142, 102, Align::Right, false},
                    {"EFFECTS", 142, 120, Align::Right, false},
                    {"FULL SCREEN", 140, 143.5f, Align::Right, false}};
        L.elements = {{Kind::Check, {105, 44, 121, 57}, "", ""},
                      {Kind::Check, {206, 44, 221, 57}, "", ""},
                      {Kind::Track, {149, 99, 220, 104}, "", ""},
                      {Kind::Track, {149, 117, 220, 122}, "", ""},
                      {Kind::Check, {146, 136, 161, 150}, "", ""},
                      {Kind::Button, {44, 162, 219, 176}, "MAIN MENU", ""},
                      {Kind::Button, {44, 190, 219, 206}, "PLAY", ""}};
        break;
    case kMenuPlayers: {
        L.panel = {6, 3, 250, 224};
        L.title = "PLAYERS";
        L.titleY = 13.5f;
        const float rowTop[5] = {26, 60, 94, 128, 162}, rowBottom[5] = {39, 74, 109, 143, 177};
        for (int i = 0; i < 5; ++i) {
            L.elements.push_back({Kind::Row, {35, rowTop[i], 209, rowBottom[i]}, "", ""});
            L.labels.push_back({std::to_string(i + 1), 25, (rowTop[i] + rowBottom[i]) / 2, Align::Center, false});
        }
        L.elements.push_back({Kind::Button, {36, 196, 88, 214}, "NEW", ""});
        L.elements.push_back({Kind::Button, {107, 196, 159, 214}, "BACK", ""});
        L.elements.push_back({Kind::Button, {177, 196, 229, 214}, "OK", ""});
        break;
    }
    case kMenuNewPlayer:
        L.panel = {5, 2, 251, 121};
        L.title = "NEW PLAYER";
        L.titleY = 10.0f;
        L.labels = {{"Type a name of up to 11 letters,", 128, 50, Align::Center, false},
                    {"digits or spaces, then press OK.", 128, 66, Align::Center, false}};
        L.elements = {{Kind::Field, {42, 19, 218, 34}, "", ""},
                      {Kind::Button, {117, 94, 169, 112}, "OK", ""},
                      {Kind::Button, {188, 94, 239, 112}, "CANCEL", ""}};
        // The two small boxes at (14, 103) and (64, 103) have no action: nothing is drawn for them.
        break;
    default: {  // level choice
        L.panel = {6, 3, 250, 222};
        L.title = "START LEVEL";
        L.titleY = 13.5f;
        const float lefts[3] = {30, 103, 178}, tops[3] = {25, 77, 129};
        for (int g = 0; g < 10; ++g) {
            float x = g < 9 ? lefts[g % 3] : 30, y = g < 9 ? tops[g / 3] : 180;
            std::string range = std::to_string(g * 5 + 1) + "-" + std::to_string(g * 5 + 5);
            L.elements.push_back({Kind::Group, {x, y, x + 50, y + 30}, range, "LEVELS"});
        }
        L.elements.push_back({Kind::Button, {176, 186, 227, 204}, "START", ""});
        L.elements.push_back({Kind::Button, {104, 186, 155, 204}, "BACK", ""});
        break;
    }
    }
    return L;
}

void PaintPicture(Canvas& c, const Layout& L) {
    PanelBody(c, L.panel.x0, L.panel.y0, L.panel.x1, L.panel.y1, 12);
    for (const Element& e : L.elements) {
        const Box& b = e.box;
        switch (e.kind) {
        case Kind::Button: Slot(c, b.x0, b.y0, b.x1, b.y1, 4, Hex(0x070B26)); break;
        case Kind::Check: Slot(c, b.x0, b.y0, b.x1, b.y1, 2, Hex(0x050820)); break;
        case Kind::Track: Slot(c, b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1, 2.5f, Hex(0x02041A)); break;
        case Kind::Row:
            c.Fill(b.x0, b.y0, b.x1, b.y1, [=](Vec2 p) { return SdBox(p, b.x0, b.y0, b.x1, b.y1, 3); },
                   [=](Vec2 p) { return WithAlpha(Mix(Hex(0xE4ECFF), Hex(0xB4C4EC), (p.y - b.y0) / (b.y1 - b.y0)), 0.95f); });
            break;
        case Kind::Delete: Slot(c, b.x0, b.y0, b.x1, b.y1, 2, Hex(0x3A0A14)); break;
        case Kind::Group: Slot(c, b.x0, b.y0, b.x1, b.y1, 5, Hex(0x081034)); break;
        case Kind::Field: Slot(c, b.x0, b.y0, b.x1, b.y1, 4, Hex(0x040620)); break;
        }
    }
}

void PaintOverlay(Canvas& c, const Layout& L) {
    PanelRim(c, L.panel.x0, L.panel.y0, L.panel.x1, L.panel.y1, 12, kCyan);
    Font title(kSansBold, 12.5f);
    Font caption(kSansBold, 10.0f);
    Font small(kCondensedBold, 9.0f);
    TextStyle ts;
    ts.fill = kWhite;
    ts.fillBottom = Hex(0x9FF2FF);
    ts.glow = WithAlpha(kCyan, 0.9f);
    ts.glowRadius = 3.0f;
    ts.tracking = 2.0f;
    DrawText(c, title, L.title, 128, L.titleY, Align::Center, ts);
    for (const Label& l : L.labels) {
        if (l.heading) {
            TextStyle hs;
            hs.fill = Hex(0xFFD88A);
            hs.glow = WithAlpha(kAmber, 0.6f);
            hs.glowRadius = 2.0f;
            hs.tracking = 1.5f;
            DrawText(c, small, l.text, l.x, l.y, l.align, hs);
        } else {
            Caption(c, l.text.size() > 12 ? small : caption, l.text, l.x, l.y, l.align, Hex(0x4A8AFF), Hex(0xE4ECFF));
        }
    }
    for (const Element& e : L.elements) {
        const Box& b = e.box;
        float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        switch (e.kind) {
        case Kind::Button:
            c.RectOutline(b.x0, b.y0, b.x1, b.y1, 1.0f, WithAlpha(Hex(0x7FE6FF), 0.8f), 4);
            Caption(c, caption, e.caption, cx, cy, Align::Center, kCyan);
            break;
        case Kind::Track:
        case Kind::Check:
            c.RectOutline(b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1, 1.0f, WithAlpha(Hex(0x7FE6FF), 0.6f), 2.5f);
            break;
        case Kind::Row: c.RectOutline(b.x0, b.y0, b.x1, b.y1, 1.0f, WithAlpha(Hex(0xFFFFFF), 0.85f), 3); break;
        case Kind::Delete:
            c.RectOutline(b.x0, b.y0, b.x1, b.y1, 1.0f, WithAlpha(Hex(0xFF8A8A), 0.9f), 2);
            c.Line({cx - 2.3f, cy - 2.3f}, {cx + 2.3f, cy + 2.3f}, 1.4f, Hex(0xFFD0D0));
            c.Line({cx - 2.3f, cy + 2.3f}, {cx + 2.3f, cy - 2.3f}, 1.4f, Hex(0xFFD0D0));
            break;
        case Kind::Group: {
            c.RectOutline(b.x0, b.y0, b.x1, b.y1, 1.0f, WithAlpha(Hex(0x7FE6FF), 0.8f), 5);
            TextStyle st;
            st.fill = Hex(0x9FC8FF);
            st.tracking = 1.0f;
            DrawText(c, small, e.caption2, cx, b.y0 + 8.5f, Align::Center, st);
            Caption(c, caption, e.caption, cx, b.y0 + 20.0f, Align::Center, kCyan);
            break;
        }
        case Kind::Field: c.RectOutline(b.x0, b.y0, b.x1, b.y1, 1.0f, WithAlpha(Hex(0x7FE6FF), 0.8f), 4); break;
        }
    }
}

}  // namespace

Canvas PaintMenu(int screen, bool overlay) {
    Canvas c(256, 256);
    Layout L = MenuLayout(screen);
    if (overlay) PaintOverlay(c, L);
    else PaintPicture(c, L);
    return c;
}

Canvas PaintMessageBox() {
    // Shown at (189, 152): the text area is (14, 11)-(240, 87), the buttons sit in rows 89-112.
    Canvas c(256, 256);
    PanelBody(c, 3, 3, 253, 119, 12, 0.97f);
    c.Fill(14, 11, 240, 87, [](Vec2 p) { return SdBox(p, 14, 11, 240, 87, 6); },
           [](Vec2 p) { return Mix(Hex(0xE8F0FF), Hex(0xB8C8EE), (p.y - 11) / 76.0f); });
    c.RectOutline(14, 11, 240, 87, 1.0f, WithAlpha(kWhite, 0.9f), 6);
    PanelRim(c, 3, 3, 253, 119, 12, kCyan);
    return c;
}

Canvas PaintMessageBoxPieces() {
    // Frame 0 the button face, 1-4 the labels OK, Yes, No, Cancel, all in the top-left 55 x 23 of
    // their 64 x 64 cells (the button rectangles of the box).
    Font font(kSansBold, 10.5f);
    const char* labels[5] = {"", "OK", "YES", "NO", "CANCEL"};
    return PaintFrames(4, 4, 64, 64, 5, [&](Canvas& c, int f) {
        const float w = 55, h = 23;
        if (f == 0) {
            c.Fill(0, 0, w, h, [=](Vec2 p) { return SdBox(p, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 5); },
                   [=](Vec2 p) { return Mix(Hex(0x3A4C90), Hex(0x121A48), p.y / h); });
            c.RectOutline(0.5f, 0.5f, w - 0.5f, h - 0.5f, 1.0f, Hex(0x9FE8FF), 5);
            c.Line({5, 2.5f}, {w - 5, 2.5f}, 1.0f, WithAlpha(kWhite, 0.35f));
        } else {
            Caption(c, font, labels[f], w / 2 + 2, h / 2, Align::Center, kCyan);
        }
    });
}

}  // namespace quelbrin::assets
