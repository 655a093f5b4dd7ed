// The hit regions: every screen's numbered button rectangles, and the tests against them.
#include "core/conventions.h"
#include "shell/frm_main.h"

namespace quelbrin {

namespace {

// The menu pictures' standard corners (256 x 256 pictures centred on the playfield; the new-player
// picture and the message box sit lower).
constexpr float kMenuCornerX = 189, kMenuCornerY = 88;
constexpr float kLowCornerX = 189, kLowCornerY = 152;

struct Corner {
    int32_t x, y;
};

Corner CornerOf(const std::unique_ptr<cSprite>& picture, float defaultX, float defaultY) {
    if (!picture) return {NearestInt(defaultX), NearestInt(defaultY)};
    return {NearestInt(picture->LocationX), NearestInt(picture->LocationY)};
}

Rect At(Corner c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Rect{c.x + left, c.y + top, c.x + right, c.y + bottom};
}

Rect BoundsOf(const cSprite& s) {
    return Rect{NearestInt(s.LocationX), NearestInt(s.LocationY), NearestInt(s.LocationX + s.Width),
                NearestInt(s.LocationY + s.Height)};
}

bool Inside(const Rect& r, int32_t x, int32_t y) { return r.left <= x && x < r.right && r.top <= y && y < r.bottom; }

}  // namespace

void frmMain::CreateHitRegions() {
    // Main menu: six buttons in a column.
    {
        const Corner c = CornerOf(m_objSprites.m_sprMenuStartup, kMenuCornerX, kMenuCornerY);
        auto& r = m_aRegions[MainMenu];
        r.assign(1, Rect{});
        for (int32_t top : {25, 59, 93, 127, 161, 195}) r.push_back(At(c, 44, top, 217, top + 14));
    }
    // Options: buttons, check boxes, volume tracks, and the two knobs.
    {
        const Corner c = CornerOf(m_objSprites.m_sprMenuOptions, kMenuCornerX, kMenuCornerY);
        auto& r = m_aRegions[Options];
        r.assign(1, Rect{});
        r.push_back(At(c, 44, 162, 219, 176));   // 1 main menu
        r.push_back(At(c, 206, 44, 221, 57));    // 2 Classic
        r.push_back(At(c, 105, 44, 121, 57));    // 3 Modern
        r.push_back(At(c, 149, 99, 220, 104));   // 4 music volume track
        r.push_back(At(c, 149, 117, 220, 122));  // 5 effects volume track
        r.push_back(At(c, 146, 136, 161, 150));  // 6 Windowed
        r.push_back(At(c, 44, 190, 219, 206));   // 7 play
        r.resize(10);
        SetKnobRegions();
    }
    // Players: five rows, their delete boxes, and the three buttons.
    {
        const Corner c = CornerOf(m_objSprites.m_sprMenuPlayers, kMenuCornerX, kMenuCornerY);
        auto& r = m_aRegions[Players];
        r.assign(1, Rect{});
        constexpr int32_t rows[5][2] = {{26, 39}, {60, 74}, {94, 109}, {128, 143}, {162, 177}};
        constexpr int32_t boxes[5][2] = {{27, 38}, {62, 72}, {96, 106}, {130, 140}, {164, 174}};
        for (const auto& row : rows) r.push_back(At(c, 35, row[0], 209, row[1]));
        for (const auto& box : boxes) r.push_back(At(c, 219, box[0], 229, box[1]));
        r.push_back(At(c, 36, 196, 88, 214));    // 11 new player
        r.push_back(At(c, 177, 196, 229, 214));  // 12 OK
        r.push_back(At(c, 107, 196, 159, 214));  // 13 back
    }
    // New player: the name field, OK, Cancel and two small boxes.
    {
        const Corner c = CornerOf(m_objSprites.m_sprMenuNewPlayer, kLowCornerX, kLowCornerY);
        auto& r = m_aRegions[NewPlayer];
        r.assign(1, Rect{});
        r.push_back(At(c, 42, 19, 218, 34));
        r.push_back(At(c, 117, 94, 169, 112));
        r.push_back(At(c, 188, 94, 239, 112));
        r.push_back(At(c, 14, 103, 24, 113));
        r.push_back(At(c, 64, 103, 74, 113));
    }
    // Level choice: ten groups in a grid of three columns, then Start and back.
    {
        const Corner c = CornerOf(m_objSprites.m_sprMenuLevels, kMenuCornerX, kMenuCornerY);
        auto& r = m_aRegions[LevelSelect];
        r.assign(1, Rect{});
        constexpr int32_t lefts[3] = {30, 103, 178}, rights[3] = {80, 153, 228};
        for (int32_t top : {25, 77, 129})
            for (int col = 0; col < 3; ++col) r.push_back(At(c, lefts[col], top, rights[col], top + 30));
        r.push_back(At(c, 30, 180, 80, 210));    // 10
        r.push_back(At(c, 176, 186, 227, 204));  // 11 Start
        r.push_back(At(c, 104, 186, 155, 204));  // 12 back
    }
    // Message box: the buttons of the three button sets and the text area.
    {
        const Corner c = CornerOf(m_objSprites.m_sprMessageBox, kLowCornerX, kLowCornerY);
        auto& r = m_aRegions[kRegionsMessageBox];
        r.assign(1, Rect{});
        r.push_back(At(c, 99, 89, 154, 112));   // 1 OK
        r.push_back(At(c, 67, 89, 123, 112));   // 2 Yes
        r.push_back(At(c, 140, 89, 194, 112));  // 3 No
        r.push_back(At(c, 14, 11, 240, 87));    // 4 text area
        r.push_back(At(c, 17, 89, 72, 112));    // 5 Yes
        r.push_back(At(c, 97, 89, 152, 112));   // 6 No
        r.push_back(At(c, 177, 89, 232, 112));  // 7 Cancel
    }
    // Instructions: the "Credits >" button, where the resting text draws it.
    {
        auto& r = m_aRegions[Instructions];
        r.assign(1, Rect{});
        r.push_back(Rect{525, 377, 594, 393});
    }
}

void frmMain::SetKnobRegions() {
    auto& r = m_aRegions[Options];
    if (r.size() < 10) r.resize(10);
    for (int knob = 1; knob <= 2; ++knob) {
        const auto& sprite = m_objSprites.m_asprSliderKnobs[static_cast<size_t>(knob)];
        r[static_cast<size_t>(7 + knob)] = sprite ? BoundsOf(*sprite) : Rect{};
    }
}

int frmMain::FindRegion(int screen, const std::vector<int>& order, int x, int y) const {
    const auto& regions = m_aRegions[static_cast<size_t>(screen)];
    for (int number : order) {
        if (number < 1 || static_cast<size_t>(number) >= regions.size()) continue;
        if (Inside(regions[static_cast<size_t>(number)], x, y)) return number;
    }
    return 0;
}

}  // namespace quelbrin
