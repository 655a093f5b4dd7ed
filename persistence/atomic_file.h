#pragma once
// Replacing a file without ever leaving it half written.
#include <chrono>
#include <string>
#include <string_view>

namespace quelbrin {

// Writes bytes to a new temporary file in the same folder, flushes its data to disk and renames it over
// path.
// When anything fails the temporary file is removed and the old file at path is left as it was.
// The temporary file is named after the file with ".saving-" and six letters or digits added
// ("Quelbrin.Dat.saving-a1B2c3"), so that one left behind by a program killed mid-save is known as such.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// Whether `name` is the name of one of ReplaceFileContents' temporary files for the file named `fileName`
// (both without their folder).
bool IsTemporaryFileName(const std::string& fileName, const std::string& name);

// Removes the temporary files of replacements of path that were interrupted: regular files (not links)
// named as above, owned by this user, and last written longer ago than `age`, which no save still going
// on can be. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& path, std::chrono::seconds age);

}  // namespace quelbrin
