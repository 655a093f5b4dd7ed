/*
 * Turns a tree of Variants into bytes and back, and moves those bytes to and from files.
 * WriteElement and ReadElement recurse through lists. Each one raises its own depth counter on
 * entry and lowers it only on success, so the buffer entry points reset that counter before every
 * top-level call. Every number passes through PutLE or Reader::Get, so the layout is little-endian
 * on any host. Failures return false, including allocation failures, and the caller's output is
 * assigned only after the whole tree has succeeded.
 */
#include "level_data/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/file_reading.h"
#include "level_data/text_codepage.h"

namespace quelbrin {
namespace {

// The smallest element in a file: a tag and a 2-byte record type (empty or null).
constexpr uint64_t kSmallestElement = 6;

// Reverses the copied bytes on a big-endian host. For example, the list tag 8204 (0x200C) as
// int32_t is appended as 0C 20 00 00 on every machine.
template <class T>
void PutLE(std::string& out, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

}  // namespace

// Reads from a view that it does not own, so the bytes must outlive the Reader. Each read checks
// Remaining first and moves pos_ only on success, so a short read consumes nothing.
class clsArchive::Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    uint64_t Remaining() const { return bytes_.size() - pos_; }

    // Copies through a byte array so the reversal can be done there, and memcpy reads the buffer
    // at any alignment.
    template <class T>
    bool Get(T& value) {
        if (Remaining() < sizeof(T)) return false;
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, bytes_.data() + pos_, sizeof(T));
        if constexpr (std::endian::native == std::endian::big)
            for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        std::memcpy(&value, bytes, sizeof(T));
        pos_ += sizeof(T);
        return true;
    }

    // The returned view points into the original buffer, not into a copy.
    bool GetBytes(size_t n, std::string_view& out) {
        if (Remaining() < n) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

bool clsArchive::WriteElement(const Variant& Element, std::string& Out) {
    // The root counts as depth 1, so the twenty-first nested level fails. The counter stays raised
    // after a failure until WriteToBuffer resets it.
    if (++m_intWriteDepth > kArchiveMaxDepth) return false;
    const VarType type = Element.Type();
    PutLE<int32_t>(Out, static_cast<int32_t>(type));
    if (type == VarType::List) {
        // A negative UBound is written as a count of 0. Items are taken from index 1 to n, so for
        // UBound 3 the count 3 is followed by Items()[1], [2] and [3].
        const int32_t n = Element.UBound() < 0 ? 0 : Element.UBound();
        PutLE<int32_t>(Out, n);
        for (int32_t i = 1; i <= n; ++i)
            if (!WriteElement(Element.Items()[static_cast<size_t>(i)], Out)) return false;
    } else {
        // The type code is repeated as 2 bytes after the 4-byte tag, so an Empty or Null element
        // takes exactly 6 bytes, the kSmallestElement used by the reader.
        PutLE<uint16_t>(Out, static_cast<uint16_t>(type));
        switch (type) {
            case VarType::Empty:
            case VarType::Null:
                break;
            case VarType::Integer:
                // Integer keeps only its low 16 bits and Long its low 32; Currency is stored as
                // the full raw 64-bit integer.
                PutLE<int16_t>(Out, static_cast<int16_t>(Element.RawInteger()));
                break;
            case VarType::Long:
                PutLE<int32_t>(Out, static_cast<int32_t>(Element.RawInteger()));
                break;
            case VarType::Single:
                PutLE<float>(Out, Element.RawSingle());
                break;
            case VarType::Double:
            case VarType::Date:
                PutLE<double>(Out, Element.RawDouble());
                break;
            case VarType::Currency:
                PutLE<int64_t>(Out, Element.RawInteger());
                break;
            case VarType::String: {
                const std::string bytes = Utf8ToWindows1252(Element.RawString());
                // The limit applies to the Windows-1252 bytes after conversion, not to the UTF-8
                // input.
                if (bytes.size() > 0xFFFF) return false;  // the length field cannot say it
                PutLE<uint16_t>(Out, static_cast<uint16_t>(bytes.size()));
                Out += bytes;
                break;
            }
            case VarType::Boolean:
                // True is stored as -1 and false as 0; the reader treats any non-zero value as
                // true.
                PutLE<int16_t>(Out, Element.RawBoolean() ? int16_t{-1} : int16_t{0});
                break;
            case VarType::Byte:
                PutLE<uint8_t>(Out, static_cast<uint8_t>(Element.RawInteger()));
                break;
            default:
                return false;  // objects and anything else have no place in a file
        }
    }
    --m_intWriteDepth;
    return true;
}

bool clsArchive::ReadElement(Variant& Element, Reader& In) {
    if (++m_intReadDepth > kArchiveMaxDepth) return false;
    int32_t tag;
    if (!In.Get(tag)) return false;
    // Only the 4-byte tag marks a list. For any other tag, the 2-byte record alone decides the
    // type, and the tag is never compared with it.
    if (tag == static_cast<int32_t>(VarType::List)) {
        int32_t n;
        if (!In.Get(n) || n < 0) return false;
        // Every element takes at least six bytes: a count beyond what is left cannot be right.
        if (static_cast<uint64_t>(n) > In.Remaining() / kSmallestElement) return false;
        Variant list = Variant::List(0);
        list.Items().reserve(static_cast<size_t>(n) + 1);
        for (int32_t i = 1; i <= n; ++i) {
            // Items are appended into a local list, so a failure partway through leaves Element
            // unchanged and the partial list is dropped.
            list.Items().emplace_back();
            if (!ReadElement(list.Items().back(), In)) return false;
        }
        Element = std::move(list);
    } else {
        uint16_t record;
        if (!In.Get(record)) return false;
        switch (static_cast<VarType>(record)) {
            case VarType::Empty:
                Element = Variant();
                break;
            case VarType::Null:
                Element = Variant::Null();
                break;
            case VarType::Integer: {
                int16_t v;
                if (!In.Get(v)) return false;
                Element = Variant::Integer(v);
                break;
            }
            case VarType::Long: {
                int32_t v;
                if (!In.Get(v)) return false;
                Element = Variant::Long(v);
                break;
            }
            case VarType::Single: {
                float v;
                if (!In.Get(v)) return false;
                Element = Variant::Single(v);
                break;
            }
            case VarType::Double:
            case VarType::Date: {
                double v;
                if (!In.Get(v)) return false;
                // Double and Date share the 8-byte payload; the record chooses which constructor
                // is used.
                Element = record == static_cast<uint16_t>(VarType::Date) ? Variant::Date(v) : Variant::Double(v);
                break;
            }
            case VarType::Currency: {
                int64_t v;
                if (!In.Get(v)) return false;
                Element = Variant::Currency(v);
                break;
            }
            case VarType::String: {
                uint16_t length;
                std::string_view bytes;
                // The length can be as large as 65,535; GetBytes fails when fewer bytes than that
                // remain.
                if (!In.Get(length) || !In.GetBytes(length, bytes)) return false;
                Element = Variant::String(Windows1252ToUtf8(bytes));
                break;
            }
            case VarType::Boolean: {
                int16_t v;
                if (!In.Get(v)) return false;
                Element = Variant::Boolean(v != 0);
                break;
            }
            case VarType::Byte: {
                uint8_t v;
                if (!In.Get(v)) return false;
                Element = Variant::Byte(v);
                break;
            }
            default:
                // A record equal to the list code also ends up here.
                return false;  // no value of this kind can be in a file
        }
    }
    --m_intReadDepth;
    return true;
}

bool clsArchive::WriteToBuffer(const Variant& Stream, std::string& Bytes) {
    m_intWriteDepth = 0;
    // The tree is built in a local string, so Bytes is unchanged when writing fails.
    std::string out;
    try {
        if (!WriteElement(Stream, out)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    Bytes = std::move(out);
    return true;
}

bool clsArchive::ReadFromBuffer(Variant& Stream, std::string_view Bytes) {
    m_intReadDepth = 0;
    if (Bytes.empty()) {  // nothing at all: one empty value
        Stream = Variant();
        return true;
    }
    Reader in(Bytes);
    Variant root;
    try {
        // Bytes left over after the root element are not examined; such a buffer still reads
        // successfully.
        if (!ReadElement(root, in)) return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    Stream = std::move(root);
    return true;
}

bool clsArchive::WriteToFile(const Variant& Stream, const std::string& FileName) {
    std::string bytes;
    if (!WriteToBuffer(Stream, bytes)) return false;
    // Created when missing, never truncated: a longer old file keeps its tail beyond the new end.
    const int fd = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A write interrupted by a signal is retried. A partial write continues from where it
        // stopped, and a zero or failed write ends with false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // A failing close also makes the whole write fail.
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool clsArchive::ReadFromFile(Variant& Stream, const std::string& FileName) {
    std::string bytes;
    // The status is recorded before parsing, so a file that was read but failed to parse leaves
    // FileStatus at Ok.
    m_FileStatus = ReadWholeFile(FileName, bytes);
    return m_FileStatus == FileRead::Ok && ReadFromBuffer(Stream, bytes);
}

}  // namespace quelbrin
