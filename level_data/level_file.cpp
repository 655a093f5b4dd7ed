/*
 * Reads and writes the level file as one root list: slot 1 a signature, slot 2 a version, slots 3
 * and 4 the counts of file fields and levels, then the fields, then each level's own list.
 * LoadLevelFile resets the target with Init and reads the archive. It refuses an empty stream, or
 * one whose own counts add up to more than kMaxLevelObjects, before rebuilding through
 * DeSerialize. InitLevelFile wraps it with the game folder and decides which failures to log. Save
 * goes the other way, through Serialize and the archive.
 */
#include "level_data/level_file.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "level_data/archive.h"
#include "core/log_sink.h"

namespace quelbrin {

namespace {
// InitLevelFile compares against both texts to decide what to log, so its checks follow any change
// here; the second is matched only as a prefix.
constexpr char kLevelFileEmpty[] = "the file is empty";
constexpr char kLevelFileLoadStops[] = "the load stops";

// A count the stream gives at an index of a list, or 0 when there is none; never more than the list holds.
int64_t CountAt(const Variant& list, int32_t index) {
    // Nothing past the list's upper bound is read, and a value that will not convert counts as 0
    // through the catch below.
    if (!list.IsList() || index > list.UBound()) return 0;
    try {
        // Clamping to UBound bounds each count by the list's own length: a count of 30000 in a
        // list whose UBound is 10 adds at most 10.
        return std::clamp<int64_t>(list.At(index).ToLong(), 0, list.UBound());
    } catch (const GameError&) {
        return 0;
    }
}

}  // namespace

int64_t LevelObjectCount(const Variant& p_varStream) {
    if (!p_varStream.IsList()) return 0;
    const int64_t f = CountAt(p_varStream, 3);
    const int64_t l = CountAt(p_varStream, 4);
    int64_t total = 0;
    // Levels sit after the f file fields, at 5+f..4+f+l; with f=2 and l=3 the loop visits slots 7,
    // 8 and 9, stopping early at the stream's upper bound.
    for (int64_t i = 5 + f; i <= 4 + f + l && i <= p_varStream.UBound(); ++i) {
        const Variant& level = p_varStream.At(static_cast<int32_t>(i));
        if (!level.IsList()) continue;
        const int64_t lf = CountAt(level, 1), b = CountAt(level, 2);
        // Each level counts itself plus its bombers, splitters, pegs and shields, read from slots
        // 2 to 5 of its own list.
        total += 1 + b + CountAt(level, 3) + CountAt(level, 4) + CountAt(level, 5);
        // Bombers follow the level's lf fields at 6+lf..5+lf+b, and slot 2 of each bomber's list
        // is its colour count.
        for (int64_t j = 6 + lf; j <= 5 + lf + b && j <= level.UBound(); ++j)
            total += CountAt(level.At(static_cast<int32_t>(j)), 2);
    }
    return total;
}

const FieldSchema& LevelFileSchema() {
    static const FieldSchema schema = MakeSchema({"Date", "Creator"});
    return schema;
}

cLevelFile::cLevelFile() : m_objFields(std::make_shared<cFields>()), m_colLevels(std::make_shared<cLevels>()) {}

// New objects replace the old ones instead of being cleared, so a reference obtained earlier
// through Fields or Levels no longer reaches the file's contents.
void cLevelFile::Init() {
    m_objFields = std::make_shared<cFields>();
    for (const FieldDef& row : LevelFileSchema()) {
        auto field = std::make_shared<cField>();
        field->SetName(row.Name);
        field->SetFieldCode(row.FieldCode);
        // The schema row's name is also the key, so the field is found by name without regard to
        // case.
        m_objFields->Add(field, row.Name);
    }
    m_colLevels = std::make_shared<cLevels>();
}

Variant cLevelFile::Serialize() const {
    // ToInteger narrows each count to 16 bits and raises when it does not fit, instead of writing
    // a wrong count slot.
    const int16_t f = Variant::Long(m_objFields->Count()).ToInteger();
    const int16_t l = Variant::Long(m_colLevels->Count()).ToInteger();
    // Four header slots, then one slot per field and per level: 2 fields and 3 levels give 9
    // slots, with levels at 7..9.
    Variant root = Variant::List(f + l + 4);
    root.At(1) = Variant::String("QL");
    root.At(2) = Variant::String("1");
    root.At(3) = Variant::Integer(f);
    root.At(4) = Variant::Integer(l);
    for (int32_t i = 1; i <= f; ++i) root.At(4 + i) = m_objFields->Item(i)->Serialize();
    for (int32_t i = 1; i <= l; ++i) root.At(4 + f + i) = m_colLevels->Item(i)->Serialize();
    return root;
}

bool cLevelFile::DeSerialize(const Variant& p_varStream) {
    // Only slots 3 and 4 are read here; slots 1 and 2 are not looked at while rebuilding.
    const int16_t f = p_varStream.At(3).ToInteger();
    const int16_t l = p_varStream.At(4).ToInteger();
    // Negative counts are refused before the bag is replaced, so on this error the earlier fields
    // stay.
    if (f < 0 || l < 0) throw GameError(kErrSubscript, "cLevelFile.DeSerialize", "Subscript out of range");
    m_objFields = std::make_shared<cFields>();
    for (int32_t i = 5; i <= f + 4; ++i) {
        auto field = std::make_shared<cField>();
        field->DeSerialize(p_varStream.At(i), &LevelFileSchema());
        if (!field->Name().empty()) m_objFields->Add(field, field->Name());  // unknown codes are dropped
    }
    // This runs after the stored fields, so a field found in the stream is kept and only the rest
    // of the schema is filled in.
    AddMissingFields(*m_objFields, LevelFileSchema());
    m_colLevels = std::make_shared<cLevels>();
    // The last index, f + l + 4, is the last slot Serialize writes.
    m_colLevels->DeSerialize(p_varStream, f + 5, f + l + 4);
    return true;
}

bool cLevelFile::Save(const std::string& p_strFileName) {
    bool ok = false;
    try {
        clsArchive archive;
        ok = archive.WriteToFile(Serialize(), p_strFileName);
    } catch (const GameError&) {
        ok = false;
    }
    // ShowMessage may be empty; the message is then dropped, and only the false result reports the
    // failure.
    if (!ok && ShowMessage) ShowMessage(kLevelFileSaveFailed);
    return ok;
}

bool LoadLevelFile(const std::string& p_strPath, cLevelFile& p_objLevelFile, std::string* p_strWhy) {
    // Init comes first, so every early return below leaves a file with empty Date and Creator and
    // no levels.
    p_objLevelFile.Init();
    Variant stream;
    clsArchive archive;
    if (!archive.ReadFromFile(stream, p_strPath)) {
        if (p_strWhy)
            *p_strWhy = archive.FileStatus() == FileRead::Ok ? "not a readable level file (damaged or cut short)"
                                                             : DescribeFileRead(archive.FileStatus());
        return false;
    }
    if (stream.IsEmpty()) {
        if (p_strWhy) *p_strWhy = kLevelFileEmpty;
        return false;
    }
    // Every object gets every field of its class, however few the file stores: a file of many tiny
    // objects would take far more memory than its size suggests.
    if (const int64_t objects = LevelObjectCount(stream); objects > kMaxLevelObjects) {
        if (p_strWhy)
            *p_strWhy = "holds " + std::to_string(objects) + " levels and level objects, far more than any level file (at most " +
                        std::to_string(kMaxLevelObjects) + ")";
        return false;
    }
    try {
        p_objLevelFile.DeSerialize(stream);
    } catch (const GameError& e) {
        LogError("InitLevelFile", e.Number(), e.Description());
        if (p_strWhy)
            *p_strWhy = kLevelFileLoadStops + std::string(" after ") + std::to_string(p_objLevelFile.Levels().Count()) +
                        " level(s): error " + std::to_string(e.Number()) + " (" + e.Description() + ")";
        return false;
    } catch (const std::bad_alloc&) {
        LogError("InitLevelFile", 7, "Out of memory");
        if (p_strWhy) *p_strWhy = "out of memory";
        return false;
    }
    return true;
}

cLevelFile g_objLevelFile;

bool InitLevelFile(const std::string& p_strGameFolder, cLevelFile& p_objLevelFile, std::string* p_strWhy) {
    LogLine("Init Level File");
    std::string why;
    const bool loaded =
        LoadLevelFile((std::filesystem::path(p_strGameFolder) / kLevelFileName).string(), p_objLevelFile, &why);
    // A missing file is no news; anything else that keeps the file from being read is worth a line.
    // (An error while rebuilding the levels is logged as an error where it happens.)
    if (!loaded && why != DescribeFileRead(FileRead::Missing) && why != kLevelFileEmpty &&
        why.rfind(kLevelFileLoadStops, 0) != 0)
        LogLine(std::string(kLevelFileName) + " not loaded: " + why);
    if (p_strWhy) *p_strWhy = loaded ? std::string() : why;
    return loaded;
}

}  // namespace quelbrin
