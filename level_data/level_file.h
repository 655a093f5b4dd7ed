#pragma once
// The level file: one stream holding the signature "QL", the version "1", the file's own fields
// (Date, Creator) and every Modern level.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "level_data/level_objects.h"

namespace quelbrin {

inline constexpr char kLevelFileName[] = "Levels.dat";
inline constexpr char kLevelFileSaveFailed[] = "Can not write Document to file";

const FieldSchema& LevelFileSchema();  // 1 Date, 2 Creator

class cLevelFile {
public:
    cLevelFile();

    cFields& Fields() { return *m_objFields; }
    const cFields& Fields() const { return *m_objFields; }
    cLevels& Levels() { return *m_colLevels; }
    const cLevels& Levels() const { return *m_colLevels; }
    void SetLevels(std::shared_ptr<cLevels> p_colLevels) { m_colLevels = std::move(p_colLevels); }
    const FieldSchema& FieldDefs() const { return LevelFileSchema(); }

    // A bag with Date and Creator, both empty, and no levels.
    void Init();
    Variant Serialize() const;
    // Rebuilds from a root list. Levels are added one by one: when an error stops the load (it is
    // raised to the caller) the levels before the failing one stay.
    bool DeSerialize(const Variant& p_varStream);
    // Writes the file; on failure tells ShowMessage "Can not write Document to file" and returns false.
    bool Save(const std::string& p_strFileName);

    // Shows a message to the person who asked for the save (the game's message box, a tool's stderr).
    std::function<void(const std::string&)> ShowMessage;

private:
    std::shared_ptr<cFields> m_objFields;
    std::shared_ptr<cLevels> m_colLevels;
};

// Loads Levels.dat from the game's folder into p_objLevelFile, which is Init'ed first (so a second call
// replaces whatever the first one loaded). Returns true when the file was loaded. A missing, unreadable
// or empty file leaves no levels; an error while rebuilding the levels is written to the debug log
// under "InitLevelFile" and the levels before it are kept.
// p_strWhy, when given, gets what kept the file from loading whole (empty when it loaded).
bool InitLevelFile(const std::string& p_strGameFolder, cLevelFile& p_objLevelFile, std::string* p_strWhy = nullptr);

// The game's level file, read once while loading.
extern cLevelFile g_objLevelFile;

// The most levels and level objects (bombers, colours, pegs, shields, splitters) a level file may hold:
// far beyond any real one (the campaign has a few thousand at most).
inline constexpr int64_t kMaxLevelObjects = 20000;
// How many the root stream of a level file holds, by its own counts.
int64_t LevelObjectCount(const Variant& p_varStream);

// The same for a file given by its full path (used by the tools). A file holding more than
// kMaxLevelObjects is not loaded.
bool LoadLevelFile(const std::string& p_strPath, cLevelFile& p_objLevelFile, std::string* p_strWhy = nullptr);

}  // namespace quelbrin
