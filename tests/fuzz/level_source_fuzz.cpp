// Any bytes as a TOML level source, compiled the way quelbrin-levels compiles it: the compiler either
// refuses the source or builds levels that can be written as a level file and read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_data/archive.h"
#include "tools/levels/level_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelbrin;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cLevelFile file;
    if (!levels_tool::CompileText("fuzz.toml", text, file)) return 0;
    std::string bytes;
    clsArchive archive;
    if (!archive.WriteToBuffer(file.Serialize(), bytes)) return 0;  // a text too long for the file, say
    Variant stream;
    if (!archive.ReadFromBuffer(stream, bytes)) __builtin_trap();
    cLevelFile again;
    again.Init();
    again.DeSerialize(stream);
    if (again.Levels().Count() != file.Levels().Count()) __builtin_trap();
    return 0;
}
