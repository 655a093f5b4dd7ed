// check: loads a level file as the game does and reports what would stop or spoil play.
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "level_data/level_file.h"
#include "tools/levels/level_tool.h"

namespace quelbrin::levels_tool {
namespace {

class Checker {
public:
    explicit Checker(std::string path) : path_(std::move(path)) {}
    void Problem(const std::string& where, const std::string& what) {
        std::printf("%s: %s%s%s\n", path_.c_str(), where.c_str(), where.empty() ? "" : ": ", what.c_str());
        ++problems_;
    }
    int Problems() const { return problems_; }

    // Every field the game converts to a number or a Boolean must convert.
    bool Readable(const cLevelItem& item, const std::string& where) {
        bool ok = true;
        for (const auto& entry : item.Fields()) {
            const cField& f = *entry.item;
            const FieldUse use = UseOf(item.FieldDefs(), f.Name());
            try {
                if (use == FieldUse::Number) (void)f.Value().ToDouble();
                if (use == FieldUse::Boolean) (void)f.Value().ToBoolean();
                if (use == FieldUse::Text) (void)f.Value().ToText();
            } catch (const GameError& e) {
                Problem(where, f.Name() + " cannot be read (" + e.Description() + ")");
                ok = false;
            }
        }
        return ok;
    }

    static double Number(const cLevelItem& item, const char* field) {
        try {
            return item.Fields().Item(field)->Value().ToDouble();
        } catch (const GameError&) {
            return 0;
        }
    }

    void Level(const cLevel& level) {
        const double number = Number(level, "LevelNumber");
        const std::string where = "level " + ShortestDecimal(number) + " (" + level.UniqueID() + ")";
        if (!Readable(level, where)) return;
        const double orientation = std::nearbyint(Number(level, "Orientation"));
        if (orientation != 1 && orientation != 2)
            Problem(where, "Orientation " + ShortestDecimal(orientation) + " places no paddles (1 or 2)");
        const double paddles = std::nearbyint(Number(level, "Paddles"));
        if (paddles < 1 || paddles > 3) Problem(where, "Paddles " + ShortestDecimal(paddles) + " is not 1 to 3");
        if (level.Bombers().Count() == 0) Problem(where, "no bombers: the level is won before it starts");
        for (const auto& b : level.Bombers()) {
            const cBomber& bomber = *b.item;
            const std::string bw = where + ", bomber " + bomber.UniqueID();
            if (!Readable(bomber, bw)) continue;
            if (Number(bomber, "DropSpeed") == 0) Problem(bw, "DropSpeed 0: the bomber can never pick a speed");
            bool target = false;
            int bombs = 0;
            for (const auto& c : bomber.Colors()) {
                const cColor& color = *c.item;
                const std::string cw = bw + ", colour " + color.UniqueID();
                if (!Readable(color, cw)) continue;
                const double n = Number(color, "Number");
                if (n == -1) target = true;
                if (n != 0) ++bombs;
                const double band = Number(color, "Color");
                if (band != 0 && band != 1 && band != 2 && band != 3)
                    Problem(cw, "Color " + ShortestDecimal(band) + " is not a bomb colour (0 to 3)");
                if (n != 0 && Number(color, "VelocityYMin") == 0 && Number(color, "VelocityYMax") == 0)
                    Problem(cw, "VelocityY 0: its bombs never leave the bomber's height");
            }
            if (bombs == 0) Problem(bw, "drops no bombs (no colour with a non-zero Number)");
            if (target && orientation == 2)
                Problem(bw, "a target bomber on an upside-down level, where no bomber can be hit");
        }
        for (const auto& p : level.Pegs()) Readable(*p.item, where + ", peg " + p.item->UniqueID());
        for (const auto& s : level.Shields()) Readable(*s.item, where + ", shield " + s.item->UniqueID());
        for (const auto& s : level.Splitters()) Readable(*s.item, where + ", splitter " + s.item->UniqueID());
    }

private:
    std::string path_;
    int problems_ = 0;
};

}  // namespace

int Check(const std::string& path) {
    cLevelFile file;
    std::string why;
    Checker checker(path);
    if (!LoadLevelFile(path, file, &why)) {
        checker.Problem("", why);
        if (file.Levels().Count() == 0) return 1;
    }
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
        if (!numbers.emplace(number, level.UniqueID()).second)
            checker.Problem("level " + level.UniqueID(), "LevelNumber " + ShortestDecimal(number) +
                                                            " is also that of " + numbers[number] +
                                                            ", which the game finds first");
        checker.Level(level);
    }
    // The game plays levels 1 to 50 and the bonus levels 51 to 53; missing ones are shown as ranges.
    for (int n = 1; n <= 53; ++n) {
        if (numbers.count(n)) continue;
        int last = n;
        while (last < 53 && !numbers.count(last + 1)) ++last;
        checker.Problem("", last == n ? "no level numbered " + std::to_string(n)
                                      : "no levels numbered " + std::to_string(n) + " to " + std::to_string(last));
        n = last;
    }
    if (checker.Problems() > 0) return 1;
    std::printf("%s: %d levels, nothing in the way of play\n", path.c_str(), file.Levels().Count());
    return 0;
}

}  // namespace quelbrin::levels_tool
