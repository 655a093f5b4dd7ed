// compile: TOML level sources to a level file.
//
// A source describes one level: its fields by name at the top, then [[bomber]] tables (each with
// [[bomber.color]] tables), [[peg]], [[shield]] and [[splitter]] tables. A source may instead hold
// several levels as [[level]] tables (with [[level.bomber]] and so on), which is what dump prints.
// TOML integers become Long, reals Single, texts String, booleans Boolean; a one-key inline table
// gives another type: { Integer = 5 }, { Double = 0.5 }, { Byte = 3 }, { Currency = 1.25 },
// { Date = 36526.5 }, { Null = true }.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include <toml++/toml.h>

#include "level_data/archive.h"
#include "core/file_reading.h"
#include "level_data/level_file.h"
#include "level_data/text_codepage.h"
#include "persistence/atomic_file.h"
#include "tools/levels/level_tool.h"
#include "tools/levels/source_limits.h"

namespace quelbrin::levels_tool {

// Used by both check and compile. It maps a schema, by its address, to the names of the fields the
// game reads as numbers. UniqueID is text in every schema, and Moving and Active are Booleans.
// Everything else is Any. Names are compared exactly, so callers pass the schema's own spelling.
FieldUse UseOf(const FieldSchema& schema, const std::string& field) {
    // Keyed by address, so each schema function must return the same object on every call.
    static const std::map<const FieldSchema*, std::set<std::string>> numbers = {
        {&LevelSchema(), {"LevelNumber", "BackGround", "Orientation", "Paddles", "Music", "City", "EnvEffect",
                          "PaddleStyle", "BomberOffset"}},
        {&BomberSchema(), {"LocationX", "LocationY", "XMin", "XMax", "YMin", "YMax", "DropSpeed", "DropInterval", "Style"}},
        {&ColorSchema(), {"Color", "Number", "VelocityXMin", "VelocityYMin", "VelocityXMax", "VelocityYMax", "Score"}},
        {&PegSchema(), {"LocationX", "LocationY"}},
        {&ShieldSchema(), {"LocationX", "LocationY", "Hits", "Score"}},
        {&SplitterSchema(), {"LocationX", "LocationY"}},
    };
    if (field == "UniqueID") return FieldUse::Text;
    if ((&schema == &BomberSchema() && field == "Moving") || (&schema == &ColorSchema() && field == "Active"))
        return FieldUse::Boolean;
    const auto it = numbers.find(&schema);
    return it != numbers.end() && it->second.count(field) ? FieldUse::Number : FieldUse::Any;
}

namespace {

namespace fs = std::filesystem;

// An identifier the game can find its item by: a numeric key would be taken for a position.
bool UsableId(const std::string& id) { return !id.empty() && !TextIsNumeric(id); }

// The identifier a table gives itself: its UniqueID field, spelt in any case, as a plain text or as
// { String = "..." }. The item is keyed by the same text the field will hold, as the game keys it.
std::optional<std::string> GivenId(const toml::table& t) {
    // Looks at every key that folds to "uniqueid" and returns the first text found. A UniqueID of
    // another kind gives no identifier here, so the default is used, and Fill later reports that
    // the field must be a text.
    for (const auto& [key, node] : t) {
        if (FoldCase(key.str()) != "uniqueid") continue;
        if (const auto text = node.value<std::string>()) return *text;
        if (const toml::table* typed = node.as_table(); typed && typed->size() == 1)
            if (const toml::node* inner = typed->get("String"))
                if (const auto text = inner->value<std::string>()) return *text;
    }
    return std::nullopt;
}

// One level table found in the sources.
struct LevelSource {
    std::string file;
    const toml::table* table = nullptr;
    // A 1-based source line, used in messages that point at this level.
    int line = 0;
    // Already checked to be a whole number in the game's range.
    double number = 0;
    // Spelt as given; levelById_ holds the folded form.
    std::string id;
};

// Load or LoadText parses the sources and records each level after checking its number and
// identifier. Build then turns the recorded levels into items. Errors are collected rather than
// thrown, so one run reports every problem it meets. Build is run only after a clean load.
class Compiler {
public:
    bool Load(const std::vector<std::string>& arguments);
    // One source given as text (its name is used in messages).
    bool LoadText(const std::string& name, std::string_view text) {
        AddSourceText(name, text);
        return errors_.empty();
    }
    const std::vector<std::string>& Errors() const { return errors_; }
    // The source files read, in the order they were read.
    const std::vector<std::string>& Files() const { return files_; }
    bool Build(cLevelFile& out);
    void PrintErrors() const {
        for (const std::string& e : errors_) std::fprintf(stderr, "%s\n", e.c_str());
    }

private:
    void Error(const std::string& file, int line, const std::string& message) {
        errors_.push_back(file + ":" + std::to_string(line) + ": " + message);
    }
    static int LineOf(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

    void AddSourceFile(const std::string& path);
    void AddSourceText(const std::string& path, std::string_view text);
    void AddLevel(const std::string& file, const toml::table& t, int line);
    std::optional<Variant> ToValue(const std::string& file, const std::string& field, const toml::node& n);
    // Sets the item's fields from the table; child arrays named in `children` are left to the caller.
    void Fill(cLevelItem& item, const std::string& what, const std::string& file, const toml::table& t,
              const std::set<std::string>& children);
    // The tables of a child array, or none (with an error) when it is not an array of tables.
    std::vector<const toml::table*> Children(const std::string& file, const toml::table& t, const char* name);
    template <class T>
    std::shared_ptr<T> AddChild(cLevelItems<T>& collection, const std::string& file, const toml::table& t,
                                const std::string& defaultId, const std::string& what);

    // unique_ptr keeps each table at a fixed address while the vector grows, which the table
    // pointers in levels_ rely on.
    std::vector<std::unique_ptr<toml::table>> documents_;
    std::vector<LevelSource> levels_;
    // A later level with the same number is reported but still appended to levels_. emplace keeps
    // the first.
    std::map<double, size_t> levelByNumber_;                // the first level of each number
    // Folded with FoldCase, so identifiers that differ only in case collide.
    std::unordered_map<std::string, size_t> levelById_;     // the first level of each identifier, folded
    std::vector<std::string> errors_;
    std::vector<std::string> files_;
    // A running total over every source, checked against the limit for one data file.
    uint64_t sourceBytes_ = 0;
};

// A folder contributes its regular .toml files, not those of subfolders, sorted by path so the
// order and the messages are stable. A folder that cannot be listed yields no files and is
// reported as holding none. Any other argument is read as a file, and a missing one is reported by
// the read.
bool Compiler::Load(const std::vector<std::string>& arguments) {
    for (const std::string& arg : arguments) {
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            std::vector<std::string> files;
            for (const auto& entry : fs::directory_iterator(arg, ec))
                if (entry.path().extension() == ".toml" && entry.is_regular_file()) files.push_back(entry.path().string());
            std::sort(files.begin(), files.end());
            if (files.empty()) Error(arg, 0, "no *.toml level sources in this folder");
            for (const std::string& f : files) AddSourceFile(f);
        } else {
            AddSourceFile(arg);
        }
    }
    return errors_.empty();
}

void Compiler::AddSourceFile(const std::string& path) {
    std::string text;
    const FileRead read = ReadWholeFile(path, text);
    if (read != FileRead::Ok) {
        Error(path, 0, DescribeFileRead(read));
        return;
    }
    // Only files that were read are recorded. Compile uses this list to refuse an output that is
    // also a source.
    files_.push_back(path);
    AddSourceText(path, text);
}

void Compiler::AddSourceText(const std::string& path, std::string_view text) {
    // All the sources are held at once: together they keep the limit of one.
    sourceBytes_ += text.size();
    if (sourceBytes_ > kMaxDataFileBytes) {
        Error(path, 0, "the sources together are " + DescribeFileRead(FileRead::TooLarge));
        return;
    }
    SourceProblem problem;
    // Size limits are checked before parsing, so an oversized source never reaches the TOML
    // parser.
    if (!CheckSourceLimits(text, problem)) {
        Error(path, problem.line, problem.message + ", far beyond what a level needs");
        return;
    }
    try {
        documents_.push_back(std::make_unique<toml::table>(toml::parse(text, path)));
    } catch (const toml::parse_error& e) {
        Error(path, static_cast<int>(e.source().begin.line), std::string(e.description()));
        return;
    }
    const toml::table& doc = *documents_.back();
    if (const toml::node* many = doc.get("level")) {
        if (doc.size() != 1) {
            Error(path, LineOf(*many), "a source with [[level]] tables holds nothing else at its top");
            return;
        }
        const toml::array* arr = many->as_array();
        if (!arr || !arr->is_array_of_tables()) {
            Error(path, LineOf(*many), "\"level\" must be a list of tables ([[level]])");
            return;
        }
        for (const toml::node& n : *arr) AddLevel(path, *n.as_table(), LineOf(n));
    } else {
        AddLevel(path, doc, 1);
    }
}

void Compiler::AddLevel(const std::string& file, const toml::table& t, int line) {
    LevelSource src{file, &t, line, 0, {}};
    const toml::node* number = nullptr;
    // Finds LevelNumber in any case. If several spellings appear, the last one found is used here,
    // and Fill reports the repeat later.
    for (const auto& [key, node] : t)
        if (FoldCase(key.str()) == "levelnumber") number = &node;
    if (!number) {
        Error(file, line, "the level has no LevelNumber");
        return;
    }
    // Goes through ToValue, so typed forms such as { Integer = 12 } are accepted. A TOML 12.0
    // becomes a Single 12 and passes; 12.5 is refused.
    const auto value = ToValue(file, "LevelNumber", *number);
    if (!value) return;
    try {
        src.number = value->ToDouble();
    } catch (const GameError&) {
    }
    if (!value->IsNumber() || src.number != std::floor(src.number)) {
        Error(file, LineOf(*number), "LevelNumber must be a whole number");
        return;
    }
    if (src.number < kLowestLevelNumber || src.number > kHighestLevelNumber) {
        Error(file, LineOf(*number), "LevelNumber " + ShortestDecimal(src.number) +
                                         " is no level the game can play (1 to 32767)");
        return;
    }
    // Without a given identifier, level 12 becomes "Level12".
    src.id = GivenId(t).value_or("Level" + ShortestDecimal(src.number));
    if (!UsableId(src.id)) {
        Error(file, line, "UniqueID \"" + src.id + "\" is empty or reads as a number (a number would be taken for a position)");
        return;
    }
    // The levels seen so far are found by number and by identifier, not by going through them all: a
    // source of thousands of levels compiles in time proportional to its size.
    const std::string folded = FoldCase(src.id);
    // A repeated number is reported, but the level is still recorded so its other problems are
    // also found.
    if (const auto it = levelByNumber_.find(src.number); it != levelByNumber_.end()) {
        const LevelSource& other = levels_[it->second];
        Error(file, LineOf(*number),
              "LevelNumber " + ShortestDecimal(src.number) + " is already used at " + other.file + ":" +
                  std::to_string(other.line));
    }
    // A shared identifier is reported only when the numbers differ; with equal numbers the number
    // clash has already been reported.
    if (const auto id = levelById_.find(folded); id != levelById_.end() && levels_[id->second].number != src.number) {
        const LevelSource& other = levels_[id->second];
        Error(file, line, "UniqueID \"" + src.id + "\" is already used at " + other.file + ":" + std::to_string(other.line));
    }
    levelByNumber_.emplace(src.number, levels_.size());
    levelById_.emplace(folded, levels_.size());
    levels_.push_back(src);
}

// Converts one TOML value to the Variant the field will hold. TOML integers must fit a Long, so
// 3000000000 is refused. A finite real beyond the Single range is refused. Texts must survive a
// round trip through Windows-1252 and be at most 65,535 bytes in it. A one-key table picks the
// type by its exact, case-sensitive name.
std::optional<Variant> Compiler::ToValue(const std::string& file, const std::string& field, const toml::node& n) {
    const int line = LineOf(n);
    auto refuse = [&](const std::string& why) -> std::optional<Variant> {
        Error(file, line, field + ": " + why);
        return std::nullopt;
    };
    // NaN fails v != floor(v), so it is refused along with fractions and values out of range.
    auto whole = [&](double v, double lo, double hi, const char* type) -> std::optional<double> {
        if (v != std::floor(v) || v < lo || v > hi) {
            refuse(std::string("not a whole number in the range of ") + type);
            return std::nullopt;
        }
        return v;
    };
    if (const auto* i = n.as_integer()) {
        if (auto v = whole(static_cast<double>(i->get()), INT32_MIN, INT32_MAX, "a Long")) return Variant::Long(static_cast<int32_t>(*v));
        return std::nullopt;
    }
    if (const auto* f = n.as_floating_point()) {
        const double d = f->get();
        // Infinities and NaN pass this check. Fill refuses them later for number fields and dates.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return refuse("too large for a Single");
        return Variant::Single(static_cast<float>(d));
    }
    if (const auto* b = n.as_boolean()) return Variant::Boolean(b->get());
    if (const auto* s = n.as_string()) {
        const std::string& text = s->get();
        const std::string bytes = Utf8ToWindows1252(text);
        if (Windows1252ToUtf8(bytes) != text) return refuse("the text holds characters a level file cannot store");
        if (bytes.size() > 0xFFFF) return refuse("the text is longer than 65,535 characters");
        return Variant::String(text);
    }
    if (const auto* typed = n.as_table()) {
        if (typed->size() != 1) return refuse("a typed value is a table with one key, such as { Integer = 5 }");
        std::string type;
        const toml::node* innerNode = nullptr;
        for (const auto& [key, node] : *typed) {
            type = std::string(key.str());
            innerNode = &node;
        }
        const toml::node& inner = *innerNode;
        // Read as a double when toml++ can give one, which covers integers and reals. Booleans are
        // refused explicitly below.
        const std::optional<double> number = inner.value<double>();
        // The inner value is ignored, so { Null = false } also gives Null.
        if (type == "Null") return Variant::Null();
        if (type == "String") {
            if (!inner.is_string()) return refuse("{ String = ... } takes a text");
            // Runs the inner text through the plain-text checks for code page and length.
            return ToValue(file, field, inner);
        }
        if (type == "Boolean") {
            if (!inner.is_boolean()) return refuse("{ Boolean = ... } takes true or false");
            return Variant::Boolean(*inner.value<bool>());
        }
        if (!number || inner.is_boolean()) return refuse("{ " + type + " = ... } takes a number");
        if (type == "Integer") {
            // The range is that of a 16-bit integer, so { Integer = 40000 } is refused.
            if (auto v = whole(*number, INT16_MIN, INT16_MAX, "an Integer")) return Variant::Integer(static_cast<int16_t>(*v));
            return std::nullopt;
        }
        if (type == "Long") {
            if (auto v = whole(*number, INT32_MIN, INT32_MAX, "a Long")) return Variant::Long(static_cast<int32_t>(*v));
            return std::nullopt;
        }
        if (type == "Byte") {
            if (auto v = whole(*number, 0, 255, "a Byte")) return Variant::Byte(static_cast<uint8_t>(*v));
            return std::nullopt;
        }
        if (type == "Single") {
            if (std::isfinite(*number) && std::fabs(*number) > FLT_MAX) return refuse("too large for a Single");
            return Variant::Single(static_cast<float>(*number));
        }
        // Taken as given. A non-finite Double or Date is refused later by Fill.
        if (type == "Double") return Variant::Double(*number);
        if (type == "Date") return Variant::Date(*number);
        if (type == "Currency") {
            // Stored as a count of ten-thousandths rounded to nearest, so 1.25 becomes 12500. The
            // bound stays below the int64 maximum of about 9.22e18, and the negated test also
            // refuses NaN.
            const double scaled = std::nearbyint(*number * 10000.0);
            if (!(std::fabs(scaled) < 9.2e18)) return refuse("out of the range of a Currency");
            return Variant::Currency(static_cast<int64_t>(scaled));
        }
        return refuse("unknown value type \"" + type +
                      "\" (Integer, Long, Single, Double, Currency, Date, String, Boolean, Byte or Null)");
    }
    return refuse("a value of the wrong kind (a field holds a number, a text, true or false)");
}

// Matches each key against the schema without regard to case. It refuses unknown names, repeats,
// values ToValue rejects, values that do not suit the field's use, non-finite numbers and dates,
// and undrawable captions. Each refused key is reported and skipped while the rest go on, so that
// field keeps its default.
void Compiler::Fill(cLevelItem& item, const std::string& what, const std::string& file, const toml::table& t,
                    const std::set<std::string>& children) {
    std::map<std::string, int> seen;
    for (const auto& [key, node] : t) {
        const std::string name(key.str());
        if (children.count(name)) continue;
        const FieldDef* def = nullptr;
        for (const FieldDef& row : item.FieldDefs())
            if (FoldCase(row.Name) == FoldCase(name)) def = &row;
        if (!def) {
            Error(file, LineOf(node), "unknown field \"" + name + "\" in " + what);
            continue;
        }
        // Repeats are tracked by the schema's own spelling, so "LocationX" and "locationx" count
        // as the same field.
        if (const auto it = seen.find(def->Name); it != seen.end()) {
            Error(file, LineOf(node), def->Name + " is given twice (also at line " + std::to_string(it->second) + ")");
            continue;
        }
        seen[def->Name] = LineOf(node);
        const auto value = ToValue(file, def->Name, node);
        if (!value) continue;
        const FieldUse use = UseOf(item.FieldDefs(), def->Name);
        bool fits = true;
        try {
            // A text field needs an actual String. Number and Boolean fields only need the value
            // to convert.
            if (use == FieldUse::Text) fits = value->Type() == VarType::String;
            if (use == FieldUse::Number) (void)value->ToDouble();
            if (use == FieldUse::Boolean) (void)value->ToBoolean();
        } catch (const GameError&) {
            fits = false;
        }
        if (!fits) {
            const char* expected = use == FieldUse::Text ? "a text" : use == FieldUse::Number ? "a number" : "true or false";
            Error(file, LineOf(node), def->Name + " must be " + expected);
            continue;
        }
        // What `check` refuses in a level file is refused here, where the line is known: a number the
        // game reads that is not finite, and a caption the game's font cannot draw.
        if (use == FieldUse::Number || value->Type() == VarType::Date) {
            const double v = value->ToDouble();
            if (!std::isfinite(v)) {
                Error(file, LineOf(node), def->Name + " is " + (std::isnan(v) ? "not a number" : "infinite") +
                                              ": the game needs a finite number here");
                continue;
            }
        }
        // Only the level's Instructions is the caption shown with the game's font.
        if (&item.FieldDefs() == &LevelSchema() && def->Name == "Instructions") {
            const std::string caption = Utf8ToWindows1252(value->ToText());
            if (!std::all_of(caption.begin(), caption.end(), [](char c) { return FontCanDraw(static_cast<unsigned char>(c)); })) {
                Error(file, LineOf(node), "Instructions: the caption holds a character the game's font cannot draw "
                                          "(a control character such as a tab or a line break)");
                continue;
            }
        }
        item.Fields().Item(def->Name)->SetValue(*value);
    }
}

// A missing key gives no tables and no error. A key of any other shape than an array of tables is
// reported and also gives none.
std::vector<const toml::table*> Compiler::Children(const std::string& file, const toml::table& t, const char* name) {
    std::vector<const toml::table*> tables;
    const toml::node* node = t.get(name);
    if (!node) return tables;
    const toml::array* arr = node->as_array();
    if (!arr || !arr->is_array_of_tables()) {
        Error(file, LineOf(*node), std::string("\"") + name + "\" must be a list of tables ([[" + name + "]])");
        return tables;
    }
    for (const toml::node& n : *arr) tables.push_back(n.as_table());
    return tables;
}

template <class T>
std::shared_ptr<T> Compiler::AddChild(cLevelItems<T>& collection, const std::string& file, const toml::table& t,
                                      const std::string& defaultId, const std::string& what) {
    // The default identifier is used only when the table gives none as text.
    const std::string id = GivenId(t).value_or(defaultId);
    if (!UsableId(id)) {
        Error(file, LineOf(t), what + ": UniqueID \"" + id + "\" is empty or reads as a number");
        return nullptr;
    }
    try {
        // A GameError from Add is reported as a repeated identifier. Returning nullptr makes the
        // caller skip filling the item and its children.
        return collection.Add(id);
    } catch (const GameError&) {
        Error(file, LineOf(t), what + ": UniqueID \"" + id + "\" is used twice");
        return nullptr;
    }
}

bool Compiler::Build(cLevelFile& out) {
    // Levels are written in ascending number order whatever the order of the sources. Numbers are
    // unique here because Build runs only after a clean load.
    std::sort(levels_.begin(), levels_.end(), [](const auto& a, const auto& b) { return a.number < b.number; });
    out.Init();
    // A fixed date and creator make the output depend only on the sources.
    out.Fields().Item("Date")->SetValue(Variant::Date(kFixedDate));
    out.Fields().Item("Creator")->SetValue(Variant::String(kFixedCreator));
    for (const LevelSource& src : levels_) {
        const std::string f = src.file;
        std::shared_ptr<cLevel> level;
        try {
            level = out.Levels().Add(src.id);
        } catch (const GameError&) {
            Error(f, src.line, "UniqueID \"" + src.id + "\" is empty or used twice");
            continue;
        }
        const std::string lv = "level " + ShortestDecimal(src.number);
        // The child arrays are left out of Fill and built below.
        Fill(*level, lv, f, *src.table, {"bomber", "peg", "shield", "splitter"});
        int b = 0;
        for (const toml::table* t : Children(f, *src.table, "bomber")) {
            // Defaults follow position, such as "Level12.Bomber2" and "Level12.Bomber2.Color1".
            // The counter advances even when a table gives its own identifier or is refused.
            const std::string bid = src.id + ".Bomber" + std::to_string(++b);
            auto bomber = AddChild(level->Bombers(), f, *t, bid, lv + ", bomber " + std::to_string(b));
            if (!bomber) continue;
            Fill(*bomber, "a bomber", f, *t, {"color"});
            int c = 0;
            for (const toml::table* ct : Children(f, *t, "color")) {
                const std::string cid = bid + ".Color" + std::to_string(++c);
                if (auto color = AddChild(bomber->Colors(), f, *ct, cid, lv + ", colour " + std::to_string(c)))
                    Fill(*color, "a bomb colour", f, *ct, {});
            }
        }
        int n = 0;
        for (const toml::table* t : Children(f, *src.table, "peg"))
            if (auto peg = AddChild(level->Pegs(), f, *t, src.id + ".Peg" + std::to_string(++n), lv + ", peg"))
                Fill(*peg, "a peg", f, *t, {});
        n = 0;
        for (const toml::table* t : Children(f, *src.table, "shield"))
            if (auto shield = AddChild(level->Shields(), f, *t, src.id + ".Shield" + std::to_string(++n), lv + ", shield"))
                Fill(*shield, "a shield", f, *t, {});
        n = 0;
        for (const toml::table* t : Children(f, *src.table, "splitter"))
            if (auto splitter =
                    AddChild(level->Splitters(), f, *t, src.id + ".Splitter" + std::to_string(++n), lv + ", splitter"))
                Fill(*splitter, "a splitter", f, *t, {});
    }
    return errors_.empty();
}

}  // namespace

// Build runs only when the text loaded without errors. Every error collected is handed back either
// way.
bool CompileText(const std::string& name, std::string_view text, cLevelFile& out, std::vector<std::string>* errors) {
    Compiler compiler;
    const bool ok = compiler.LoadText(name, text) && compiler.Build(out);
    if (errors) *errors = compiler.Errors();
    return ok;
}

// Refuses an output that is not a regular file before reading anything. It then loads the sources,
// refuses an output that is one of them, builds, enforces the game's object limit, and serialises
// and archives the result before replacing the output. Each failure returns 1 and leaves the
// output untouched.
int Compile(const std::vector<std::string>& sources, const std::string& output) {
    // The output is written beside itself and renamed over: sound for a regular file only. A device or
    // a pipe would be replaced by a file, a folder cannot be.
    if (!IsRegularFileOrMissing(output)) {
        std::fprintf(stderr, "quelbrin-levels: %s: not a regular file, refusing to replace it (nothing written)\n",
                     output.c_str());
        return 1;
    }
    Compiler compiler;
    cLevelFile file;
    const bool loaded = compiler.Load(sources);
    std::error_code ec;
    for (const std::string& source : compiler.Files()) {
        // With an error code, a failed comparison, such as a missing output, counts as not the
        // same file.
        if (fs::equivalent(source, output, ec)) {
            std::fprintf(stderr, "quelbrin-levels: %s: the output is also a source, refusing to overwrite it "
                                 "(nothing written)\n", output.c_str());
            return 1;
        }
    }
    if (!loaded || !compiler.Build(file)) {
        compiler.PrintErrors();
        std::fprintf(stderr, "quelbrin-levels: nothing written\n");
        return 1;
    }
    // The game refuses a level file of more objects than this: so does the compiler.
    int64_t objects = file.Levels().Count();
    // The count is the levels plus every bomber, peg, shield, splitter and bomb colour.
    for (const auto& l : file.Levels()) {
        const cLevel& level = *l.item;
        objects += level.Bombers().Count() + level.Pegs().Count() + level.Shields().Count() + level.Splitters().Count();
        for (const auto& b : level.Bombers()) objects += b.item->Colors().Count();
    }
    if (objects > kMaxLevelObjects) {
        std::fprintf(stderr, "quelbrin-levels: the sources hold %lld levels and level objects, more than a level file "
                             "may (%lld); nothing written\n",
                     static_cast<long long>(objects), static_cast<long long>(kMaxLevelObjects));
        return 1;
    }
    std::string bytes;
    clsArchive archive;
    bool ok = false;
    try {
        // If serialising throws, its description is printed, ok stays false, and the save-failure
        // message below follows.
        ok = archive.WriteToBuffer(file.Serialize(), bytes);
    } catch (const GameError& e) {
        std::fprintf(stderr, "quelbrin-levels: %s\n", e.Description().c_str());
    }
    // Written beside the target and renamed over it: an old, longer file leaves nothing behind.
    if (!ok || !ReplaceFileContents(output, bytes)) {
        std::fprintf(stderr, "quelbrin-levels: %s: %s\n", output.c_str(), kLevelFileSaveFailed);
        return 1;
    }
    return 0;
}

}  // namespace quelbrin::levels_tool
