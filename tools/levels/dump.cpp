// dump: a level file printed as TOML that compile accepts ([[level]] tables).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "level_data/level_file.h"
#include "tools/levels/level_tool.h"

namespace quelbrin::levels_tool {
namespace {

// Thrown by Value when a field cannot be written as a level source; Dump catches it, reports its
// text and returns 1 before anything reaches standard output.
struct Unprintable {
    std::string what;
};

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast keeps bytes 0x80 and above, which are negative where char is signed,
                // from being taken as control codes, so they pass through unchanged.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// A real in TOML's spelling: always with a point or an exponent.
std::string Real(const std::string& shortest) {
    if (shortest == "inf" || shortest == "-inf") return shortest;
    // Any text holding "nan" becomes a bare nan, so a sign it carried is dropped.
    if (shortest.find("nan") != std::string::npos) return "nan";
    std::string text;
    for (const char c : shortest) text += c == 'E' ? 'e' : c;
    // A whole number would read back as an integer, so "3" becomes "3.0"; "1E+20" is only lowered
    // to "1e+20" because it already has an exponent.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

// Long, String, Single and Boolean are written as bare TOML values; every other scalar type goes
// in a one-key inline table that names it, so Integer 5 gives { Integer = 5 } and keeps its type.
std::string Value(const Variant& v) {
    switch (v.Type()) {
        case VarType::String: return Quote(v.RawString());
        case VarType::Long: return std::to_string(v.RawInteger());
        case VarType::Single: return Real(ShortestDecimal(v.RawSingle()));
        case VarType::Boolean: return v.RawBoolean() ? "true" : "false";
        case VarType::Integer: return "{ Integer = " + std::to_string(v.RawInteger()) + " }";
        case VarType::Byte: return "{ Byte = " + std::to_string(v.RawInteger()) + " }";
        case VarType::Double: return "{ Double = " + Real(ShortestDecimal(v.RawDouble())) + " }";
        case VarType::Date: return "{ Date = " + Real(ShortestDecimal(v.RawDouble())) + " }";
        case VarType::Currency: return "{ Currency = " + Real(v.ToText()) + " }";
        case VarType::Null: return "{ Null = true }";
        default: throw Unprintable{"a field holds a list, which a level source cannot describe"};
    }
}

// Each call writes a blank line, the table header, then one name = value line per non-empty field
// in the item's own field order; an Unprintable from Value passes up to Dump.
void PrintFields(std::string& out, const char* header, const cLevelItem& item) {
    out += "\n";
    out += header;
    out += "\n";
    for (const auto& entry : item.Fields()) {
        const cField& f = *entry.item;
        if (f.Value().IsEmpty()) continue;  // an empty field is simply left out
        out += f.Name() + " = " + Value(f.Value()) + "\n";
    }
}

}  // namespace

int Dump(const std::string& path) {
    cLevelFile file;
    std::string why;
    if (!LoadLevelFile(path, file, &why)) {
        std::fprintf(stderr, "quelbrin-levels: %s: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    // Built whole before printing, so a file that cannot be shown prints nothing on standard output.
    std::string out = "# " + std::to_string(file.Levels().Count()) + " level(s)\n";
    try {
        for (const auto& l : file.Levels()) {
            const cLevel& level = *l.item;
            PrintFields(out, "[[level]]", level);
            for (const auto& b : level.Bombers()) {
                // Each bomber's color tables follow it directly, because a [[level.bomber.color]]
                // header belongs to the nearest [[level.bomber]] above it.
                PrintFields(out, "[[level.bomber]]", *b.item);
                for (const auto& c : b.item->Colors()) PrintFields(out, "[[level.bomber.color]]", *c.item);
            }
            for (const auto& p : level.Pegs()) PrintFields(out, "[[level.peg]]", *p.item);
            for (const auto& s : level.Shields()) PrintFields(out, "[[level.shield]]", *s.item);
            for (const auto& s : level.Splitters()) PrintFields(out, "[[level.splitter]]", *s.item);
        }
    } catch (const Unprintable& u) {
        std::fprintf(stderr, "quelbrin-levels: %s: %s\n", path.c_str(), u.what.c_str());
        return 1;
    }
    // A short write or a failed flush is reported with errno's text and returns 1.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "quelbrin-levels: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

}  // namespace quelbrin::levels_tool
