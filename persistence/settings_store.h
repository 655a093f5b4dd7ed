#pragma once
// The settings store: named keys in named sections, kept in memory and written whole to the data file
// after every change. Names are compared without regard to case and keep their first spelling.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level_data/keyed_collection.h"
#include "level_data/variant.h"

namespace quelbrin {

// Set by every write of the data file: True when it succeeded.
extern bool g_blnDataFileOK;

class cDataFileManager;
// The game's settings store, opened on the data file at start-up.
extern cDataFileManager g_objDataFile;

inline constexpr char kDataFileName[] = "Quelbrin.Dat";
// Where an unreadable data file is set aside at start-up (beside it, with this ending added).
inline constexpr char kDamagedFileSuffix[] = ".bad";

class cDataKey {
public:
    std::string Name;
    Variant Value;
    Variant Serialize() const;  // (Name, Value)
    void DeSerialize(const Variant& p_varStream);
};

class cDataSection {
public:
    std::string Name;
    KeyedCollection<cDataKey>& Keys() { return m_colKeys; }
    const KeyedCollection<cDataKey>& Keys() const { return m_colKeys; }
    Variant Serialize() const;  // (Name, key count as Long, keys...)
    void DeSerialize(const Variant& p_varStream);

private:
    KeyedCollection<cDataKey> m_colKeys;
};

// One row of GetSectionEntries: the key's name and its value as text.
using SectionEntry = std::array<std::string, 2>;

class cDataFileManager {
public:
    enum class LoadResult { Loaded, Missing, EmptyFile, Damaged };

    // Opens the store on the data file, as the game does at start-up. A file that cannot be read is
    // not deleted: it is renamed to the same name with ".bad" added (replacing an older one), the event
    // is logged, and the store starts empty. Raises GameError when the damaged file cannot be moved.
    LoadResult Init(const std::string& p_strFileName);
    // Opens the store without touching the file: a damaged file stays where it is (the store starts
    // empty) and p_strWhy says what is wrong with it.
    LoadResult Open(const std::string& p_strFileName, std::string* p_strWhy = nullptr);

    // The stored value as text, or the default as text when the section or key is missing (or the
    // stored value has no text form).
    std::string GetSetting(const std::string& p_strSection, const std::string& p_strKey,
                           const Variant& p_varDefault = Variant()) const;
    // The stored value itself, or null when missing.
    const Variant* GetValue(const std::string& p_strSection, const std::string& p_strKey) const;
    void SaveSetting(const std::string& p_strSection, const std::string& p_strKey, const Variant& p_varValue);
    void DeleteSetting(const std::string& p_strSection, const std::string& p_strKey);
    void DeleteSection(const std::string& p_strSection);
    // Fills the table with (name, value text) per key in section order and returns their number; a
    // missing or empty section returns 0 and leaves the table untouched.
    int16_t GetSectionEntries(const std::string& p_strSection, std::vector<SectionEntry>& p_Array) const;
    std::vector<std::string> GetSections() const;

    // Writes the whole store: a new file is written beside the data file and renamed over it, so a
    // failed write leaves the previous file intact. Sets g_blnDataFileOK.
    void Save();
    Variant Serialize() const;
    // Rebuilds the store from a root stream; raises GameError (and changes nothing) when the stream is
    // not shaped as a store.
    void DeSerialize(const Variant& p_varStream);

    const std::string& FileName() const { return m_strFileName; }
    const KeyedCollection<cDataSection>& Sections() const { return m_colSections; }
    // How many times the store has written its file.
    int64_t Writes() const { return m_lngWrites; }

    // While a batch lives the store's changes are kept in memory; when the last open batch ends the
    // file is written once (when anything changed). A change made of several steps thus reaches the
    // file whole, and the file holds the state before it until then.
    class Batch {
    public:
        explicit Batch(cDataFileManager& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        cDataFileManager& m_store;
    };

private:
    std::string m_strFileName;
    KeyedCollection<cDataSection> m_colSections;
    int m_intBatchDepth = 0;
    bool m_blnBatchChanged = false;
    int64_t m_lngWrites = 0;
};

}  // namespace quelbrin
