/*
 * Keeps two high-score tables, one per game mode, plus a best score for the current day, all as
 * sections of the data file manager. A table entry's key is a position digit followed by the
 * player's section name; its value is "score|level", with an optional third field naming a kept
 * replay file. HighScore_Check is the entry point after a game: it resets the day's bests when the
 * date has changed, raises the day's best, fills in default tables, and calls HighScore_Insert
 * when the score earns a place. Insert strips the position digits, sorts, shifts the lower entries
 * down, then deletes and rewrites the section under a Batch.
 */
#include "persistence/high_scores.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

#include "persistence/debug_log.h"
#include "persistence/settings_catalogue.h"
#include "core/conventions.h"

namespace quelbrin {
namespace {

// The score of an entry: the value before its first "|" as a whole number.
int32_t EntryScore(const SectionEntry& entry) {
    // A value without a '|' is taken whole as the score. A score text that is not a number raises
    // a type mismatch through ToLong.
    const std::string& value = entry[1];
    return Variant::String(value.substr(0, value.find('|'))).ToLong();
}

// The last index (from 0 up) whose score is at most the given one; -1 when none.
int FindPlace(const std::vector<SectionEntry>& table, int32_t score) {
    // Every entry is scanned, so on a table sorted from lowest to highest this is the highest
    // place the score beats or ties. For scores 955, 11450, 62350, 177565 and 239095, a score of
    // 70000 gives 2, and 900 gives -1.
    int p = -1;
    for (size_t i = 0; i < table.size(); ++i)
        if (EntryScore(table[i]) <= score) p = static_cast<int>(i);
    return p;
}

struct DefaultEntry {
    const char* key;
    const char* value;
};
// Keys carry the position digit, and values hold "score|level" without a replay field.
constexpr DefaultEntry kClassicDefaults[] = {
    {"4Crusher", "362500|7"}, {"3Lex", "135700|6"}, {"2Ratman", "81400|5"}, {"1OX", "36500|4"}, {"0Snake", "15300|3"}};
constexpr DefaultEntry kModernDefaults[] = {
    {"4BigBad", "239095|42"}, {"2Bull", "177565|35"}, {"3Adder", "62350|20"}, {"1Igor", "11450|9"}, {"0Zoom", "955|3"}};

// A mode's table as stored, or its defaults when it has none.
std::vector<SectionEntry> TableOrDefaults(const cDataFileManager& store, int16_t mode) {
    std::vector<SectionEntry> table;
    // The store is only read here, and the defaults are returned unsorted; FindPlace does not
    // depend on the order to decide between -1 and any other place.
    if (store.GetSectionEntries(HighScoreSection(mode), table) == 0)
        for (const DefaultEntry& entry : mode == 0 ? kClassicDefaults : kModernDefaults)
            table.push_back({entry.key, entry.value});
    return table;
}

bool Digits(const std::string& text, size_t from, size_t count) {
    // The length is checked first, so a short name fails instead of being read past its end.
    if (from + count > text.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

HighScoreValue SplitHighScoreValue(const std::string& value) {
    HighScoreValue fields;
    const size_t bar = value.find('|');
    fields.score = value.substr(0, bar);
    // With no '|' at all, the level and replay stay empty. "362500|7" gives the score "362500",
    // the level "7" and no replay.
    if (bar == std::string::npos) return fields;
    const size_t second = value.find('|', bar + 1);
    fields.level = value.substr(bar + 1, second == std::string::npos ? std::string::npos : second - bar - 1);
    // A third field is kept only when it is a well-formed replay name; anything else leaves replay
    // empty.
    if (second != std::string::npos && IsKeptReplayName(value.substr(second + 1)))
        fields.replay = value.substr(second + 1);
    return fields;
}

bool IsKeptReplayName(const std::string& name) {
    constexpr char kEnding[] = ".replay";
    constexpr size_t kEndingSize = sizeof kEnding - 1;
    size_t at;
    // The accepted form is the mode prefix, eight digits, '-', six digits, an optional copy
    // suffix, then exactly ".replay".
    if (name.rfind("classic-", 0) == 0) {
        at = 8;
    } else if (name.rfind("modern-", 0) == 0) {
        at = 7;
    } else {
        return false;
    }
    // yyyymmdd-hhmmss
    if (!Digits(name, at, 8) || name.size() <= at + 8 || name[at + 8] != '-' || !Digits(name, at + 9, 6)) return false;
    at += 15;
    if (name.size() > at && name[at] == '-') {
        // A copy number 2 to 99.
        size_t digits = 0;
        while (at + 1 + digits < name.size() && std::isdigit(static_cast<unsigned char>(name[at + 1 + digits]))) ++digits;
        // The copy number has one or two digits and no leading zero, and it may not be 1: "-2" and
        // "-10" pass, while "-1" and "-05" fail.
        if (digits < 1 || digits > 2 || name[at + 1] == '0' || (digits == 1 && name[at + 1] == '1')) return false;
        at += 1 + digits;
    }
    return name.size() == at + kEndingSize && name.compare(at, kEndingSize, kEnding) == 0;
}

// The time is converted to local time. A copy of 1 or less adds no suffix, so for copies 2 to 99
// the built names pass IsKeptReplayName.
std::string KeptReplayName(int16_t mode, int64_t when, int copy) {
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string name = std::string(mode == 0 ? "classic-" : "modern-") + stamp;
    if (copy > 1) name += "-" + std::to_string(copy);
    return name + ".replay";
}

// Counts days from the epoch through the chrono calendar: the epoch itself gives 0, the next day
// gives 1, and earlier dates give negative numbers.
int32_t SerialDay(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const sys_days epoch{std::chrono::year{1899} / December / 30};
    return static_cast<int32_t>((date - epoch).count());
}

int32_t TodaySerialDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return SerialDay(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

const char* HighScoreSection(int16_t mode) { return mode == 0 ? settings::kHighScores : settings::kHighScoresHard; }

void HighScore_DayChange(cDataFileManager& store, int32_t today) {
    const int32_t stored = Variant::String(settings::Get(store, settings::kTodayDate)).ToLong();
    // When the stored day differs from today, both daily best scores go back to 0. A stored date
    // that is not a number raises through ToLong.
    if (stored == today) return;
    store.SaveSetting(settings::kToday, "Date", Variant::Long(today));
    store.SaveSetting(settings::kToday, "Classic", Variant::Integer(0));
    store.SaveSetting(settings::kToday, "Modern", Variant::Integer(0));
}

// This writes all five default entries over the section's keys without deleting any other keys.
void HighScore_Defaults(cDataFileManager* store, int16_t mode) {
    if (!store) return;
    const char* section = HighScoreSection(mode);
    for (const DefaultEntry& entry : mode == 0 ? kClassicDefaults : kModernDefaults)
        store->SaveSetting(section, entry.key, Variant::String(entry.value));
}

std::vector<SectionEntry> HighScore_Table(cDataFileManager& store, int16_t mode) {
    std::vector<SectionEntry> entries;
    // An empty section is given its defaults on disk and then read again, so the table returned is
    // never empty.
    if (store.GetSectionEntries(HighScoreSection(mode), entries) == 0) {
        HighScore_Defaults(&store, mode);
        store.GetSectionEntries(HighScoreSection(mode), entries);
    }
    return entries;
}

// Every pair is compared, with a swap whenever the entry at i scores lower than the entry at j;
// the table ends ordered from lowest to highest score.
void HighScore_Sort(std::vector<SectionEntry>& table) {
    const size_t n = table.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (EntryScore(table[i]) < EntryScore(table[j])) std::swap(table[i], table[j]);
}

void HighScore_Insert(cDataFileManager& store, HighScoreGame& game) {
    // The flag is set before any work, so a later HighScore_Check returns at once even if this
    // call raises.
    game.blnScoreRecorded = true;
    const char* section = HighScoreSection(game.intMode);
    std::vector<SectionEntry> table;
    store.GetSectionEntries(section, table);
    for (SectionEntry& entry : table)
        if (!entry[0].empty()) entry[0].erase(0, 1);  // the position digit
    HighScore_Sort(table);
    const int p = FindPlace(table, game.lngScore);
    if (p != -1) {
        const int last = static_cast<int>(table.size()) - 1;
        // Entries 0 to p move down one place and the lowest entry drops out. For 100, 200, 300,
        // 400, 500 and a score of 350, p is 2 and the table becomes 200, 300, 350, 400, 500. At p
        // equal to the last index, that last slot is not copied from beyond the end.
        for (int i = 0; i <= p; ++i)
            if (i != last) table[static_cast<size_t>(i)] = table[static_cast<size_t>(i + 1)];
        std::string value = std::to_string(game.lngScore) + "|" + std::to_string(game.intLevel);
        if (IsKeptReplayName(game.strReplay)) value += "|" + game.strReplay;
        table[static_cast<size_t>(p)] = {game.strPlayerSection, value};
        // The table runs from the lowest score up: the last entry is first place.
        game.intPlace = static_cast<int16_t>(static_cast<int>(table.size()) - p);
    }
    // The table is rewritten in one write of the data file: an interruption leaves the old table or the new.
    cDataFileManager::Batch batch(store);
    // The old section is removed so that no stale keys remain. Entries are written from the
    // highest index down, each under its index followed by the player's section name.
    store.DeleteSection(section);
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) {
        const SectionEntry& entry = table[static_cast<size_t>(i)];
        store.SaveSetting(section, std::to_string(i) + entry[0], Variant::String(entry[1]));
    }
}

bool HighScore_Enters(const cDataFileManager& store, int16_t mode, int32_t score) {
    try {
        // Defaults stand in for an empty table here without being written, since the store is only
        // read.
        return FindPlace(TableOrDefaults(store, mode), score) != -1;
    } catch (const GameError&) {
        return false;  // a damaged table: HighScore_Check logs it
    }
}

std::set<std::string> HighScoreReplays(const cDataFileManager& store) {
    std::set<std::string> names;
    // Replay names from both modes' tables go into a set, so a name listed twice appears once.
    for (int16_t mode : {int16_t{0}, int16_t{1}}) {
        std::vector<SectionEntry> table;
        store.GetSectionEntries(HighScoreSection(mode), table);
        for (const SectionEntry& entry : table) {
            std::string replay = SplitHighScoreValue(entry[1]).replay;
            if (!replay.empty()) names.insert(std::move(replay));
        }
    }
    return names;
}

void HighScore_Check(cDataFileManager& store, HighScoreGame& game, int32_t today) {
    // step records the phase reached, and an error's log line reports it after "at Line".
    int step = 1;
    try {
        if (game.blnScoreRecorded) return;
        cDataFileManager::Batch batch(store);  // the whole check is one write of the data file
        step = 2;
        HighScore_DayChange(store, today);
        step = 3;
        const settings::Setting& daily = game.intMode == 0 ? settings::kTodayClassic : settings::kTodayModern;
        // The day's best is only ever raised, never lowered.
        if (Variant::String(settings::Get(store, daily)).ToLong() < game.lngScore)
            store.SaveSetting(settings::kToday, std::string(daily.Key), Variant::Long(game.lngScore));
        step = 4;
        const char* section = HighScoreSection(game.intMode);
        std::vector<SectionEntry> table;
        if (store.GetSectionEntries(section, table) == 0) {
            HighScore_Defaults(&store, game.intMode);
            store.GetSectionEntries(section, table);
        }
        step = 5;
        HighScore_Sort(table);
        step = 6;
        const int p = FindPlace(table, game.lngScore);
        step = 7;
        // Insert reads and sorts the table again itself; this pass only decides whether the score
        // earns a place.
        if (p != -1) HighScore_Insert(store, game);
    } catch (const GameError& e) {
        DebugLog().WriteError("HighScores.HighScore_Check", e.Number(), e.Description(), step);
    }
}

}  // namespace quelbrin
