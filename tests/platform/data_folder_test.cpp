// Where the game finds its data and where it writes its own files.
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/temp_dir.h"

namespace quelbrin {
namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is saved before the change so the destructor can put it back, or unset the
    // variable if it was not set before.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Only the write bits for owner, group and others are added or removed; read and execute bits are
// untouched.
void SetReadOnly(const fs::path& p, bool readOnly) {
    const auto write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(p, write, readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

// The expected order is the game folder if it is writable, then $XDG_DATA_HOME/quelbrin if that
// path is absolute, then $HOME/.local/share/quelbrin. An empty string is returned when the chosen
// user folder cannot be written. Any folder returned must exist afterwards.
TEST(DataFolder, BesideTheGameWhenWritableElseTheUsersDataDirectory) {
    test::TempDir dir;
    const fs::path game = dir.Path() / "game", xdg = dir.Path() / "xdg", home = dir.Path() / "home";
    fs::create_directories(game);
    fs::create_directories(home);
    const struct {
        const char* what;
        bool gameReadOnly;
        std::optional<std::string> xdgHome;
        bool xdgReadOnly;  // the user's quelbrin folder exists and is marked read-only
        std::string expected;
    } table[] = {
        {"writable game folder", false, xdg.string(), false, game.string()},
        {"XDG_DATA_HOME", true, xdg.string(), false, (xdg / "quelbrin").string()},
        {"no XDG_DATA_HOME", true, std::nullopt, false, (home / ".local" / "share" / "quelbrin").string()},
        {"relative XDG_DATA_HOME is ignored", true, std::string("relative"), false,
         (home / ".local" / "share" / "quelbrin").string()},
        {"nowhere to write", true, xdg.string(), true, ""},
    };
    for (const auto& row : table) {
        // Folders left by the previous row are cleared first, so each row shows whether
        // PickDataFolder creates its folder.
        fs::remove_all(xdg);
        fs::remove_all(home / ".local");
        if (row.xdgReadOnly) {
            fs::create_directories(xdg / "quelbrin");
            SetReadOnly(xdg / "quelbrin", true);
        }
        SetReadOnly(game, row.gameReadOnly);
        ScopedEnv x("XDG_DATA_HOME", row.xdgHome);
        ScopedEnv h("HOME", home.string());
        EXPECT_EQ(PickDataFolder(game.string()), row.expected) << row.what;
        if (!row.expected.empty()) {
            EXPECT_TRUE(fs::is_directory(row.expected)) << row.what;
        }
        // Write access is given back so the next row starts from a writable game folder.
        SetReadOnly(game, false);
        if (row.xdgReadOnly) SetReadOnly(xdg / "quelbrin", false);
    }
}

// Each path is taken relative to the temporary root, where finding Levels.dat marks the data
// folder. For example, usr/games maps to usr/share/games/quelbrin and opt/bin maps to
// opt/share/quelbrin. Without data anywhere, the executable's folder is returned.
TEST(DataFolder, AnInstalledGameFindsItsDataFromItsOwnPlace) {
    test::TempDir dir;
    const fs::path root = dir.Path();
    const struct {
        const char* exe;
        const char* data;
    } table[] = {
        {"folder", "folder"},
        {"usr/games", "usr/share/games/quelbrin"},
        {"opt/bin", "opt/share/quelbrin"},
        {"lonely/bin", nullptr},  // no data anywhere: the executable's own folder
    };
    for (const auto& row : table) {
        fs::create_directories(root / row.exe);
        if (row.data) {
            fs::create_directories(root / row.data);
            test::WriteBytes((root / row.data / "Levels.dat").string(), "x");
        }
        const fs::path expected = root / (row.data ? row.data : row.exe);
        EXPECT_EQ(FindGameFolder((root / row.exe).string()), expected.string()) << row.exe;
    }
}

TEST(DataFolder, AnInstalledGameWritesToTheUsersDataDirectoryEvenWhereItsFolderCouldBeWritten) {
    // As for the system's administrator: the installed folders are writable, yet none gets a file.
    test::TempDir dir;
    const fs::path games = dir.Path() / "usr" / "games", data = dir.Path() / "usr" / "share" / "games" / "quelbrin";
    const fs::path xdg = dir.Path() / "xdg";
    fs::create_directories(games);
    fs::create_directories(data);
    test::WriteBytes((data / "Levels.dat").string(), "x");
    ScopedEnv x("XDG_DATA_HOME", xdg.string());
    // Even though the games folder can be written, the installed layout sends files to
    // $XDG_DATA_HOME/quelbrin, and is_empty shows nothing was created beside the executable.
    EXPECT_EQ(PickDataFolder(games.string()), (xdg / "quelbrin").string());
    EXPECT_TRUE(fs::is_empty(games));
}

}  // namespace
}  // namespace quelbrin
