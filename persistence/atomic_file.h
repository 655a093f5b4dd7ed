#pragma once
// Replacing a file without ever leaving it half written.
#include <string>
#include <string_view>

namespace quelbrin {

// Writes bytes to a new temporary file in the same folder, flushes its data to disk and renames it over
// path.
// When anything fails the temporary file is removed and the old file at path is left as it was.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace quelbrin
