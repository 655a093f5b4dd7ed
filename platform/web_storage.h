#pragma once
// The browser version's lasting storage: the folder the game keeps its settings, players, saved games
// and high scores in lives in the browser's IndexedDB, mounted into the game's file system. The folder
// is read back from the browser once at the start (before the settings are opened) and written to it
// after each save. A browser that refuses storage (private windows, no quota) leaves the folder in
// memory: the game plays on and keeps nothing past the page.
#include <string>

namespace quelbrin {

// Where the game's own files are packed into the page (Levels.dat, Images, Sounds).
inline constexpr const char* kWebGameFolder = "/game";
// Where the settings folder is mounted.
inline constexpr const char* kWebDataFolder = "/home/web_user/.local/share/quelbrin";

enum class WebStorageState { Loading, Ready, Refused };

// Mounts the folder and starts reading it back from the browser.
void MountWebStorage();
// Whether the reading is done, and whether the browser keeps what is written.
WebStorageState WebStorage();
// Writes the folder to the browser (one write at a time; a save made meanwhile is written after it).
void SyncWebStorage();
// True once, the first time after the browser refused to keep the folder: the page tells the player.
bool TakeWebStorageRefusal();

}  // namespace quelbrin
