/*
 * Holds the settings as named sections of named keys, each key a Variant, and keeps the whole tree
 * in one archive file. Init loads the file through Open, which rebuilds the tree with DeSerialize.
 * A file that cannot be read, or cannot be written back, is renamed aside under a free numbered
 * name, and the store starts empty. SaveSetting, DeleteSetting and DeleteSection each rewrite the
 * entire file through Save, unless a Batch is alive; then a single write happens when the
 * outermost Batch ends. g_blnDataFileOK holds the outcome of the last write.
 */
#include "persistence/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/log_sink.h"
#include "level_data/archive.h"
#include "persistence/atomic_file.h"

namespace quelbrin {

// False until the first write; each Save that reaches the file sets it to that write's result.
bool g_blnDataFileOK = false;

// ---- keys and sections ----

Variant cDataKey::Serialize() const {
    // A 1-based list: item 1 is the name as text, item 2 the value as it is stored.
    Variant list = Variant::List(2);
    list.At(1) = Variant::String(Name);
    list.At(2) = Value;
    return list;
}

void cDataKey::DeSerialize(const Variant& p_varStream) {
    Name = p_varStream.At(1).ToText();
    Value = p_varStream.At(2);
}

Variant cDataSection::Serialize() const {
    const int32_t k = m_colKeys.Count();
    // The layout is the name, the key count, then each key's two-item list. A section with 3 keys
    // is a list of 5 items.
    Variant list = Variant::List(k + 2);
    list.At(1) = Variant::String(Name);
    list.At(2) = Variant::Long(k);
    for (int32_t i = 1; i <= k; ++i) list.At(i + 2) = m_colKeys.At(i)->Serialize();
    return list;
}

void cDataSection::DeSerialize(const Variant& p_varStream) {
    Name = p_varStream.At(1).ToText();
    const int32_t k = p_varStream.At(2).ToLong();
    // A negative count throws the subscript error that Open turns into Damaged.
    if (k < 0) throw GameError(kErrSubscript, "cDataSection.DeSerialize", "Subscript out of range");
    m_colKeys.Clear();
    for (int64_t i = 3; i <= static_cast<int64_t>(k) + 2; ++i) {
        auto key = std::make_shared<cDataKey>();
        key->DeSerialize(p_varStream.At(static_cast<int32_t>(i)));
        m_colKeys.Add(key, key->Name);
    }
}

// ---- the store ----

Variant cDataFileManager::Serialize() const {
    // The count is stored as a 16-bit Integer in item 1; the sections follow from item 2.
    const int16_t s = Variant::Long(m_colSections.Count()).ToInteger();
    Variant root = Variant::List(s + 1);
    root.At(1) = Variant::Integer(s);
    for (int32_t i = 1; i <= s; ++i) root.At(i + 1) = m_colSections.At(i)->Serialize();
    return root;
}

void cDataFileManager::DeSerialize(const Variant& p_varStream) {
    // The sections are built in a local collection and moved in only at the end, so a throw part
    // way leaves m_colSections as Open cleared it, empty.
    KeyedCollection<cDataSection> sections;
    const int16_t s = p_varStream.At(1).ToInteger();
    if (s < 0) throw GameError(kErrSubscript, "cDataFileManager.DeSerialize", "Subscript out of range");
    for (int32_t i = 2; i <= s + 1; ++i) {
        auto section = std::make_shared<cDataSection>();
        section->DeSerialize(p_varStream.At(i));
        sections.Add(section, section->Name);
    }
    m_colSections = std::move(sections);
}

cDataFileManager::LoadResult cDataFileManager::Open(const std::string& p_strFileName, std::string* p_strWhy) {
    m_strFileName = p_strFileName;
    // Reset on each Open, so failure counting and the saved flag belong to the file now opened.
    m_lngFailedWrites = 0;  // counted per file
    m_blnSavedSinceOpen = false;
    m_colSections.Clear();
    Variant stream;
    clsArchive archive;
    if (!archive.ReadFromFile(stream, p_strFileName)) {
        const FileRead status = archive.FileStatus();
        if (p_strWhy)
            *p_strWhy = status == FileRead::Ok ? "the file is damaged or cut short" : DescribeFileRead(status);
        return status == FileRead::Missing ? LoadResult::Missing : LoadResult::Damaged;
    }
    // An empty stream is not damage: the store stays empty and Init keeps the result as it is.
    if (stream.IsEmpty()) return LoadResult::EmptyFile;
    try {
        DeSerialize(stream);
    } catch (const GameError& e) {
        if (p_strWhy) *p_strWhy = "the file is not laid out as a settings file (" + e.Description() + ")";
        return LoadResult::Damaged;
    }
    return LoadResult::Loaded;
}

namespace {

// Renames from to to unless something is already at to; false (errno EEXIST) when something is.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    // With RENAME_NOREPLACE the kernel refuses the rename when the target exists, in the same step
    // as the rename.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // EINVAL or ENOSYS means the flag is not supported, so the check-then-rename path follows. Any
    // other errno, EEXIST included, goes back to SetAside.
    if (errno != EINVAL && errno != ENOSYS) return false;  // a file system without the flag: check first
#endif
    struct stat info;
    // lstat, so a symbolic link at the target also counts as taken.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

// Number 0 gives the file name plus kDamagedFileSuffix. A number n above 0 adds "." and n, so
// number 2 ends in ".2".
std::string SetAsideName(const std::string& p_strFileName, int p_intNumber) {
    std::string name = p_strFileName + kDamagedFileSuffix;
    if (p_intNumber > 0) name += "." + std::to_string(p_intNumber);
    return name;
}

bool cDataFileManager::CanBeWrittenBack(std::string* p_strWhy) const {
    // At kMaxSettingsSections the file counts as unwritable, because a section the game needs to
    // add could not be.
    if (m_colSections.Count() >= kMaxSettingsSections) {
        if (p_strWhy)
            *p_strWhy = "it holds " + std::to_string(m_colSections.Count()) + " sections, the most a settings file can, "
                        "and the game could not add one";
        return false;
    }
    try {
        std::string bytes;
        clsArchive archive;
        // Encodes into memory only, to learn whether Serialize's tree can be archived; nothing
        // reaches the disk.
        if (archive.WriteToBuffer(Serialize(), bytes)) return true;
        if (p_strWhy) *p_strWhy = "its contents cannot be written to a settings file";
    } catch (const GameError& e) {
        if (p_strWhy) *p_strWhy = "its contents cannot be written to a settings file (" + e.Description() + ")";
    }
    return false;
}

void cDataFileManager::SetAside(const std::string& p_strFileName, const std::string& p_strWhat,
                                const std::string& p_strWhy, const std::string& p_strNotice) {
    // Every profile, saved game and score is in this file: set it aside rather than delete it, and
    // never over an older copy set aside before (that one may be the only one left with the profiles).
    for (int number = 0;; ++number) {
        // Numbers 0 to kMaxSetAsideCopies - 1 are tried in order. When every one is taken, error
        // 75 is thrown rather than a copy being overwritten.
        if (number >= kMaxSetAsideCopies)
            throw GameError(75, "cDataFileManager.Init",
                            "Path/File access error: it is " + p_strWhat + " and all " +
                                std::to_string(kMaxSetAsideCopies) + " names to keep it under (" +
                                SetAsideName(p_strFileName, 0) + " to " +
                                SetAsideName(p_strFileName, kMaxSetAsideCopies - 1) +
                                ") are taken; move those copies elsewhere");
        const std::string aside = SetAsideName(p_strFileName, number);
        if (RenameWithoutReplacing(p_strFileName, aside)) {
            m_strSetAsidePath = aside;
            break;
        }
        // EEXIST, or ENOTEMPTY from a non-empty directory of that name, means the name is taken
        // and the next number is tried. Any other errno stops with its strerror text.
        if (errno != EEXIST && errno != ENOTEMPTY)
            throw GameError(75, "cDataFileManager.Init",
                            "Path/File access error: it is " + p_strWhat + " and could not be kept as " + aside + " (" +
                                std::strerror(errno) + ")");
    }
    // The file no longer has its name, so the store starts empty and the next Save creates a new
    // file there.
    m_colSections.Clear();
    m_strSetAsideLine = "Data file " + p_strFileName + " " + p_strWhat + " (" + p_strWhy + "), moved to " + m_strSetAsidePath;
    const std::string name = std::filesystem::path(m_strSetAsidePath).filename().string();
    // Four lines at most in the message box, whatever the number of the copy.
    m_strSetAsideNotice = p_strNotice + " It was kept as " + name + " and new settings are used.";
}

cDataFileManager::LoadResult cDataFileManager::Init(const std::string& p_strFileName) {
    std::string why;
    // Cleared first so a second Init shows no notice left from an earlier file.
    m_strSetAsidePath.clear();
    m_strSetAsideLine.clear();
    m_strSetAsideNotice.clear();
    LoadResult result = Open(p_strFileName, &why);
    // Missing and EmptyFile pass through unchanged: the store is empty and its first Save creates
    // the file.
    if (result == LoadResult::Damaged) {
        SetAside(p_strFileName, "unreadable", why, "The settings file could not be read.");
    } else if (result == LoadResult::Loaded && !CanBeWrittenBack(&why)) {
        // It reads, but no change could ever be saved to it: every start would fail its write test.
        SetAside(p_strFileName, "cannot be written back", why, "The settings file could not be written back.");
        // Reported as Damaged, like an unreadable file, since its sections have been cleared.
        result = LoadResult::Damaged;
    }
    return result;
}

// Null for an absent section or key. Otherwise it points into the stored key, so it sees later
// saves of that key.
const Variant* cDataFileManager::GetValue(const std::string& p_strSection, const std::string& p_strKey) const {
    const auto section = m_colSections.Find(p_strSection);
    if (!section) return nullptr;
    const auto key = section->Keys().Find(p_strKey);
    return key ? &key->Value : nullptr;
}

std::string cDataFileManager::GetSetting(const std::string& p_strSection, const std::string& p_strKey,
                                         const Variant& p_varDefault) const {
    // A value whose ToText throws falls back on the default, as a missing key does. A default
    // without text gives empty text.
    if (const Variant* value = GetValue(p_strSection, p_strKey)) {
        try {
            return value->ToText();
        } catch (const GameError&) {
            // a list or an object has no text: fall back on the default
        }
    }
    try {
        return p_varDefault.ToText();
    } catch (const GameError&) {
        return {};
    }
}

void cDataFileManager::SaveSetting(const std::string& p_strSection, const std::string& p_strKey,
                                   const Variant& p_varValue) {
    // A missing section or key is created on first save, so reading before any save returns the
    // default.
    auto section = m_colSections.Find(p_strSection);
    if (!section) {
        section = std::make_shared<cDataSection>();
        section->Name = p_strSection;
        m_colSections.Add(section, p_strSection);
    }
    if (auto key = section->Keys().Find(p_strKey)) {
        key->Value = p_varValue;
    } else {
        key = std::make_shared<cDataKey>();
        key->Name = p_strKey;
        key->Value = p_varValue;
        section->Keys().Add(key, p_strKey);
    }
    // One file write per call, unless a Batch is open.
    Save();
}

void cDataFileManager::DeleteSetting(const std::string& p_strSection, const std::string& p_strKey) {
    const auto section = m_colSections.Find(p_strSection);
    // Removing nothing writes nothing, so g_blnDataFileOK keeps its value.
    if (!section || !section->Keys().Contains(p_strKey)) return;
    section->Keys().Remove(Variant::String(p_strKey));
    Save();
}

void cDataFileManager::DeleteSection(const std::string& p_strSection) {
    if (!m_colSections.Contains(p_strSection)) return;
    m_colSections.Remove(Variant::String(p_strSection));
    Save();
}

int16_t cDataFileManager::GetSectionEntries(const std::string& p_strSection,
                                            std::vector<SectionEntry>& p_Array) const {
    const auto section = m_colSections.Find(p_strSection);
    // An absent or empty section returns 0 and leaves p_Array untouched, still holding whatever
    // the caller put in it.
    if (!section || section->Keys().Count() == 0) return 0;
    std::vector<SectionEntry> table;
    for (const auto& entry : section->Keys()) {
        std::string text;
        try {
            // A value without text is listed with empty text rather than skipped, so the count
            // equals the number of keys.
            text = entry.item->Value.ToText();
        } catch (const GameError&) {
        }
        table.push_back({entry.item->Name, text});
    }
    p_Array = std::move(table);
    return Variant::Long(static_cast<int32_t>(p_Array.size())).ToInteger();
}

std::vector<std::string> cDataFileManager::GetSections() const {
    std::vector<std::string> names;
    for (const auto& entry : m_colSections) names.push_back(entry.item->Name);
    return names;
}

// Batches nest; only the depth is kept, so inner batches neither write nor reset the changed flag.
cDataFileManager::Batch::Batch(cDataFileManager& store) : m_store(store) { ++m_store.m_intBatchDepth; }

cDataFileManager::Batch::~Batch() {
    // Only the outermost Batch writes, and only when a Save was deferred. Two nested batches
    // around three SaveSetting calls give one file write.
    if (--m_store.m_intBatchDepth > 0 || !m_store.m_blnBatchChanged) return;
    m_store.m_blnBatchChanged = false;
    m_store.Save();
}

void cDataFileManager::Save() {
    // Deferred: the destructor of the outermost Batch calls Save again.
    if (m_intBatchDepth > 0) {
        m_blnBatchChanged = true;
        return;
    }
    ++m_lngWrites;
    std::string bytes;
    clsArchive archive;
    bool ok = false;
    int error = 0;
    try {
        errno = 0;
        // errno is cleared first, so error keeps only what this encoding or write left; 0 logs the
        // failure without a cause.
        ok = archive.WriteToBuffer(Serialize(), bytes) && ReplaceFileContents(m_strFileName, bytes);
        error = errno;
    } catch (const GameError&) {
        ok = false;
    }
    // The first failure of a run of them is logged with its cause; the game goes on with what it holds.
    if (!ok && (g_blnDataFileOK || m_lngFailedWrites == 0))
        LogLine("The settings file " + m_strFileName + " could not be saved" +
                (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) +
                "; the game goes on, but what changed since is not kept.");
    // A file that has never saved is the start-up's business (it refuses to start); counted are the
    // failures of a file that was saving until then: the disk filled or the folder went away mid-game.
    if (ok) m_blnSavedSinceOpen = true;
    // Counted only once this file has saved at least once since Open.
    if (!ok && m_blnSavedSinceOpen) ++m_lngFailedWrites;
    // Always the last write's result, so a later success clears a failure.
    g_blnDataFileOK = ok;
}

}  // namespace quelbrin
