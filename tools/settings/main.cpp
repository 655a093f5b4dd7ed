// quelbrin-settings: reads and edits the game's settings data file through the game's own store.
//
//   quelbrin-settings [--file PATH] list
//   quelbrin-settings [--file PATH] get SECTION KEY
//   quelbrin-settings [--file PATH] set SECTION KEY VALUE [--type integer|long|boolean|string]
//   quelbrin-settings [--file PATH] delete SECTION [KEY]
//
// Without --file it works on Quelbrin.Dat where the game keeps it: in the game's folder (../game beside
// the tool's own folder in the build's layout, or else the tool's own folder) when that can be written,
// otherwise in the user's data directory.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "level_data/text_codepage.h"
#include "persistence/settings_catalogue.h"
#include "persistence/settings_store.h"
#include "platform/data_folder.h"

namespace {

using namespace quelbrin;
namespace fs = std::filesystem;

const char kUsage[] =
    "usage: quelbrin-settings [--file PATH] list\n"
    "       quelbrin-settings [--file PATH] get SECTION KEY\n"
    "       quelbrin-settings [--file PATH] set SECTION KEY VALUE [--type integer|long|boolean|string]\n"
    "       quelbrin-settings [--file PATH] delete SECTION [KEY]\n"
    "       quelbrin-settings --version | --help\n"
    "  --version      print the program's name and version and exit\n"
    "  -h, --help     print this text and exit\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "quelbrin-settings: %s\n", message.c_str());
    return 1;
}

// The game's settings file. Only a command that writes makes the user's folder for it: reading a
// file that is not there leaves no empty folder behind.
std::string DefaultDataFile(bool writing) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return kDataFileName;
    const fs::path game = self.parent_path().parent_path() / "game";
    const fs::path folder = fs::is_directory(game, ec) ? game : self.parent_path();
    const std::string data = writing ? PickDataFolder(folder.string()) : DataFolderPath(folder.string());
    return ((data.empty() ? folder : fs::path(data)) / kDataFileName).string();
}

const char* TypeName(VarType t) {
    switch (t) {
        case VarType::Empty: return "Empty";
        case VarType::Null: return "Null";
        case VarType::Integer: return "Integer";
        case VarType::Long: return "Long";
        case VarType::Single: return "Single";
        case VarType::Double: return "Double";
        case VarType::Currency: return "Currency";
        case VarType::Date: return "Date";
        case VarType::String: return "String";
        case VarType::Boolean: return "Boolean";
        case VarType::Byte: return "Byte";
        case VarType::List: return "List";
        default: return "Unknown";
    }
}

// The type a new value is saved with: the one asked for, else the key's present type, else the one the
// game saves it with, else String.
std::string ChooseType(const cDataFileManager& store, const std::string& section, const std::string& key) {
    if (const Variant* v = store.GetValue(section, key)) {
        switch (v->Type()) {
            case VarType::Integer: return "integer";
            case VarType::Long: return "long";
            case VarType::Boolean: return "boolean";
            default: return "string";
        }
    }
    // A section that is none of the game's own is a player's section.
    bool playerSection = true;
    for (const char* own : {settings::kOptions, settings::kPlayers, settings::kToday, settings::kHighScores,
                            settings::kHighScoresHard})
        if (FoldCase(own) == FoldCase(section)) playerSection = false;
    for (const settings::Setting* s :
         {&settings::kLogging, &settings::kFrameRate, &settings::kMode, &settings::kTest, &settings::kWindowed,
          &settings::kVolMusic, &settings::kVolEffects, &settings::kPlayerIndex, &settings::kLevelGroup,
          &settings::kSavedGameLevel, &settings::kSavedGameScore, &settings::kTodayDate, &settings::kTodayClassic,
          &settings::kTodayModern}) {
        const bool inSection = s->Section.empty() ? playerSection
                                                  : FoldCase(std::string(s->Section)) == FoldCase(section);
        if (inSection && FoldCase(std::string(s->Key)) == FoldCase(key))
            return s->SavedAs == VarType::Boolean ? "boolean" : s->SavedAs == VarType::Long ? "long" : "integer";
    }
    return "string";
}

// A text the file can hold as it is: Windows-1252 characters only, at most 65,535 of them.
bool Storable(const std::string& what, const std::string& text, std::string& why) {
    const std::string bytes = Utf8ToWindows1252(text);
    if (Windows1252ToUtf8(bytes) != text) {
        why = what + " holds characters the settings file cannot store (it keeps Windows-1252 text)";
        return false;
    }
    if (bytes.size() > 0xFFFF) {
        why = what + " is too long for the settings file (" + std::to_string(bytes.size()) +
              " characters; at most 65,535)";
        return false;
    }
    return true;
}

bool MakeValue(const std::string& text, const std::string& type, Variant& out, std::string& why) {
    try {
        if (type == "string") {
            if (!Storable("the value", text, why)) return false;
            out = Variant::String(text);
            return true;
        }
        const Variant given = Variant::String(text);
        if (type == "boolean") {
            if (!TextIsNumeric(text) && FoldCase(text) != "true" && FoldCase(text) != "false") {
                why = "\"" + text + "\" is not a Boolean (True or False)";
                return false;
            }
            out = Variant::Boolean(given.ToBoolean());
            return true;
        }
        double number;
        if (!TextIsNumeric(text, &number) || !std::isfinite(number) || number != std::floor(number)) {
            why = "\"" + text + "\" is not a whole number";
            return false;
        }
        out = type == "integer" ? Variant::Integer(given.ToInteger()) : Variant::Long(given.ToLong());
        return true;
    } catch (const GameError&) {
        why = "\"" + text + "\" is out of the range of " + (type == "integer" ? "an Integer" : "a Long");
        return false;
    }
}

// Why the store's write failed, with errno cleared before it: the system's reason, or what the store
// could not lay out as a settings file.
std::string CannotWrite(const std::string& file, const cDataFileManager& store) {
    std::string why;
    if (errno != 0) why = std::strerror(errno);
    else if (!store.CanBeWrittenBack(&why) && why.empty()) why = "its contents cannot be written to a settings file";
    return file + ": cannot write the file" + (why.empty() ? "" : ": " + why) + " (it is left as it was)";
}

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::puts("quelbrin-settings " QUELBRIN_VERSION);
        return 0;
    }
    std::string file;
    std::string type;
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--file" || args[i] == "--type") {
            if (i + 1 >= args.size()) return Usage();
            if (!(args[i] == "--file" ? file : type).empty()) {
                std::fprintf(stderr, "quelbrin-settings: %s is given twice\n", args[i].c_str());
                return 2;
            }
            (args[i] == "--file" ? file : type) = args[i + 1];
            ++i;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.empty()) return Usage();
    if (!type.empty() && type != "integer" && type != "long" && type != "boolean" && type != "string")
        return Fail("--type must be integer, long, boolean or string");
    const std::string& command = words[0];
    if (file.empty()) file = DefaultDataFile(command == "set" || command == "delete");
    const size_t n = words.size();
    if (!((command == "list" && n == 1) || (command == "get" && n == 3) || (command == "set" && n == 4) ||
          (command == "delete" && (n == 2 || n == 3))))
        return Usage();
    if (!type.empty() && command != "set") return Usage();

    cDataFileManager store;
    std::string why;
    const auto opened = store.Open(file, &why);
    if (opened == cDataFileManager::LoadResult::Damaged) return Fail(file + ": " + why);
    const bool exists = opened != cDataFileManager::LoadResult::Missing;

    if (command == "list") {
        if (!exists) return Fail(file + ": no such file");
        for (const auto& s : store.Sections()) {
            std::printf("[%s]\n", s.item->Name.c_str());
            for (const auto& k : s.item->Keys()) {
                const Variant& v = k.item->Value;
                std::string text;
                try {
                    text = v.ToText();
                } catch (const GameError&) {
                    text = "(a list)";
                }
                std::printf("%s = %s (%s)\n", k.item->Name.c_str(), text.c_str(), TypeName(v.Type()));
            }
        }
        return 0;
    }
    const std::string& section = words[1];
    if (command == "get") {
        if (!store.GetValue(section, words[2])) return Fail("no key \"" + words[2] + "\" in section \"" + section + "\"");
        std::printf("%s\n", store.GetSetting(section, words[2]).c_str());
        return 0;
    }
    if (command == "set") {
        const std::string& key = words[2];
        if (section.empty() || key.empty()) return Fail("section and key names cannot be empty");
        if (!Storable("the section name", section, why) || !Storable("the key name", key, why)) return Fail(why);
        Variant value;
        if (!MakeValue(words[3], type.empty() ? ChooseType(store, section, key) : type, value, why)) return Fail(why);
        // The file counts its sections in an Integer: a full one takes a new key only in a section it has.
        if (!store.Sections().Contains(section) && store.Sections().Count() >= kMaxSettingsSections)
            return Fail(file + ": cannot add the section \"" + section + "\": the file already holds " +
                        std::to_string(store.Sections().Count()) +
                        " sections, the most a settings file can (delete one first; the file is left as it was)");
        errno = 0;
        store.SaveSetting(section, key, value);
        if (!g_blnDataFileOK) return Fail(CannotWrite(file, store));
        return 0;
    }
    // delete
    errno = 0;
    if (n == 2) {
        if (!store.Sections().Contains(section)) return Fail("no section \"" + section + "\"");
        store.DeleteSection(section);
    } else {
        if (!store.GetValue(section, words[2])) return Fail("no key \"" + words[2] + "\" in section \"" + section + "\"");
        store.DeleteSetting(section, words[2]);
    }
    if (!g_blnDataFileOK) return Fail(CannotWrite(file, store));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // What was printed must have reached its destination (a full disk, a closed pipe): say so otherwise.
    errno = 0;
    if (std::fflush(stdout) != 0 || (status == 0 && std::ferror(stdout)))
        return Fail(std::string("cannot write the output: ") + (errno ? std::strerror(errno) : "write error"));
    return status;
}
