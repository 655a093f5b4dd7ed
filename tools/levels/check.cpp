// check: loads a level file as the game does and reports what would stop or spoil play.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/game_globals.h"
#include "level_data/level_file.h"
#include "level_data/text_codepage.h"
#include "tools/levels/level_tool.h"

namespace quelbrin::levels_tool {
namespace {

// Sprite sizes of the level objects in play.
constexpr double kBomberSize = 64;
// Sprites extend right and down from LocationX/LocationY, as InPlayfield assumes.
constexpr double kPegSize = 32;  // pegs and splitters
constexpr double kShieldWidth = 64, kShieldHeight = 16;

// Levels 51 to 53 are the bonus levels, and 53 is the highest level the gap report looks for.
constexpr int kFirstBonusLevel = 51, kLastLevel = 53;
// Compared with the caption's length in Windows-1252 bytes, which is one byte per character.
constexpr size_t kMaxCaption = 70;

// Textures a bomber can be drawn with.
const std::set<double> kBomberStyles = {6, 7, 17};

// Gathers the problems of one level file. Each problem is printed as soon as it is found, and the
// count decides Check's exit status.
class Checker {
public:
    explicit Checker(std::string path) : path_(std::move(path)) {}
    void Problem(const std::string& where, const std::string& what) {
        // Prints "path: where: what", or "path: what" when where is empty.
        std::printf("%s: %s%s%s\n", path_.c_str(), where.c_str(), where.empty() ? "" : ": ", what.c_str());
        ++problems_;
    }
    int Problems() const { return problems_; }

    // Every field the game converts to a number or a Boolean must convert, and every number it reads
    // and every date must be a finite one (an infinite DropSpeed or a date that is no number spoils play
    // and the file).
    bool Readable(const cLevelItem& item, const std::string& where) { return Readable(item.Fields(), item.FieldDefs(), where); }
    // Classifies each field with UseOf. Number fields, and any value typed as a Date, must convert
    // to a finite double. Boolean and Text fields only have to convert. Fields of other uses are
    // not checked. A conversion GameError becomes a problem. Callers check an item's details only
    // when this returns true, so the 0/false/"" fallbacks below do not raise follow-on reports.
    bool Readable(const cFields& fields, const FieldSchema& schema, const std::string& where) {
        bool ok = true;
        for (const auto& entry : fields) {
            const cField& f = *entry.item;
            const FieldUse use = UseOf(schema, f.Name());
            try {
                const bool date = f.Value().Type() == VarType::Date;
                if (use == FieldUse::Number || date) {
                    const double v = f.Value().ToDouble();
                    if (!std::isfinite(v)) {
                        Problem(where, f.Name() + " is " + (std::isnan(v) ? "not a number" : "infinite") +
                                           (date ? " (a date must be a finite number of days)" : ""));
                        ok = false;
                    }
                }
                if (use == FieldUse::Boolean) (void)f.Value().ToBoolean();
                if (use == FieldUse::Text) (void)f.Value().ToText();
            } catch (const GameError& e) {
                Problem(where, f.Name() + " cannot be read (" + e.Description() + ")");
                ok = false;
            }
        }
        return ok;
    }

    // These lenient readers return 0, false or "" when a field does not convert. They are meant
    // for items that Readable has already passed.
    static double Number(const cLevelItem& item, const char* field) {
        try {
            return item.Fields().Item(field)->Value().ToDouble();
        } catch (const GameError&) {
            return 0;
        }
    }
    static bool Flag(const cLevelItem& item, const char* field) {
        try {
            return item.Fields().Item(field)->Value().ToBoolean();
        } catch (const GameError&) {
            return false;
        }
    }
    static std::string Text(const cLevelItem& item, const char* field) {
        try {
            return item.Fields().Item(field)->Value().ToText();
        } catch (const GameError&) {
            return "";
        }
    }

    // A sprite of the given size at the item's location must lie inside the playfield.
    void InPlayfield(const cLevelItem& item, const std::string& where, double width, double height) {
        const double x = Number(item, "LocationX"), y = Number(item, "LocationY");
        // The whole sprite must fit: its left and top edges are at or past the playfield's left
        // and top, and x + width and y + height are at or within its right and bottom.
        if (x < kPlayfield.left || x + width > kPlayfield.right || y < kPlayfield.top || y + height > kPlayfield.bottom)
            Problem(where, "at (" + ShortestDecimal(x) + ", " + ShortestDecimal(y) + ") it is not inside the playfield");
    }

    void Caption(const cLevel& level, const std::string& where) {
        // Converted to Windows-1252, the code page the font is checked in, so both the length and
        // FontCanDraw work byte by byte. An undrawable byte is reported only once.
        const std::string caption = Utf8ToWindows1252(Text(level, "Instructions"));
        if (caption.size() > kMaxCaption)
            Problem(where, "the caption has " + std::to_string(caption.size()) + " characters, more than " +
                               std::to_string(kMaxCaption));
        for (const char c : caption)
            if (!FontCanDraw(static_cast<unsigned char>(c))) {
                Problem(where, "the caption holds a character the game's font cannot draw");
                break;
            }
    }

    void Bomber(const cBomber& bomber, const cLevel& level, double orientation, const std::string& bw) {
        if (Number(bomber, "DropSpeed") == 0) Problem(bw, "DropSpeed 0: the bomber can never pick a speed");
        // The lookup needs an exact match, so a Style of 6.5 is reported.
        if (!kBomberStyles.count(Number(bomber, "Style")))
            Problem(bw, "Style " + ShortestDecimal(Number(bomber, "Style")) + " is not a bomber texture (6, 7 or 17)");
        InPlayfield(bomber, bw, kBomberSize, kBomberSize);
        const double x = Number(bomber, "LocationX"), y = Number(bomber, "LocationY");
        const double xMin = Number(bomber, "XMin"), xMax = Number(bomber, "XMax");
        // A moving bomber's XMax is the right limit of its sprite, so it is compared with the
        // playfield's right edge as it stands.
        if (xMin < kPlayfield.left || xMax > kPlayfield.right)
            Problem(bw, "XMin..XMax " + ShortestDecimal(xMin) + ".." + ShortestDecimal(xMax) + " leaves the playfield");
        // Equal limits pin the bomber's left edge there.
        const bool pinned = xMin == xMax;
        // A pinned bomber must start exactly at the limit. Otherwise the whole sprite must lie
        // within XMin..XMax: with 100..300, x may run from 100 to 236.
        if (pinned ? x != xMax : (x < xMin || x + kBomberSize > xMax))
            Problem(bw, "starts at x " + ShortestDecimal(x) + ", outside its XMin..XMax");
        const double yMin = Number(bomber, "YMin"), yMax = Number(bomber, "YMax");
        // The vertical range is checked only for a moving bomber with a non-empty range. Its
        // bottom must leave room for the sprite, and the start y is compared with the top-edge
        // limits.
        if (Flag(bomber, "Moving") && yMin != yMax) {
            if (yMin < kPlayfield.top || yMax + kBomberSize > kPlayfield.bottom)
                Problem(bw, "YMin..YMax " + ShortestDecimal(yMin) + ".." + ShortestDecimal(yMax) + " leaves the playfield");
            if (y < yMin || y > yMax) Problem(bw, "starts at y " + ShortestDecimal(y) + ", outside its YMin..YMax");
        }

        // A Number of -1 marks a target colour. Positive Numbers are floored and summed, so 2.7
        // counts as 2. An active colour with a non-zero Number and a non-zero Reverse means bombs
        // can return to the bomber.
        bool target = false, comesBack = false;
        double counted = 0;
        for (const auto& c : bomber.Colors()) {
            const cColor& color = *c.item;
            const std::string cw = bw + ", colour " + color.UniqueID();
            // An unreadable colour is skipped entirely and adds nothing to the target, count or
            // comesBack checks.
            if (!Readable(color, cw)) continue;
            const double n = Number(color, "Number");
            if (n == -1) target = true;
            if (n > 0) counted += std::floor(n);
            if (n != 0 && Number(color, "Reverse") != 0 && Flag(color, "Active")) comesBack = true;
            const double band = Number(color, "Color");
            if (band != 0 && band != 1 && band != 2 && band != 3)
                Problem(cw, "Color " + ShortestDecimal(band) + " is not a bomb colour (0 to 3)");
            // Upside-down levels turn the speeds round themselves.
            if (n != 0 && (Number(color, "VelocityYMin") <= 0 || Number(color, "VelocityYMax") <= 0))
                Problem(cw, "VelocityYMin and VelocityYMax must be positive (toward the paddles)");
        }
        // A bomber that is not a target only has to drop at least one bomb in total.
        if (!target) {
            if (counted < 1) Problem(bw, "drops no bombs (no colour with a Number of 1 or more)");
            return;
        }
        // Orientation has already been rounded, so a value of 1.2 counts as 1 here.
        if (orientation != 1) {
            Problem(bw, "a target bomber on an upside-down level, where no bomber can be hit");
            return;
        }
        // Without bouncing bombs only a peg that throws bombs back up, below the bomber's path, can hit it.
        const double right = pinned ? xMax + kBomberSize : xMax;
        for (const auto& p : level.Pegs()) {
            const cPeg& peg = *p.item;
            const double px = Number(peg, "LocationX");
            if (std::nearbyint(Number(peg, "Style")) == 1 && px + kPegSize > xMin && px < right &&
                Number(peg, "LocationY") > y)
                comesBack = true;
        }
        if (!comesBack)
            Problem(bw, "a target bomber that nothing can hit: no dangerous Reverse colour and no style-1 peg below it");
    }

    void Level(const cLevel& level) {
        const double number = Number(level, "LevelNumber");
        const std::string where = "level " + ShortestDecimal(number) + " (" + level.UniqueID() + ")";
        // An unreadable level stops here, and none of its bombers, pegs, shields or splitters are
        // checked.
        if (!Readable(level, where)) return;
        // Orientation and Paddles are rounded before their range checks, so 2.4 passes as 2.
        const double orientation = std::nearbyint(Number(level, "Orientation"));
        if (orientation != 1 && orientation != 2)
            Problem(where, "Orientation " + ShortestDecimal(orientation) + " places no paddles (1 or 2)");
        const double paddles = std::nearbyint(Number(level, "Paddles"));
        if (paddles < 1 || paddles > 3) Problem(where, "Paddles " + ShortestDecimal(paddles) + " is not 1 to 3");
        // Only a BonusLevel of exactly 1 counts as set, and it must agree with whether the number
        // is 51 to 53.
        const bool bonus = Number(level, "BonusLevel") == 1;
        if (bonus != (number >= kFirstBonusLevel && number <= kLastLevel))
            Problem(where, bonus ? "BonusLevel 1 on a level that is not 51 to 53"
                                 : "levels 51 to 53 are bonus levels and need BonusLevel 1");
        Caption(level, where);
        if (level.Bombers().Count() == 0) Problem(where, "no bombers: the level is won before it starts");
        for (const auto& b : level.Bombers()) {
            const cBomber& bomber = *b.item;
            const std::string bw = where + ", bomber " + bomber.UniqueID();
            if (Readable(bomber, bw)) Bomber(bomber, level, orientation, bw);
        }
        for (const auto& p : level.Pegs()) {
            const std::string pw = where + ", peg " + p.item->UniqueID();
            if (Readable(*p.item, pw)) InPlayfield(*p.item, pw, kPegSize, kPegSize);
        }
        for (const auto& s : level.Shields()) {
            const std::string sw = where + ", shield " + s.item->UniqueID();
            if (Readable(*s.item, sw)) InPlayfield(*s.item, sw, kShieldWidth, kShieldHeight);
        }
        for (const auto& s : level.Splitters()) {
            const std::string sw = where + ", splitter " + s.item->UniqueID();
            if (Readable(*s.item, sw)) InPlayfield(*s.item, sw, kPegSize, kPegSize);
        }
    }

private:
    std::string path_;
    int problems_ = 0;
};

}  // namespace
// Returns 1 if any problem was printed and 0 otherwise. A file that failed to load is still
// checked when some levels came through. Each level's number is range-checked and checked for
// duplicates before Level runs its own checks, and Level runs even after a number problem.
int Check(const std::string& path) {
    cLevelFile file;
    std::string why;
    Checker checker(path);
    if (!LoadLevelFile(path, file, &why)) {
        checker.Problem("", why);
        if (file.Levels().Count() == 0) return 1;
    }
    // Checks the file's own fields against the file schema.
    checker.Readable(file.Fields(), file.FieldDefs(), "the file's fields");
    std::map<double, std::string> numbers;
    for (const auto& l : file.Levels()) {
        const cLevel& level = *l.item;
        const Variant& value = level.Fields().Item("LevelNumber")->Value();
        double number = 0;
        try {
            number = value.ToDouble();
        } catch (const GameError&) {
            checker.Problem("level " + level.UniqueID(), "LevelNumber is not a number");
            continue;
        }
        if (!(number >= kLowestLevelNumber && number <= kHighestLevelNumber))
            checker.Problem("level " + level.UniqueID(), "LevelNumber " + ShortestDecimal(number) +
                                                            " is no level the game can play (1 to 32767)");
        // emplace keeps the first level of each number, so numbers[number] names the one reported
        // as found first.
        if (!numbers.emplace(number, level.UniqueID()).second)
            checker.Problem("level " + level.UniqueID(), "LevelNumber " + ShortestDecimal(number) +
                                                            " is also that of " + numbers[number] +
                                                            ", which the game finds first");
        checker.Level(level);
    }
    // The game plays levels 1 to 50 and the bonus levels 51 to 53; missing ones are shown as ranges.
    for (int n = 1; n <= kLastLevel; ++n) {
        // For each missing number, last extends while the next number is also missing, and n jumps
        // to last so the loop resumes after the gap. With 11 to 13 missing, a single problem reads
        // "no levels numbered 11 to 13".
        if (numbers.count(n)) continue;
        int last = n;
        while (last < kLastLevel && !numbers.count(last + 1)) ++last;
        checker.Problem("", last == n ? "no level numbered " + std::to_string(n)
                                      : "no levels numbered " + std::to_string(n) + " to " + std::to_string(last));
        n = last;
    }
    // Missing level numbers count too, so a file with a gap exits with 1 even when every level in
    // it is sound.
    if (checker.Problems() > 0) return 1;
    std::printf("%s: %d levels, nothing in the way of play\n", path.c_str(), file.Levels().Count());
    return 0;
}

}  // namespace quelbrin::levels_tool
