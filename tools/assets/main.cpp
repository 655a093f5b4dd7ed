// quelbrin-assets: paints every picture, synthesises every sound effect and composes every music
// track of the game, and writes them into a game folder's Images/ and Sounds/.
//
//   quelbrin-assets GAME_FOLDER [--only images|sounds|music] [--contact-sheet FILE]
//   quelbrin-assets --contact-sheet FILE [--preview FILE]
//   quelbrin-assets --icons FOLDER
//
// --contact-sheet writes every picture with its frame grid; --preview writes scenes of the game
// put together from the pictures, as the game places them. --icons writes the desktop icon at every
// size of kIconSizes into FOLDER as an icon theme lays them out (FOLDER/32x32/apps/quelbrin.png, ...),
// and the scalable one as FOLDER/scalable/apps/quelbrin.svg. The game folder's Images/ also gets the
// icon the game's window shows.
//
// The output depends on nothing but this program: every random choice has a fixed seed.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assets/catalogue.h"
#include "tools/assets/contact_sheet.h"
#include "tools/assets/icon.h"
#include "tools/assets/image_io.h"
#include "tools/assets/preview.h"
#include "tools/assets/sound_files.h"
#include "tools/assets/text.h"

namespace quelbrin::assets {

std::string FontFolder() {
#ifdef QUELBRIN_FONT_DIR
    return QUELBRIN_FONT_DIR;
#else
    return "/usr/share/fonts/truetype/dejavu";
#endif
}

namespace {

const char kUsage[] =
    "usage: quelbrin-assets GAME_FOLDER [--only images|sounds|music] [--contact-sheet FILE] [--preview FILE]\n"
    "       quelbrin-assets [--contact-sheet FILE] [--preview FILE]\n"
    "       quelbrin-assets --icons FOLDER\n"
    "       quelbrin-assets --help\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<Canvas> PaintAll() {
    const auto& entries = Pictures();
    std::vector<Canvas> out(entries.size());
    // Two workers: the pictures are independent of each other.
    std::vector<std::future<void>> jobs;
    for (int worker = 0; worker < 2; ++worker)
        jobs.push_back(std::async(std::launch::async, [&, worker] {
            for (size_t i = static_cast<size_t>(worker); i < entries.size(); i += 2) out[i] = entries[i].paint();
        }));
    for (auto& j : jobs) j.get();
    return out;
}

int Run(int argc, char** argv) {
    std::string folder, sheet, only, preview, icons;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--contact-sheet" && i + 1 < argc) sheet = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--preview" && i + 1 < argc) preview = argv[++i];
        else if (a == "--icons" && i + 1 < argc) icons = argv[++i];
        else if (!a.empty() && a[0] != '-' && folder.empty()) folder = a;
        else return Usage();
    }
    if (!icons.empty()) {
        if (!folder.empty() || !sheet.empty() || !preview.empty() || !only.empty()) return Usage();
        for (const int size : kIconSizes) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path dir = std::filesystem::path(icons) / name / "apps";
            std::filesystem::create_directories(dir);
            WritePng((dir / "quelbrin.png").string(), PaintIcon(size), false);
        }
        const std::filesystem::path scalable = std::filesystem::path(icons) / "scalable" / "apps";
        std::filesystem::create_directories(scalable);
        WriteText((scalable / "quelbrin.svg").string(), IconSvg());
        return 0;
    }
    if (folder.empty() && sheet.empty() && preview.empty()) return Usage();
    if (!only.empty() && only != "images" && only != "sounds" && only != "music") return Usage();
    SetFontFolder(FontFolder());
    namespace fs = std::filesystem;

    bool images = only.empty() || only == "images";
    if (images || !sheet.empty() || !preview.empty()) {
        std::vector<Canvas> pictures = PaintAll();
        if (!folder.empty() && images) {
            fs::path dir = fs::path(folder) / "Images";
            fs::create_directories(dir);
            const auto& entries = Pictures();
            for (size_t i = 0; i < entries.size(); ++i) {
                std::string path = (dir / entries[i].file).string();
                if (entries[i].jpeg) WriteJpeg(path, pictures[i], 92);
                else WritePng(path, pictures[i], entries[i].keyedOnBlack);
            }
            WritePng((dir / kWindowIconFile).string(), PaintIcon(kWindowIconSize), false);
        }
        if (!sheet.empty()) WritePng(sheet, ContactSheet(Pictures(), pictures), false);
        if (!preview.empty()) WritePng(preview, PreviewScenes(Pictures(), pictures), false);
    }
    if (!folder.empty()) {
        fs::path dir = fs::path(folder) / "Sounds";
        if (only.empty() || only == "sounds") {
            fs::create_directories(dir);
            WriteSoundEffects(dir.string());
        }
        if (only.empty() || only == "music") {
            fs::create_directories(dir);
            WriteMusicTracks(dir.string());
        }
    }
    return 0;
}

}  // namespace
}  // namespace quelbrin::assets

int main(int argc, char** argv) {
    int status = 0;
    try {
        status = quelbrin::assets::Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quelbrin-assets: %s\n", e.what());
        return 1;
    }
    // What was printed must have reached its destination (a full disk, a closed pipe): say so otherwise.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quelbrin-assets: cannot write the output: %s\n", errno ? std::strerror(errno) : "write error");
        return 1;
    }
    return status;
}
