#pragma once
// clsArchive: writes one tree of Variants (a stream) to a binary file and reads it back.
// Every operation returns false on failure and never raises.
//
// An element is a 4-byte tag (its type code). A list (tag 8204) follows with a 4-byte count n and its
// elements 1..n; a scalar follows with its type code again as 2 bytes and its payload. All numbers are
// little-endian; texts are a 2-byte length and one Windows-1252 byte per character.
#include <string>
#include <string_view>

#include "core/file_reading.h"
#include "level_data/variant.h"

namespace quelbrin {

// The deepest element a stream may hold: the root is at depth 1.
inline constexpr int kArchiveMaxDepth = 20;

class clsArchive {
public:
    // Writes Stream as the root of the file. The file is created when missing and otherwise
    // overwritten from its first byte without being shortened. Nothing is written when the stream
    // cannot be stored (an object, a text over 65,535 bytes, nesting deeper than 20).
    bool WriteToFile(const Variant& Stream, const std::string& FileName);
    // Reads the root element of the file into Stream; on failure Stream is left as it was.
    // A file of length zero reads as one empty value. Only regular files up to kMaxDataFileBytes are
    // read; FileStatus then says why a file could not be read at all (Ok when it was read but damaged).
    bool ReadFromFile(Variant& Stream, const std::string& FileName);
    FileRead FileStatus() const { return m_FileStatus; }

    // The same layout to and from memory.
    bool WriteToBuffer(const Variant& Stream, std::string& Bytes);
    bool ReadFromBuffer(Variant& Stream, std::string_view Bytes);

    int WriteDepth() const { return m_intWriteDepth; }
    int ReadDepth() const { return m_intReadDepth; }

private:
    class Reader;
    bool WriteElement(const Variant& Element, std::string& Out);
    bool ReadElement(Variant& Element, Reader& In);

    int m_intWriteDepth = 0;
    int m_intReadDepth = 0;
    FileRead m_FileStatus = FileRead::Ok;
};

}  // namespace quelbrin
