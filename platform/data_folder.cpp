#include "platform/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace quelbrin {

std::string FindGameFolder(const std::string& executableFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self(executableFolder);
    if (fs::exists(self / "Levels.dat", ec)) return executableFolder;
    const fs::path prefix = self.parent_path();
    for (const fs::path& candidate : {prefix / "share" / "games" / "quelbrin", prefix / "share" / "quelbrin"})
        if (fs::exists(candidate / "Levels.dat", ec)) return candidate.string();
    return executableFolder;
}

bool FolderWritable(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // A folder without any write permission bit is read-only for the game even where the system
    // would let a privileged user write it.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return access(folder.c_str(), W_OK) == 0;
}

std::string DataFolderPath(const std::string& programFolder) {
    // Only a game folder with its data beside the executable keeps its files there; an installed
    // game never writes into the system's folders, even run by a user who could.
    if (FolderWritable(programFolder) && FindGameFolder(programFolder) == programFolder) return programFolder;
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') base = xdg;
    else if (home && home[0] == '/') base = std::filesystem::path(home) / ".local" / "share";
    else return {};
    return (base / "quelbrin").string();
}

std::string PickDataFolder(const std::string& programFolder) {
    const std::string folder = DataFolderPath(programFolder);
    if (folder.empty() || folder == programFolder) return folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return FolderWritable(folder) ? folder : std::string();
}

}  // namespace quelbrin
