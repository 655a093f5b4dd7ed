/*
 * Reads data files only when they are regular and no larger than a limit. OpenFileForReading opens
 * without blocking, checks the opened descriptor with fstat, and refuses directories, devices,
 * pipes and oversized files before turning blocking back on. CheckFileForReading and ReadWholeFile
 * both go through it, so they share the same rules. ReadWholeFile also checks the limit against
 * what it actually reads. DescribeFileRead turns each FileRead result into text, and
 * IsRegularFileOrMissing tests a path before it is written.
 */
#include "core/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace quelbrin {

namespace {

// Maps the errno of a failed open to a FileRead reason; any errno not listed becomes Unreadable.
FileRead OfOpenError(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return FileRead::Missing;
        case EACCES:
        case EPERM: return FileRead::NoPermission;
        case EISDIR: return FileRead::Directory;
        case ENXIO: return FileRead::NotAFile;  // a socket, or a device without its driver
        default: return FileRead::Unreadable;
    }
}

}  // namespace

// Sets result on every path; a descriptor of zero or more belongs to the caller, and on -1 nothing
// is left open.
int OpenFileForReading(const std::string& path, FileRead& result, uint64_t maxBytes) {
    // Opened without waiting: a pipe with no writer would otherwise block here for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result = OfOpenError(errno);
        return -1;
    }
    struct stat info;
    result = FileRead::Ok;
    // The checks use fstat on the descriptor itself, so they judge exactly the file that was
    // opened, even if the path changes afterwards.
    if (::fstat(fd, &info) != 0) result = FileRead::Unreadable;
    else if (S_ISDIR(info.st_mode)) result = FileRead::Directory;
    else if (!S_ISREG(info.st_mode)) result = FileRead::NotAFile;
    else if (static_cast<uint64_t>(info.st_size) > maxBytes) result = FileRead::TooLarge;
    if (result != FileRead::Ok) {
        ::close(fd);
        return -1;
    }
    // A regular file never waits; reads go on in the ordinary way.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Opens and closes at once and never reads, so only the open and the fstat checks decide the
// result.
FileRead CheckFileForReading(const std::string& path, uint64_t maxBytes) {
    FileRead result = FileRead::Ok;
    const int fd = OpenFileForReading(path, result, maxBytes);
    if (fd >= 0) ::close(fd);
    return result;
}

// Reads in 64 KiB chunks; the reserve uses the size from fstat only as a hint, since the limit is
// enforced on the bytes read.
FileRead ReadWholeFile(const std::string& path, std::string& bytes, uint64_t maxBytes) {
    FileRead result = FileRead::Ok;
    const int fd = OpenFileForReading(path, result, maxBytes);
    if (fd < 0) return result;
    std::string data;
    try {
        struct stat info;
        if (::fstat(fd, &info) == 0) data.reserve(static_cast<size_t>(info.st_size));
        char chunk[65536];
        while (result == FileRead::Ok) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            // An interrupted or would-block read is retried; a read of 0 is end of file and ends
            // the loop with Ok.
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0) result = FileRead::Unreadable;
            if (n <= 0) break;
            // The file may grow while it is read: the limit holds for what is read, not only for its size.
            if (data.size() + static_cast<size_t>(n) > maxBytes) result = FileRead::TooLarge;
            else data.append(chunk, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        // A failed reserve or append counts as Unreadable, and the descriptor is still closed
        // below.
        result = FileRead::Unreadable;
    }
    ::close(fd);
    // Data from a failed or partial read is dropped, so the caller's bytes stay as they were.
    if (result == FileRead::Ok) bytes = std::move(data);
    return result;
}

std::string DescribeFileRead(FileRead result, uint64_t maxBytes) {
    switch (result) {
        case FileRead::Ok: return "read";
        case FileRead::Missing: return "no such file";
        case FileRead::Directory: return "is a directory, not a file";
        case FileRead::NotAFile: return "not a file (a device, a pipe or a socket)";
        case FileRead::NoPermission: return "cannot be read (permission denied)";
        case FileRead::TooLarge: {
            // Whole megabytes when there are any: the default 16 MiB gives "over 16 MB", while a
            // limit of 1000 gives 0 MB and so "over 1000 bytes".
            const uint64_t mb = maxBytes / (1024 * 1024);
            return mb > 0 ? "too large (over " + std::to_string(mb) + " MB, far beyond any real file)"
                          : "too large (over " + std::to_string(maxBytes) + " bytes, far beyond any real file)";
        }
        case FileRead::Unreadable: break;
    }
    return "cannot be read";
}

bool IsRegularFileOrMissing(const std::string& path) {
    struct stat info;
    // stat follows symbolic links; any failure other than ENOENT (a permission error on a
    // directory, say) gives false.
    if (::stat(path.c_str(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

}  // namespace quelbrin
