#include "persistence/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace quelbrin {

namespace {
constexpr char kTemporaryMark[] = ".saving-";
constexpr size_t kTemporaryLetters = 6;  // what mkstemp puts in place of XXXXXX
}  // namespace

bool IsTemporaryFileName(const std::string& fileName, const std::string& name) {
    const std::string prefix = fileName + kTemporaryMark;
    if (name.size() != prefix.size() + kTemporaryLetters || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int RemoveStaleTemporaryFiles(const std::string& path, std::chrono::seconds age) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string fileName = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTemporaryFileName(fileName, name)) continue;
        struct stat info;
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        const auto written = std::chrono::system_clock::from_time_t(info.st_mtime);
        if (now - written < age) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    std::string pattern = path + kTemporaryMark + std::string(kTemporaryLetters, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;

    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old;
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // Whatever the mask, the game can read and write its own file again (a mask that takes the
        // owner's rights, as some C libraries start with, would make the next start set it aside).
        mode = (0666 & ~mask) | 0600;
    }
    bool ok = ::fchmod(fd, mode) == 0;

    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(name.data(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(name.data());
        return false;
    }
    // The folder itself is not flushed: should the rename be lost in a power cut, the old file is
    // still whole, and flushing the folder would make every settings change several times slower.
    return true;
}

}  // namespace quelbrin
