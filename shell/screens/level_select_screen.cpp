// The level choice: its regions, the group marker, the locks and starting at the marked group.
#include "shell/screens/level_select_screen.h"

#include "audio_input/sound_effects.h"
#include "core/conventions.h"
#include "gameplay/modern_play.h"
#include "gameplay/play_session.h"
#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "presentation/sprite_catalogue.h"
#include "shell/game_state.h"
#include "shell/screens/menu_pictures.h"

namespace quelbrin {

using namespace menu;

// Each region is placed from the levels picture's corner, which is the sprite's location or the
// standard menu corner when the sprite is missing.
void LevelSelectScreen::BuildRegions() {
    const Corner c = CornerOf(host_.Sprites().m_sprMenuLevels, kMenuCornerX, kMenuCornerY);
    auto& r = regions_;
    // Index 0 stays an empty rectangle, so group n is region n and Start and back are 11 and 12.
    r.assign(1, Rect{});
    constexpr int32_t lefts[3] = {30, 103, 178}, rights[3] = {80, 153, 228};
    // Groups 1 to 9 fill a three-by-three grid row by row. For example, group 5 is the second
    // row's middle column: 103..153 across and 77..107 down from the corner.
    for (int32_t top : {25, 77, 129})
        for (int col = 0; col < 3; ++col) r.push_back(At(c, lefts[col], top, rights[col], top + 30));
    r.push_back(At(c, 30, 180, 80, 210));    // 10
    r.push_back(At(c, 176, 186, 227, 204));  // 11 Start
    r.push_back(At(c, 104, 186, 155, 204));  // 12 back
}

const ScreenPattern* LevelSelectScreen::Pattern() const {
    static const ScreenPattern kPattern{{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                        {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                        {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1, 10, 4, 5, Placement::Inset};
    return &kPattern;
}

const std::vector<int>& LevelSelectScreen::FocusOrder() const {
    // Keys step through groups 1 to 10, then back (12) before Start (11).
    static const std::vector<int> kOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 11};
    return kOrder;
}

cSprite* LevelSelectScreen::ZoomPicture() const { return host_.Sprites().m_sprMenuLevels.get(); }
cSprite* LevelSelectScreen::ZoomOverlay() const { return host_.Sprites().m_sprOverlayLevels.get(); }

int16_t LevelSelectScreen::ReadMaxLevelGroup() {
    const double group = Val(settings::Get(g_objDataFile, settings::kLevelGroup, g_strPlayerSection));
    return static_cast<int16_t>(NearestInt(group < 1 ? 1 : group));
}

void LevelSelectScreen::Enter() {
    host_.PlayEffect(kEffectSlide);
    ZoomPhase() = 1;
    // The group must be read before PlaceLevelMarker, which marks it.
    maxLevelGroup_ = ReadMaxLevelGroup();
    PlaceLevelMarker();
    host_.MovePointerToRegionCentre(LevelSelect, 11);
}

void LevelSelectScreen::PlaceLevelMarker() {
    // A group outside 1..10 marks group 1 instead.
    MarkLevelGroup(maxLevelGroup_ >= 1 && maxLevelGroup_ <= 10 ? maxLevelGroup_ : 1);
}

void LevelSelectScreen::MarkLevelGroup(int group) {
    // With no panel sprite nothing is marked, and Start then finds group 0 and asks for a choice.
    if (host_.Sprites().m_sprPanel) {
        cSprite& m = *host_.Sprites().m_sprPanel;
        const Rect& r = Region(group);
        // A gold frame of its own: the keys' focus and the pointer's highlight are the cyan glow.
        m.FrameCurrent = 6;
        m.Width = 48;
        m.Height = 24;
        // This centres the 48 x 24 frame on the region. For example, left 219 and right 269 give x
        // = 219 + 25 - 24 = 220.
        m.LocationX = static_cast<float>(r.left) + static_cast<float>(r.right - r.left) / 2 - 24;
        m.LocationY = static_cast<float>(r.top) + static_cast<float>(r.bottom - r.top) / 2 - 12;
        // The sprite keeps the chosen group, and Start reads it back from here.
        m.Region_MouseDown = group;
        m.Active = true;
        m.SetVertexes();
    }
}

bool LevelSelectScreen::Press(int region) {
    // A press on any group marks it, even a locked one; the lock is checked only on Start.
    if (region < 1 || region > 10) return false;
    MarkLevelGroup(region);
    host_.PlayEffect(kEffectBeep);
    return true;
}

void LevelSelectScreen::Release(int region) {
    switch (region) {
        case 11: {  // Start
            if (!host_.ReleaseActs(11)) break;
            const cSprite* panel = host_.Sprites().m_sprPanel.get();
            // A missing or inactive panel counts as group 0 and gets the "select" message.
            const int group = panel && panel->Active ? panel->Region_MouseDown : 0;
            if (group < 1 || group > 10) {
                host_.ShowMessageBox("Please Select a starting level.", kButtonsOk, {});
                break;
            }
            // The stored value is read again here rather than taken from maxLevelGroup_.
            if (group > ReadMaxLevelGroup()) {
                host_.ShowMessageBox("You have not progressed far enough in the game to start at this level.",
                                     kButtonsOk, {});
                break;
            }
            PlaySession& session = host_.Session();
            // Level must be set first, because the next two lines derive StartLevel and LevelGroup
            // from session.Level().
            session.Progress().Level = FirstLevelOfGroup(static_cast<int16_t>(group));
            session.Progress().StartLevel = session.Level();
            session.Progress().LevelGroup = GroupOfLevel(session.Level());
            session.Progress().StartScore = 0;
            // The recording begins before InitLevel and the switch to GetReady.
            host_.BeginGameRecording();
            host_.InitLevel();
            host_.SetGameState(GetReady);
            break;
        }
        case 12:  // back
            if (host_.ReleaseActs(12)) host_.SetGameState(Players);
            break;
        default:
            // A release over a group or over no button only clears the highlight.
            host_.ResetHighlight();
            break;
    }
}

void LevelSelectScreen::Draw(bool open) {
    SpriteCatalogue& s = host_.Sprites();
    menu::Draw(s.m_sprMenuLevels);
    // The highlight, marker and locks appear only while the screen is open; the overlay is drawn
    // last, over everything.
    if (open) {
        DrawIfActive(s.m_sprHighlight);
        DrawIfActive(s.m_sprPanel);
        DrawLockMarks();
    }
    menu::Draw(s.m_sprOverlayLevels);
}

void LevelSelectScreen::DrawLockMarks() {
    // There is nothing to lock once group 10 is allowed, or when there is no lock sprite.
    if (!host_.Sprites().m_sprLockMark || maxLevelGroup_ >= 10) return;
    cSprite& lock = *host_.Sprites().m_sprLockMark;
    // Beside the group's button, in the gap to its right, so its label stays readable.
    constexpr float kLockSize = 20;
    lock.Width = kLockSize;
    lock.Height = kLockSize;
    for (int group = maxLevelGroup_ + 1; group <= 10; ++group) {
        const Rect& r = Region(group);
        // Each lock sits 1 pixel right of its button and is vertically centred. For example, a
        // region spanning 113..143 gives y = 128 - 10 = 118.
        DrawAt(lock, static_cast<float>(r.right + 1), static_cast<float>(r.top + r.bottom) / 2.0f - kLockSize / 2.0f);
    }
}

}  // namespace quelbrin
