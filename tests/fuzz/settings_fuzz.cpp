// Any bytes as the settings data file: the store either loads them or starts empty, and everything a
// loaded store holds can be read and written again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "level_data/archive.h"
#include "persistence/high_scores.h"
#include "persistence/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelbrin;
    clsArchive archive;
    Variant stream;
    if (!archive.ReadFromBuffer(stream, std::string_view(reinterpret_cast<const char*>(data), size)) || stream.IsEmpty())
        return 0;
    cDataFileManager store;
    try {
        store.DeSerialize(stream);
    } catch (const GameError&) {
        if (!store.GetSections().empty()) __builtin_trap();  // a refused file leaves the store empty
        return 0;
    }
    for (const std::string& section : store.GetSections()) {
        std::vector<SectionEntry> table;
        store.GetSectionEntries(section, table);
        for (const SectionEntry& entry : table) (void)store.GetSetting(section, entry[0], Variant::Integer(0));
        try {
            HighScore_Sort(table);
        } catch (const GameError&) {
        }
    }
    std::string bytes;
    cDataFileManager again;
    Variant back;
    if (!archive.WriteToBuffer(store.Serialize(), bytes) || !archive.ReadFromBuffer(back, bytes)) __builtin_trap();
    again.DeSerialize(back);
    if (again.GetSections() != store.GetSections()) __builtin_trap();
    return 0;
}
