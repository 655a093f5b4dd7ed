/*
 * Makes a uniquely named folder under the system temp directory for one test and removes it, with
 * its contents, on destruction. It also offers whole-file binary reads and writes and a parser of
 * spaced hex text into bytes.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace quelbrin::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quelbrin-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = name.data();
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadBytes(const std::string& path) {
    // A missing or unreadable file yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Tokens are split on whitespace and each is read as base 16; for example "0C 20" becomes the two
// bytes 0x0C and 0x20.
std::string Hex(const std::string& spaced) {
    std::istringstream in(spaced);
    std::string out, byte;
    while (in >> byte) out += static_cast<char>(std::stoi(byte, nullptr, 16));
    return out;
}

}  // namespace quelbrin::test
