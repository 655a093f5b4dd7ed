#pragma once
// The settings store: named keys in named sections, kept in memory and written whole to the data file
// after every change. Names are compared without regard to case and keep their first spelling.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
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
// The file counts its sections in a 16-bit integer: it can hold no more than this.
inline constexpr int32_t kMaxSettingsSections = 32767;
// Where an unreadable data file is set aside at start-up (beside it, with this ending added; when that
// name is taken, ".bad.1", ".bad.2" and so on, so every copy set aside is kept).
inline constexpr char kDamagedFileSuffix[] = ".bad";
inline constexpr int kMaxSetAsideCopies = 1000;
// The name of the copy numbered p_intNumber: 0 is "<file>.bad", 1 is "<file>.bad.1", ...
std::string SetAsideName(const std::string& p_strFileName, int p_intNumber);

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

    // Opens the store on the data file, as the game does at start-up. A file that cannot be read, or
    // that reads but could not be written back (no room for another section), is not deleted: it is
    // renamed to the first free name of SetAsideName, the event is logged, and the store starts empty
    // (the result is Damaged). Raises GameError when the file cannot be moved.
    LoadResult Init(const std::string& p_strFileName);
    // Where the last Init set a damaged file aside, and the log line that tells so (both empty when it
    // set nothing aside). The line is kept for the start-up to log once the log is switched on.
    const std::string& SetAsidePath() const { return m_strSetAsidePath; }
    const std::string& SetAsideLine() const { return m_strSetAsideLine; }
    // The player's notice of the same, given once: empty after the first call, and when nothing was set
    // aside.
    std::string TakeSetAsideNotice() { return std::exchange(m_strSetAsideNotice, std::string()); }
    // Opens the store without touching the file: a damaged file stays where it is (the store starts
    // empty) and p_strWhy says what is wrong with it.
    LoadResult Open(const std::string& p_strFileName, std::string* p_strWhy = nullptr);
    // Whether the store as it stands could be written to its file with room for one more section; why
    // not in p_strWhy.
    bool CanBeWrittenBack(std::string* p_strWhy = nullptr) const;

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
    // How many of them failed (the disk full, the folder gone read-only, ...) after the file had saved
    // since it was opened.
    int64_t FailedWrites() const { return m_lngFailedWrites; }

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
    // Moves the data file to the first free set-aside name and starts empty, saying why.
    void SetAside(const std::string& p_strFileName, const std::string& p_strWhat, const std::string& p_strWhy,
                  const std::string& p_strNotice);

    std::string m_strFileName;
    std::string m_strSetAsidePath;
    std::string m_strSetAsideLine;
    std::string m_strSetAsideNotice;
    KeyedCollection<cDataSection> m_colSections;
    int m_intBatchDepth = 0;
    bool m_blnBatchChanged = false;
    int64_t m_lngWrites = 0;
    int64_t m_lngFailedWrites = 0;
    bool m_blnSavedSinceOpen = false;
};

}  // namespace quelbrin
