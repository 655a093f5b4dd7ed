#pragma once
// Where the game keeps the files it writes (settings, debug log, the single-instance lock): beside the
// executable when that folder can be written and is not an installed game's (whose data lives in
// PREFIX/share), as a self-contained game folder; otherwise the user's data directory,
// $XDG_DATA_HOME/quelbrin or ~/.local/share/quelbrin, made when missing.
#include <string>

namespace quelbrin {

// The folder of the game's data (Images, Sounds, Levels.dat) for an executable in `executableFolder`:
// that folder itself (a game folder), or for an installed game the data folder of its prefix,
// PREFIX/share/games/quelbrin or PREFIX/share/quelbrin beside PREFIX/games or PREFIX/bin.
std::string FindGameFolder(const std::string& executableFolder);

// True when the folder exists, is not marked read-only, and may be written by this process.
bool FolderWritable(const std::string& folder);

// The folder for the writable files of a game run from `programFolder`, made when missing; empty when
// neither place can be written.
std::string PickDataFolder(const std::string& programFolder);

// Where PickDataFolder would keep the files, without making or checking the user's folder: for those
// who only read them. Empty when there is no such place (no usable $XDG_DATA_HOME nor $HOME).
std::string DataFolderPath(const std::string& programFolder);

}  // namespace quelbrin
