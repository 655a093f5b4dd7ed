#include "level_data/level_file.h"

#include <filesystem>
#include <new>

#include "level_data/archive.h"
#include "persistence/debug_log.h"

namespace quelbrin {

namespace {
constexpr char kLevelFileEmpty[] = "the file is empty";
constexpr char kLevelFileLoadStops[] = "the load stops";
}  // namespace

const FieldSchema& LevelFileSchema() {
    static const FieldSchema schema = MakeSchema({"Date", "Creator"});
    return schema;
}

cLevelFile::cLevelFile() : m_objFields(std::make_shared<cFields>()), m_colLevels(std::make_shared<cLevels>()) {}

void cLevelFile::Init() {
    m_objFields = std::make_shared<cFields>();
    for (const FieldDef& row : LevelFileSchema()) {
        auto field = std::make_shared<cField>();
        field->SetName(row.Name);
        field->SetFieldCode(row.FieldCode);
        m_objFields->Add(field, row.Name);
    }
    m_colLevels = std::make_shared<cLevels>();
}

Variant cLevelFile::Serialize() const {
    const int16_t f = Variant::Long(m_objFields->Count()).ToInteger();
    const int16_t l = Variant::Long(m_colLevels->Count()).ToInteger();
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
    const int16_t f = p_varStream.At(3).ToInteger();
    const int16_t l = p_varStream.At(4).ToInteger();
    if (f < 0 || l < 0) throw GameError(kErrSubscript, "cLevelFile.DeSerialize", "Subscript out of range");
    m_objFields = std::make_shared<cFields>();
    for (int32_t i = 5; i <= f + 4; ++i) {
        auto field = std::make_shared<cField>();
        field->DeSerialize(p_varStream.At(i), &LevelFileSchema());
        if (!field->Name().empty()) m_objFields->Add(field, field->Name());  // unknown codes are dropped
    }
    AddMissingFields(*m_objFields, LevelFileSchema());
    m_colLevels = std::make_shared<cLevels>();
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
    if (!ok && ShowMessage) ShowMessage(kLevelFileSaveFailed);
    return ok;
}

bool LoadLevelFile(const std::string& p_strPath, cLevelFile& p_objLevelFile, std::string* p_strWhy) {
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
    try {
        p_objLevelFile.DeSerialize(stream);
    } catch (const GameError& e) {
        DebugLog().WriteError("InitLevelFile", e.Number(), e.Description());
        if (p_strWhy)
            *p_strWhy = kLevelFileLoadStops + std::string(" after ") + std::to_string(p_objLevelFile.Levels().Count()) +
                        " level(s): error " + std::to_string(e.Number()) + " (" + e.Description() + ")";
        return false;
    } catch (const std::bad_alloc&) {
        DebugLog().WriteError("InitLevelFile", 7, "Out of memory");
        if (p_strWhy) *p_strWhy = "out of memory";
        return false;
    }
    return true;
}

cLevelFile g_objLevelFile;

bool InitLevelFile(const std::string& p_strGameFolder, cLevelFile& p_objLevelFile) {
    DebugLog().WriteToLog("Init Level File");
    std::string why;
    const bool loaded =
        LoadLevelFile((std::filesystem::path(p_strGameFolder) / kLevelFileName).string(), p_objLevelFile, &why);
    // A missing file is no news; anything else that keeps the file from being read is worth a line.
    // (An error while rebuilding the levels is logged as an error where it happens.)
    if (!loaded && why != DescribeFileRead(FileRead::Missing) && why != kLevelFileEmpty &&
        why.rfind(kLevelFileLoadStops, 0) != 0)
        DebugLog().WriteToLog(std::string(kLevelFileName) + " not loaded: " + why);
    return loaded;
}

}  // namespace quelbrin
