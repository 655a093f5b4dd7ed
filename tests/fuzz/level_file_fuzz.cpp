// Any bytes as a level file, loaded the way the game loads it and then read the way level set-up reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "level_data/archive.h"
#include "level_data/level_file.h"

namespace {
void ReadEveryField(const quelbrin::cLevelItem& item) {
    for (const auto& entry : item.Fields()) {
        const quelbrin::Variant& v = entry.item->Value();
        try {
            (void)v.ToText();
            (void)v.ToLong();
            (void)v.ToSingle();
            (void)v.ToBoolean();
        } catch (const quelbrin::GameError&) {
        }
        (void)v.EqualsNumber(1);
        try {
            (void)v.NumericValueOfText();
        } catch (const quelbrin::GameError&) {
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quelbrin;
    clsArchive archive;
    Variant stream;
    if (!archive.ReadFromBuffer(stream, std::string_view(reinterpret_cast<const char*>(data), size)) || stream.IsEmpty())
        return 0;
    cLevelFile file;
    file.Init();
    try {
        file.DeSerialize(stream);
    } catch (const GameError&) {
        // the levels before the damage stay, as in the game
    }
    for (const auto& l : file.Levels()) {
        const cLevel& level = *l.item;
        ReadEveryField(level);
        for (const auto& b : level.Bombers()) {
            ReadEveryField(*b.item);
            for (const auto& c : b.item->Colors()) ReadEveryField(*c.item);
        }
        for (const auto& p : level.Pegs()) ReadEveryField(*p.item);
        for (const auto& s : level.Shields()) ReadEveryField(*s.item);
        for (const auto& s : level.Splitters()) ReadEveryField(*s.item);
    }
    // What was loaded can be written again.
    std::string bytes;
    if (!archive.WriteToBuffer(file.Serialize(), bytes)) __builtin_trap();
    return 0;
}
