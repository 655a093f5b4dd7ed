/*
 * Keeps game recordings as files in one folder and removes the ones no longer wanted. KeepReplay
 * makes the folder. It then tries the names KeptReplayName gives for copies 1 to kMaxCopies of the
 * mode and time, and writes the bytes under the first name that lstat finds absent. PruneReplays
 * walks the folder and unlinks each regular file whose name passes IsKeptReplayName but is not in
 * the given set.
 */
#include "persistence/replay_shelf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "persistence/atomic_file.h"
#include "persistence/high_scores.h"

namespace quelbrin {

namespace {
constexpr int kMaxCopies = 99;  // recordings ended in the same second
}  // namespace

bool KeepReplay(const std::string& folder, int16_t mode, int64_t when, std::string_view bytes, std::string& name,
                std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        why = "cannot make the folder " + folder;
        return false;
    }
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const std::string candidate = KeptReplayName(mode, when, copy);
        const std::string path = folder + "/" + candidate;
        struct stat info;
        // lstat does not follow links, so a symbolic link, a dangling one included, counts as a
        // taken name and is never written through.
        if (::lstat(path.c_str(), &info) == 0) continue;  // taken, whatever it is
        if (!ReplaceFileContents(path, bytes)) {
            why = "cannot write the recording " + path;
            return false;
        }
        name = candidate;
        return true;
    }
    // Reached only after copies 1 to 99 of this mode and second all exist.
    why = "cannot write a recording into " + folder + ": every name for this second is taken";
    return false;
}

int PruneReplays(const std::string& folder, const std::set<std::string>& pointedAt) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // Any error opening or stepping the folder ends the walk and returns the count so far, so a
    // missing folder gives 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsKeptReplayName(name) || pointedAt.count(name) != 0) continue;
        struct stat info;
        // Under lstat a symbolic link or a directory is not S_ISREG, so it is skipped even when
        // its name is a kept one.
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace quelbrin
