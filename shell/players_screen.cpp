// The players screen: the list of players from the settings, the row marker, deleting a player,
// adding one, and choosing the marked player.
#include <algorithm>

#include "level_data/text_codepage.h"
#include "level_data/variant.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "core/conventions.h"
#include "shell/frm_main.h"
#include "shell/player_names.h"

namespace quelbrin {

namespace {

// The screen has five rows: the stored row index is clamped to 1..5, and New Player is refused
// once five players are listed.
constexpr int kMaxPlayers = 5;

// Read afresh from the store on each call, so the list reflects any save or delete made just
// before.
std::vector<SectionEntry> ListedPlayers() {
    std::vector<SectionEntry> players;
    g_objDataFile.GetSectionEntries(settings::kPlayers, players);
    return players;
}

// The name on a row (1 to 5), or nothing when the row holds no player.
const std::string* NameOnRow(const std::vector<SectionEntry>& players, int row) {
    // Row 0, which the OK button gets when no panel exists, and any row past the list give
    // nullptr.
    if (row < 1 || row > static_cast<int>(players.size())) return nullptr;
    return &players[static_cast<size_t>(row - 1)][0];
}

}  // namespace

void frmMain::LoadPlayerList() {
    // An empty list gets the guest player, so the screen always has a row to mark.
    if (ListedPlayers().empty())
        g_objDataFile.SaveSetting(settings::kPlayers, settings::kGuestPlayer, Variant::String(settings::kGuestPlayer));
    const double stored = Val(settings::Get(g_objDataFile, settings::kPlayerIndex));
    // The inner clamp keeps the rounded value in int range before the outer clamp; a stored 7
    // marks row 5, and -3 marks row 1.
    const int row = static_cast<int>(std::clamp(NearestInt(std::clamp(stored, -1e6, 1e6)), 1, kMaxPlayers));
    MarkPlayerRow(row);
}

void frmMain::OnReleasePlayers(int region) {
    // Releasing on the rows themselves does nothing here.
    if (region >= 1 && region <= 5) return;
    if (region >= 6 && region <= 10) {
        if (!ReleaseActs(region)) return;
        // The delete buttons are regions 6 to 10: region 6 is row 1 and region 10 is row 5.
        const int row = region - 5;
        const std::vector<SectionEntry> players = ListedPlayers();
        const std::string* listed = NameOnRow(players, row);
        if (!listed || listed->empty()) return;
        // Copied because `players` dies when this returns; the continuation captures the name by
        // value and runs only once the box is answered.
        const std::string name = *listed;
        // A long name is shortened as its row shows it, so the question keeps to the box's lines.
        const Rect& field = RegionRect(Players, row);
        const std::string shown = FitToWidth(name, field.right - field.left - 4);
        ShowMessageBox("Are you sure you want to delete " + shown + "?", kButtonsYesNo, [this, name](int16_t answer) {
            if (answer != kMsgYes) return;
            // The name is the key in "Players".
            g_objDataFile.DeleteSetting(settings::kPlayers, name);
            // A name that is one of the store's own sections never had a section of its own.
            if (!IsReservedSectionName(name)) g_objDataFile.DeleteSection(name);
            // The chosen player is gone: a player must be chosen again.
            if (FoldCase(name) == FoldCase(g_strPlayerSection)) g_strPlayerSection.clear();
            // The first load puts back the guest if the last player was deleted, so the count
            // saved next is at least 1. With three players, deleting one saves index 2 and the
            // second load marks row 2.
            LoadPlayerList();
            settings::Save(g_objDataFile, settings::kPlayerIndex, static_cast<double>(ListedPlayers().size()));
            LoadPlayerList();
        });
        return;
    }
    switch (region) {
        case 11:  // new player
            // A sixth player is refused silently.
            if (ReleaseActs(11) && ListedPlayers().size() < kMaxPlayers) SetGameState(NewPlayer);
            break;
        case 13:  // back
            if (ReleaseActs(13)) SetGameState(MainMenu);
            break;
        case 12: {  // OK
            if (!ReleaseActs(12)) break;
            // The marked row comes from the panel's last pressed region.
            const int row = m_objSprites.m_sprPanel ? m_objSprites.m_sprPanel->Region_MouseDown : 0;
            const std::vector<SectionEntry> players = ListedPlayers();
            const std::string* name = NameOnRow(players, row);
            if (!name || name->empty()) {
                ShowMessageBox("Please Select a Player.", kButtonsOk);
                break;
            }
            g_strPlayerSection = *name;
            // Stored so the next LoadPlayerList marks this row again.
            settings::Save(g_objDataFile, settings::kPlayerIndex, row);
            if (g_intMode == kModeClassic) {
                BeginGameRecording();
                SetGameState(GetReady);
            } else {
                ResumeSavedGame();
            }
            break;
        }
        default:
            break;
    }
}

void frmMain::OnReleaseNewPlayer(int region) {
    switch (region) {
        case 2: {  // OK
            if (!ReleaseActs(2)) break;
            // Checked against a fresh read of the list.
            switch (CheckNewPlayerName(m_strNewPlayerName, ListedPlayers())) {
                case NameRefusal::Empty:
                    ShowMessageBox("Please enter a name.", kButtonsOk);
                    break;
                case NameRefusal::Duplicate:
                    ShowMessageBox("There is already a player with this name.", kButtonsOk,
                                   [this](int16_t) { m_strNewPlayerName.clear(); });
                    break;
                case NameRefusal::None:
                    // The key is the name as typed and the value is the trimmed name. The saved
                    // index then equals the new player count.
                    g_objDataFile.SaveSetting(settings::kPlayers, m_strNewPlayerName,
                                              Variant::String(TrimBlanks(m_strNewPlayerName)));
                    LoadPlayerList();
                    settings::Save(g_objDataFile, settings::kPlayerIndex,
                                   static_cast<double>(ListedPlayers().size()));
                    SetGameState(Players);
                    break;
            }
            break;
        }
        case 3:  // Cancel
            if (!ReleaseActs(3)) break;
            // The typed name is dropped, so the next visit starts empty.
            m_strNewPlayerName.clear();
            SetGameState(Players);
            break;
        default:
            break;
    }
}

}  // namespace quelbrin
