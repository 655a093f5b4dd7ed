// Any bytes given to the archive reader: no crash, no leak, and what it reads writes back to bytes
// that read as the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "level_data/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelbrin;
    clsArchive archive;
    Variant value;
    if (!archive.ReadFromBuffer(value, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    std::string bytes;
    if (!archive.WriteToBuffer(value, bytes)) __builtin_trap();
    Variant again;
    if (!archive.ReadFromBuffer(again, bytes) || !(again == value)) __builtin_trap();
    return 0;
}
