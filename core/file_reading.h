#pragma once
// Reading a whole data file into memory, safely: only regular files are opened for reading (a pipe or a
// device named like a data file must not hang the game), and a file larger than any real one is refused
// before it is read, so a stray huge file cannot take the memory of the machine.
#include <cstdint>
#include <string>

namespace quelbrin {

// Far beyond any real level file, settings file or level source (each is well under a megabyte).
inline constexpr uint64_t kMaxDataFileBytes = 16u * 1024u * 1024u;

enum class FileRead { Ok, Missing, Directory, NotAFile, TooLarge, Unreadable, NoPermission };

// Opens the file at path for reading, without ever waiting: a regular file of at most maxBytes gives its
// descriptor (the caller closes it) and Ok; anything else gives -1 and the reason in `result`.
int OpenFileForReading(const std::string& path, FileRead& result, uint64_t maxBytes = kMaxDataFileBytes);

// What opening the file at path for reading would find (Ok for a readable regular file of at most maxBytes).
FileRead CheckFileForReading(const std::string& path, uint64_t maxBytes = kMaxDataFileBytes);

// Reads the file at path into bytes (left as it was unless the result is Ok).
FileRead ReadWholeFile(const std::string& path, std::string& bytes, uint64_t maxBytes = kMaxDataFileBytes);

// What went wrong, for a message or a log line: "no such file", "is a directory", ...
std::string DescribeFileRead(FileRead result, uint64_t maxBytes = kMaxDataFileBytes);

// Whether the path names a regular file, or nothing at all (so that writing a file there is sound).
bool IsRegularFileOrMissing(const std::string& path);

}  // namespace quelbrin
