// The players screen and the new-player panel: the list of players from the settings, the row marker,
// deleting a player, adding one by typing a name, and choosing the marked player.
#include "shell/screens/players_screen.h"

#include <algorithm>

#include "audio_input/sound_effects.h"
#include "core/conventions.h"
#include "level_data/text_codepage.h"
#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "platform/system.h"
#include "presentation/player_text.h"
#include "presentation/sprite_builder.h"
#include "presentation/sprite_catalogue.h"
#include "shell/game_state.h"
#include "shell/player_names.h"
#include "shell/screens/menu_pictures.h"
#include "shell/screens/new_player_screen.h"

namespace quelbrin {

using namespace menu;

namespace {

// Caps the list at five rows: new player acts only while fewer are listed, and the stored player
// index is clamped to 1 to 5.
constexpr int kMaxPlayers = 5;
constexpr int kHighlightSheetSlot = 44;
constexpr float kDeleteBoxFrame = 136;  // 16 x 16 cells: the corner of the sheet's cell 9
constexpr size_t kNameTypingLimit = 10;  // a character is added only while the name is this long or shorter

// Read afresh from the store on each call, so a list taken after a save or delete already shows
// the change.
std::vector<SectionEntry> ListedPlayers() {
    std::vector<SectionEntry> players;
    g_objDataFile.GetSectionEntries(settings::kPlayers, players);
    return players;
}

// The name on a row (1 to 5), or nothing when the row holds no player.
const std::string* NameOnRow(const std::vector<SectionEntry>& players, int row) {
    // Row r maps to entry r - 1; row 0 (what OK reads when there is no panel sprite) and rows past
    // the count give null. With three players, row 4 is null.
    if (row < 1 || row > static_cast<int>(players.size())) return nullptr;
    // The pointer lives only as long as the caller's vector, which is why each caller keeps a
    // named copy. The entry's first field is the one delete passes as the setting's key.
    return &players[static_cast<size_t>(row - 1)][0];
}

// Only ASCII letters, digits and the space; Char drops any other code without a word.
bool IsNameCharacter(int ch) {
    return ch == ' ' || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// An empty string also counts as only blanks.
bool OnlyBlanks(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// ---- The players screen ---------------------------------------------------------------------------

void PlayersScreen::BuildRegions() {
    const Corner c = CornerOf(host_.Sprites().m_sprMenuPlayers, kMenuCornerX, kMenuCornerY);
    auto& r = regions_;
    // Index 0 is an empty place so that region numbers start at 1: rows 1 to 5, their delete boxes
    // 6 to 10, then 11 to 13.
    r.assign(1, Rect{});
    // Each pair is a top and bottom offset from the corner; row i's delete box is region i + 5.
    constexpr int32_t rows[5][2] = {{26, 39}, {60, 74}, {94, 109}, {128, 143}, {162, 177}};
    constexpr int32_t boxes[5][2] = {{27, 38}, {62, 72}, {96, 106}, {130, 140}, {164, 174}};
    for (const auto& row : rows) r.push_back(At(c, 35, row[0], 209, row[1]));
    for (const auto& box : boxes) r.push_back(At(c, 219, box[0], 229, box[1]));
    r.push_back(At(c, 36, 196, 88, 214));    // 11 new player
    r.push_back(At(c, 177, 196, 229, 214));  // 12 OK
    r.push_back(At(c, 107, 196, 159, 214));  // 13 back
}

const ScreenPattern* PlayersScreen::Pattern() const {
    static const ScreenPattern kPattern{{13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                        {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                                        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12}, 1, 5, 4, 5, Placement::Inset};
    return &kPattern;
}

const std::vector<int>& PlayersScreen::FocusOrder() const {
    // The delete boxes take no focus; the Delete key reaches them through ControlKey.
    static const std::vector<int> kOrder{1, 2, 3, 4, 5, 11, 13, 12};
    return kOrder;
}

cSprite* PlayersScreen::ZoomPicture() const { return host_.Sprites().m_sprMenuPlayers.get(); }
cSprite* PlayersScreen::ZoomOverlay() const { return host_.Sprites().m_sprOverlayPlayers.get(); }

void PlayersScreen::Enter() {
    host_.PlayEffect(kEffectSlide);
    ZoomPhase() = 1;
    LoadPlayerList();
    host_.MovePointerToRegionCentre(Players, 12);
}

void PlayersScreen::LoadPlayerList() {
    // A guest is added to an empty list so that there is always a first row; its key and value are
    // both the guest's name.
    if (ListedPlayers().empty())
        g_objDataFile.SaveSetting(settings::kPlayers, settings::kGuestPlayer, Variant::String(settings::kGuestPlayer));
    const double stored = Val(settings::Get(g_objDataFile, settings::kPlayerIndex));
    // The stored value is held within a million either way before rounding, so the cast stays in
    // range; then 0 gives row 1, 7 gives row 5 and 3.6 gives row 4. The row may hold no player
    // (row 5 with two players), and OK then asks for a player.
    const int row = static_cast<int>(std::clamp(NearestInt(std::clamp(stored, -1e6, 1e6)), 1, kMaxPlayers));
    MarkPlayerRow(row);
}

void PlayersScreen::MarkPlayerRow(int row) {
    // Without the panel sprite nothing is marked, and OK then reads row 0.
    if (host_.Sprites().m_sprPanel) {
        cSprite& m = *host_.Sprites().m_sprPanel;
        const Rect& r = Region(row);
        m.FrameCurrent = 2;
        m.LocationX = static_cast<float>(r.left);
        m.LocationY = static_cast<float>(r.top);
        m.Width = static_cast<float>(r.right - r.left);
        m.Height = static_cast<float>(r.bottom - r.top);
        // The marked row is kept on the panel sprite; OK reads it back from there.
        m.Region_MouseDown = row;
        m.Active = true;
        m.SetVertexes();
    }
}

bool PlayersScreen::Press(int region) {
    // Only the five rows are marked; any other region returns false.
    if (region < 1 || region > 5) return false;
    MarkPlayerRow(region);
    host_.PlayEffect(kEffectBeep);
    return true;
}

void PlayersScreen::Release(int region) {
    // A release over a row does nothing, since the press has already marked it.
    if (region >= 1 && region <= 5) return;
    if (region >= 6 && region <= 10) {
        if (!host_.ReleaseActs(region)) return;
        // Delete box 8 belongs to row 3.
        const int row = region - 5;
        const std::vector<SectionEntry> players = ListedPlayers();
        const std::string* listed = NameOnRow(players, row);
        if (!listed || listed->empty()) return;
        // Copied so the answer's callback still holds the name after the list is gone.
        const std::string name = *listed;
        // A long name is shortened as its row shows it, so the question keeps to the box's lines.
        const Rect& field = Region(row);
        const std::string shown = host_.FitToWidth(name, field.right - field.left - 4);
        host_.ShowMessageBox("Are you sure you want to delete " + shown + "?", kButtonsYesNo,
                             [this, name](int16_t answer) {
                                 if (answer != kMsgYes) return;
                                 g_objDataFile.DeleteSetting(settings::kPlayers, name);
                                 // A name that is one of the store's own sections never had a section of its own.
                                 if (!IsReservedSectionName(name)) g_objDataFile.DeleteSection(name);
                                 // The chosen player is gone: a player must be chosen again.
                                 if (FoldCase(name) == FoldCase(g_strPlayerSection)) g_strPlayerSection.clear();
                                 // The first load adds the guest if the last player was deleted,
                                 // so the count below is never 0. The index is then set to the
                                 // count, the last row (three left gives row 3), and the second
                                 // load marks it.
                                 LoadPlayerList();
                                 settings::Save(g_objDataFile, settings::kPlayerIndex,
                                                static_cast<double>(ListedPlayers().size()));
                                 LoadPlayerList();
                             });
        return;
    }
    switch (region) {
        case 11:  // new player
            // With five players listed the release does nothing.
            if (host_.ReleaseActs(11) && ListedPlayers().size() < kMaxPlayers) host_.SetGameState(NewPlayer);
            break;
        case 13:  // back
            if (host_.ReleaseActs(13)) host_.SetGameState(MainMenu);
            break;
        case 12: {  // OK
            if (!host_.ReleaseActs(12)) break;
            // The marked row comes from the panel sprite, or 0 when there is none, which leads to
            // the message below.
            const int row = host_.Sprites().m_sprPanel ? host_.Sprites().m_sprPanel->Region_MouseDown : 0;
            const std::vector<SectionEntry> players = ListedPlayers();
            const std::string* name = NameOnRow(players, row);
            if (!name || name->empty()) {
                host_.ShowMessageBox("Please Select a Player.", kButtonsOk, {});
                break;
            }
            g_strPlayerSection = *name;
            settings::Save(g_objDataFile, settings::kPlayerIndex, row);
            // Classic mode starts a recording and goes to GetReady; any other mode resumes the
            // saved game.
            if (g_intMode == kModeClassic) {
                host_.BeginGameRecording();
                host_.SetGameState(GetReady);
            } else {
                host_.ResumeSavedGame();
            }
            break;
        }
        default:
            break;
    }
}

bool PlayersScreen::ControlKey(int keyCode, int focus) {
    // Only Delete with the focus on a row is handled; anything else returns false.
    if (keyCode != kKeyDelete || focus < 1 || focus > 5) return false;
    const Rect& r = Region(focus + 5);
    // A click on the row's delete box is made at its centre (a box from 219 to 229 is struck at
    // 224), so it takes the same path through Release, question included.
    host_.PointAt(NearestInt(r.left + (r.right - r.left) / 2.0), NearestInt(r.top + (r.bottom - r.top) / 2.0));
    host_.DispatchMouseDown(kButtonLeft);
    host_.DispatchMouseUp(kButtonLeft);
    return true;
}

void PlayersScreen::Draw(bool open) {
    SpriteCatalogue& s = host_.Sprites();
    // Drawn in layers: the picture, then the highlight and the row marker only while open, then
    // the overlay, with the names on top.
    menu::Draw(s.m_sprMenuPlayers);
    if (open) {
        DrawIfActive(s.m_sprHighlight);
        DrawIfActive(s.m_sprPanel);
    }
    menu::Draw(s.m_sprOverlayPlayers);
    if (open) DrawPlayerNames();
}

void PlayersScreen::DrawPlayerNames() {
    std::vector<SectionEntry> players;
    // The store's count may exceed five; only five rows are drawn.
    const int16_t count = g_objDataFile.GetSectionEntries(settings::kPlayers, players);
    // The delete box: the highlight sheet's 16 x 16 corner cell that holds it.
    auto deleteBox = BuildSprite({kHighlightSheetSlot, 16, 256, 0.0625f, 0, 16, 16, 0, 0, kDeleteBoxFrame, true, false});
    for (int16_t i = 1; i <= count && i <= 5; ++i) {
        const Rect& row = Region(i);
        // Centred on the row: the glyphs' capitals stand from 3 to 12 of their 16-pixel cell.
        const float middle = static_cast<float>(row.top + row.bottom) / 2.0f;
        host_.DrawPlayerText(players[static_cast<size_t>(i - 1)][0], static_cast<float>(row.left + row.right) / 2.0f,
                             static_cast<float>(NearestInt(middle - 8.0f)), 2, 0x4040FF, row.right - row.left - 4);
        const Rect& box = Region(5 + i);
        // The 16-pixel cell is drawn 3 left of and 2 above the 10-pixel clickable box.
        DrawAt(*deleteBox, static_cast<float>(box.left - 3), static_cast<float>(box.top - 2));
    }
}

// ---- The new-player panel -------------------------------------------------------------------------

void NewPlayerScreen::BuildRegions() {
    const Corner c = CornerOf(host_.Sprites().m_sprMenuNewPlayer, kLowCornerX, kLowCornerY);
    auto& r = regions_;
    r.assign(1, Rect{});
    // Regions: 1 the name field, 2 OK, 3 Cancel, then the two small boxes 4 and 5.
    r.push_back(At(c, 42, 19, 218, 34));
    r.push_back(At(c, 117, 94, 169, 112));
    r.push_back(At(c, 188, 94, 239, 112));
    r.push_back(At(c, 14, 103, 24, 113));
    r.push_back(At(c, 64, 103, 74, 113));
}

// Regions 4 and 5 are small boxes with no action; the panel does not draw them, so neither hover nor
// press lights them (a glow over bare panel would beckon for nothing). Releases still test them.
const ScreenPattern* NewPlayerScreen::Pattern() const {
    static const ScreenPattern kPattern{{3, 2, 1}, {3, 2, 1}, {5, 4, 3, 2, 1}, 1, 1, 4, 5, Placement::Inset};
    return &kPattern;
}

const std::vector<int>& NewPlayerScreen::FocusOrder() const {
    static const std::vector<int> kOrder{1, 2, 3};
    return kOrder;
}

void NewPlayerScreen::Enter() {
    host_.PlayEffect(kEffectSlide);
    // Each visit starts with an empty name.
    name_.clear();
}

void NewPlayerScreen::Release(int region) {
    switch (region) {
        case 2: {  // OK
            if (!host_.ReleaseActs(2)) break;
            switch (CheckNewPlayerName(name_, ListedPlayers())) {
                case NameRefusal::Empty:
                    host_.ShowMessageBox("Please enter a name.", kButtonsOk, {});
                    break;
                case NameRefusal::Duplicate:
                    host_.ShowMessageBox("There is already a player with this name.", kButtonsOk,
                                         [this](int16_t) { name_.clear(); });
                    break;
                case NameRefusal::None:
                    // The typed name is the key as it stands; the stored value has its blanks
                    // trimmed.
                    g_objDataFile.SaveSetting(settings::kPlayers, name_, Variant::String(TrimBlanks(name_)));
                    static_cast<PlayersScreen&>(host_.ScreenOf(Players)).LoadPlayerList();
                    // The index becomes the count, the last row.
                    settings::Save(g_objDataFile, settings::kPlayerIndex, static_cast<double>(ListedPlayers().size()));
                    host_.SetGameState(Players);
                    break;
            }
            break;
        }
        case 3:  // Cancel
            if (!host_.ReleaseActs(3)) break;
            name_.clear();
            host_.SetGameState(Players);
            break;
        default:
            break;
    }
}

int NewPlayerScreen::PressFocus(int region) {
    // Regions other than the name field keep their own focus.
    if (region != 1) return region;
    // The name field: a player without a keyboard gets a numbered name; a typed name goes to OK.
    if (TrimBlanks(name_).empty()) {
        name_ = NextNumberedPlayerName(ListedPlayers());
        return 0;
    }
    return 2;
}

void NewPlayerScreen::Char(int charCode) {
    if (charCode == kKeyBackspace) {
        // Backspace leaves an empty or all-blank name as it is.
        if (!name_.empty() && !OnlyBlanks(name_)) name_.pop_back();
    } else if (name_.size() <= kNameTypingLimit && IsNameCharacter(charCode)) {
        name_.push_back(static_cast<char>(charCode));
    }
}

void NewPlayerScreen::Draw(bool) {
    SpriteCatalogue& s = host_.Sprites();
    menu::Draw(s.m_sprMenuNewPlayer);
    DrawIfActive(s.m_sprHighlight);
    menu::Draw(s.m_sprOverlayNewPlayer);
    DrawNameBox();
}

void NewPlayerScreen::DrawNameBox() {
    const Rect& field = Region(1);
    const float centreX = static_cast<float>(field.left + field.right) / 2.0f;
    if (host_.Sprites().m_sprPanel) {
        cSprite& box = *host_.Sprites().m_sprPanel;
        box.FrameCurrent = 2;
        // The box follows the name, its measured width plus 20, and is centred on the field with
        // the field's height.
        box.Width = static_cast<float>(host_.MeasureString(WithHollowBoxes(name_)) + 20);
        box.Height = static_cast<float>(field.bottom - field.top);
        DrawAt(box, centreX - box.Width / 2.0f, static_cast<float>(field.top));
    }
    host_.DrawPlayerText(name_, centreX, static_cast<float>(field.top + 2), 2, 0x4040FF, 0);
}

}  // namespace quelbrin
