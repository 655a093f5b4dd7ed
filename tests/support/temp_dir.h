#pragma once
// A fresh folder for one test, removed with everything in it afterwards; and small file helpers.
#include <filesystem>
#include <string>

namespace quelbrin::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// "0C 20 00 00 ..." to bytes.
std::string Hex(const std::string& spaced);

}  // namespace quelbrin::test
