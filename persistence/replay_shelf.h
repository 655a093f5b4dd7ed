#pragma once
// The recordings kept with the high-score tables: one file for each entry that points at one, in the
// replays folder ("Replays" in the game's data folder), beside the last game of each mode
// (last-classic.replay, last-modern.replay), which are the game's too but never in a table. The tables
// hold ten entries, so at most ten recordings are kept for them; a recording whose entry drops out of
// both tables is removed. Only files named as KeptReplayName names them are ever removed: recordings
// put in the folder by hand stay.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace quelbrin {

inline constexpr char kReplaysFolderName[] = "Replays";

// Writes a game's recording into the folder (made when missing) under the first free name for its mode
// and time, with the atomic write of the settings file; its name in `name`. False with the reason in
// `why` (naming the file) when it could not be written: nothing is left behind then.
bool KeepReplay(const std::string& folder, int16_t mode, int64_t when, std::string_view bytes, std::string& name,
                std::string& why);

// Removes the regular files of the folder named as kept recordings that are not in `pointedAt`.
// Returns how many were removed.
int PruneReplays(const std::string& folder, const std::set<std::string>& pointedAt);

}  // namespace quelbrin
