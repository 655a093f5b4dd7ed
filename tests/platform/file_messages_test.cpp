// What the readers of the game's files say about a file they may not read, or a folder under its name:
// the reason itself, never "cannot be decoded" or "not a wave file".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/conventions.h"
#include "core/file_reading.h"
#include "platform/pcm_convert.h"
#include "presentation/textures.h"
#include "support/temp_dir.h"

namespace quelbrin {
namespace {

// Runs `say` in a child process as a user other than the files' owner (as root: the user nobody) and
// returns what it said.
std::string AsAnotherUser(const std::function<std::string()>& say) {
    int channel[2];
    if (::pipe(channel) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string said = say();
        const ssize_t written = ::write(channel[1], said.data(), said.size());
        ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 3);
    }
    ::close(channel[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = ::read(channel[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

std::string ErrorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const GameError& e) {
        return e.Description();
    }
    return "no error";
}

TEST(FileMessages, APictureOrASoundThatCannotBeReadSaysWhy) {
    test::TempDir dir;
    // Readable by everyone but for the case's doing.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
    const std::string picture = dir.File("Pointer.png"), wave = dir.File("Beep.wav");
    auto pictureError = [&] { return PictureLoadError("LoadTexture", picture, "Pointer.png").Description(); };
    auto waveError = [&] { return ErrorOf([&] { LoadWaveAsStereo(wave, 44100); }); };
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* picture;
        const char* wave;
    };
    const Case cases[] = {
        {"unreadable",
         [](const std::string& path) {
             test::WriteBytes(path, "RIFF....WAVE and the rest");
             ::chmod(path.c_str(), 0);
         },
         "Invalid picture: Pointer.png cannot be read (permission denied)", "cannot be read (permission denied)"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "Invalid picture: Pointer.png is not a file (a folder)", "is a directory, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& path : {picture, wave}) {
            std::filesystem::remove_all(path);
            c.make(path);
        }
        const std::string saidOfPicture = AsAnotherUser(pictureError), saidOfWave = AsAnotherUser(waveError);
        EXPECT_EQ(saidOfPicture, c.picture);
        EXPECT_NE(saidOfWave.find(wave + ": " + c.wave), std::string::npos) << saidOfWave;
        EXPECT_EQ(saidOfWave.find("not a wave file"), std::string::npos) << saidOfWave;
    }
    EXPECT_EQ(DescribeFileRead(FileRead::Directory), "is a directory, not a file");
}

}  // namespace
}  // namespace quelbrin
