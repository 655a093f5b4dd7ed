/*
 * Lays every picture out on one 1400-pixel-wide preview sheet. A first pass assigns shelf
 * positions and scales; a second paints each picture over a checkerboard, overlays its frame grid
 * in translucent red and writes a label with file name, size and grid. entries and pictures are
 * read in step by index, so entries needs at least as many items as pictures.
 */
#include "tools/assets/contact_sheet.h"

#include <algorithm>

#include "tools/assets/style.h"
#include "tools/assets/text.h"

namespace quelbrin::assets {

Canvas ContactSheet(const std::vector<PictureEntry>& entries, const std::vector<Canvas>& pictures) {
    // Shelf layout: small pictures are shown twice as large so their detail can be judged.
    const int width = 1400, margin = 12, labelH = 16;
    struct Place { int x, y, scale; };
    std::vector<Place> places;
    int x = margin, y = margin, shelf = 0;
    for (const Canvas& p : pictures) {
        // Pictures up to 128x128 are doubled; each slot is at least 190 wide and 16 taller than
        // the picture, for the label.
        int scale = (p.W() <= 128 && p.H() <= 128) ? 2 : 1;
        int w = std::max(p.W() * scale, 190), h = p.H() * scale + labelH;
        // A slot that would cross the right margin starts a new shelf below the tallest slot of
        // the current one.
        if (x + w + margin > width) x = margin, y += shelf + margin, shelf = 0;
        places.push_back({x, y, scale});
        x += w + margin;
        shelf = std::max(shelf, h);
    }
    Canvas sheet(width, y + shelf + margin);
    sheet.Clear(Hex(0x202028));
    Font font(kSansBold, 10.0f);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Canvas& p = pictures[i];
        const Place& pl = places[i];
        int ox = pl.x, oy = pl.y + labelH, s = pl.scale;
        // A checkerboard shows what is transparent.
        for (int yy = 0; yy < p.H() * s; ++yy)
            for (int xx = 0; xx < p.W() * s; ++xx) {
                bool dark = ((xx / 8) + (yy / 8)) % 2 == 0;
                sheet.Plot(ox + xx, oy + yy, dark ? Hex(0x3A3A46) : Hex(0x4A4A58), 1.0f);
                // Integer division repeats each source pixel s times, a nearest-neighbour
                // enlargement, and Get's straight colour is composited over the checker.
                Color c = p.Get(xx / s, yy / s);
                if (c.a > 0) sheet.Plot(ox + xx, oy + yy, c, 1.0f);
            }
        int cols = entries[i].columns, rows = entries[i].rows;
        float cw = static_cast<float>(p.W() * s) / static_cast<float>(cols);
        float ch = static_cast<float>(p.H() * s) / static_cast<float>(rows);
        for (int c = 0; c <= cols; ++c)
            for (int yy = 0; yy < p.H() * s; ++yy)
                sheet.Plot(ox + std::min(p.W() * s - 1, static_cast<int>(c * cw)), oy + yy, Hex(0xFF3060), 0.6f);
        for (int r = 0; r <= rows; ++r)
            for (int xx = 0; xx < p.W() * s; ++xx)
                sheet.Plot(ox + xx, oy + std::min(p.H() * s - 1, static_cast<int>(r * ch)), Hex(0xFF3060), 0.6f);
        TextStyle st;
        st.fill = Hex(0xE0E0F0);
        std::string label = entries[i].file + "  " + std::to_string(p.W()) + "x" + std::to_string(p.H()) + "  " +
                            std::to_string(cols) + "x" + std::to_string(rows);
        DrawText(sheet, font, label, static_cast<float>(ox), static_cast<float>(pl.y + 7), Align::Left, st);
    }
    return sheet;
}

}  // namespace quelbrin::assets
