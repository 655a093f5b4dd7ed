/*
 * Maps texture slots to picture files and loads them through the global device into g_aTextures.
 * Each load checks that the path opens as a readable regular file and that its header declares
 * sides within kMaxPictureSide. It also keeps the decoded bytes of all slots together under
 * kMaxPictureBytesInAll. Failures are thrown as GameError, with PictureLoadError naming the cause.
 * TextureOf hands slots to the sprite builders, ReleaseTextures empties every slot and its byte
 * count, and loading steps are mapped to slots.
 */
#include "presentation/textures.h"

#include <filesystem>

#include "core/file_reading.h"
#include "presentation/graphics_globals.h"
#include "presentation/picture_header.h"
#include "core/conventions.h"

namespace quelbrin {

namespace {
// Colour keys go to the device only for entries whose second field is true; the JPEG backgrounds
// have no key.
constexpr uint32_t kBlack = 0xFF000000;  // opaque black
constexpr uint32_t kCyan = 0x0000FFFF;   // fully transparent: removes nothing visible
constexpr uint32_t kRed = 0x00FF0000;    // fully transparent: removes nothing visible
}  // namespace

// Slot numbers have gaps (8, 14, 15 and others have no file); a slot with no entry makes
// LoadTexture throw a subscript error.
const std::array<TextureFile, 43> kTextureFiles = {{
    {1, "OrbSheet.png", true, kBlack},
    {2, "Paddlegrid.png", true, kBlack},
    {3, "Progress.png", true, kBlack},
    {4, "Background1.jpg", false, 0},
    {5, "checks.png", true, kBlack},
    {6, "Dropper2.png", true, kCyan},
    {7, "Dropper3.png", true, kCyan},
    {9, "GetReady.png", true, kRed},
    {10, "GameOver.png", true, kRed},
    {11, "Pointer.png", true, kBlack},
    {12, "Scores.png", true, kBlack},
    {13, "DropBlue.png", true, kBlack},
    {16, "Particles.png", true, kBlack},
    {17, "Dropper1.png", true, kCyan},
    {18, "Fonts.PNG", true, kBlack},
    {19, "Star.png", true, kBlack},
    {20, "asteroids.png", true, kBlack},
    {23, "Cities.png", true, kCyan},
    {24, "Labels.png", true, kBlack},
    {28, "X.png", true, kBlack},
    {29, "Background2.jpg", false, 0},
    {30, "Background3.jpg", false, 0},
    {31, "Sheild.png", true, kCyan},
    {32, "Splitter.png", true, kCyan},
    {33, "Peg.png", true, kCyan},
    {34, "Shark.png", true, kCyan},
    {35, "EnvEff1.png", true, kCyan},
    {38, "frmStartup.png", true, kCyan},
    {39, "frmOptions.png", true, kCyan},
    {40, "frmPlayers.png", true, kCyan},
    {41, "frmNewPlayer.png", true, kCyan},
    {42, "frmLevels.png", true, kCyan},
    {43, "frmMessageBox.png", true, kCyan},
    {44, "frmHighLights.png", true, kCyan},
    {45, "frmOverlayStartup.png", true, kCyan},
    {46, "frmOverlayOptions.png", true, kCyan},
    {47, "frmOverlayPlayers.png", true, kCyan},
    {48, "frmOverlayNewPlayer.png", true, kCyan},
    {49, "frmOverlayLevels.png", true, kCyan},
    {50, "frmOverlayMessageBox.png", true, kCyan},
    {53, "Explosion_Particle.png", true, kCyan},
    {54, "Slider.png", true, kCyan},
    {55, "Junk.png", true, kCyan},
}};

// One longer than the slot count so a slot number indexes directly; entry 0 is not served by
// TextureOf.
std::array<TextureRef, kTextureSlots + 1> g_aTextures;

namespace {
// What each slot's decoded picture takes (4 bytes a pixel, as its header declares it).
std::array<uint64_t, kTextureSlots + 1> g_aTextureBytes{};
}  // namespace

// A linear search returning the first entry with the slot, or null.
const TextureFile* TextureFileOfSlot(int slot) {
    for (const auto& t : kTextureFiles)
        if (t.slot == slot) return &t;
    return nullptr;
}

std::string ImagePath(const std::string& gameFolder, const std::string& file) {
    return gameFolder + "/Images/" + file;
}

// It only diagnoses, returning the error for the caller to throw. File problems are reported
// first, then an oversized header; anything else is a decoding failure.
GameError PictureLoadError(const std::string& location, const std::string& path, const std::string& file) {
    // What is at the path, found by opening it as a reader would (never waiting on a pipe).
    switch (CheckFileForReading(path, UINT64_MAX)) {
        case FileRead::Ok: break;
        case FileRead::Missing: return GameError(kErrFileNotFound, location, "File not found: " + file);
        case FileRead::Directory:
            return GameError(kErrInvalidPicture, location, "Invalid picture: " + file + " is not a file (a folder)");
        case FileRead::NotAFile:
            return GameError(kErrInvalidPicture, location,
                             "Invalid picture: " + file + " is not a file (a device, a pipe or a socket)");
        case FileRead::NoPermission:
            return GameError(kErrInvalidPicture, location, "Invalid picture: " + file + " cannot be read (permission denied)");
        case FileRead::TooLarge:
        case FileRead::Unreadable:
            return GameError(kErrInvalidPicture, location, "Invalid picture: " + file + " cannot be read");
    }
    if (CheckPictureHeader(path) == PictureHeader::TooLarge)
        return GameError(kErrInvalidPicture, location,
                         "Invalid picture: " + file + " is larger than " + std::to_string(kMaxPictureSide) +
                             " pixels on a side");
    return GameError(kErrInvalidPicture, location, "Invalid picture: " + file + " cannot be decoded");
}

bool PictureCanBeLoaded(const std::string& path) {
    // A pipe or a device under a picture's name would hold the loading screen for ever: not opened. A
    // picture is decoded only when its header promises a sensible size.
    return CheckFileForReading(path, UINT64_MAX) == FileRead::Ok && CheckPictureHeader(path) == PictureHeader::Fits;
}

void LoadTexture(int slot, const std::string& gameFolder) {
    const TextureFile* t = TextureFileOfSlot(slot);
    if (!t) throw GameError(kErrSubscript, "LoadTexture", "Subscript out of range");
    // The old texture goes before any check, so a failed load leaves the slot empty.
    g_aTextures[static_cast<size_t>(slot)].reset();
    if (!g_objDevice) throw GameError(kErrObjectMissing, "LoadTexture", "Object variable or With block variable not set");
    // Zeroed before the total is summed, so reloading a slot does not count its old size against
    // the limit.
    g_aTextureBytes[static_cast<size_t>(slot)] = 0;
    const std::string path = ImagePath(gameFolder, t->file);
    // The same checks as PictureCanBeLoaded, with the header read once for its size too.
    int width = 0, height = 0;
    if (CheckFileForReading(path, UINT64_MAX) != FileRead::Ok ||
        CheckPictureHeader(path, &width, &height) != PictureHeader::Fits)
        throw PictureLoadError("LoadTexture", path, t->file);
    // Four bytes a pixel in 64 bits: 256 by 256 takes 262,144 bytes.
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
    uint64_t total = bytes;
    for (const uint64_t other : g_aTextureBytes) total += other;
    if (total > kMaxPictureBytesInAll)
        throw GameError(kErrInvalidPicture, "LoadTexture",
                        "Invalid picture: " + std::string(t->file) + " would take the game's pictures over " +
                            std::to_string(kMaxPictureBytesInAll / (1024 * 1024)) + " MB in all");
    TextureRef tex = g_objDevice->CreateTextureFromFile(path, t->withKey, t->colorKey);
    // A null texture from the device is diagnosed again to say why it failed.
    if (!tex) throw PictureLoadError("LoadTexture", path, t->file);
    g_aTextures[static_cast<size_t>(slot)] = std::move(tex);
    // The size is recorded only once the texture is in place.
    g_aTextureBytes[static_cast<size_t>(slot)] = bytes;
}

TextureRef TextureOf(int slot) {
    // Null for slots out of range, and also for slots not yet loaded.
    if (slot < 1 || slot > kTextureSlots) return nullptr;
    return g_aTextures[static_cast<size_t>(slot)];
}

void ReleaseTextures() {
    for (auto& t : g_aTextures) t.reset();
    g_aTextureBytes.fill(0);
}

namespace {

// The texture slot a loading step loads (0 for the steps that load no texture).
int TextureSlotOfStep(int32_t step) {
    // Steps 7 and 12, and those outside 1–44, load no texture. Step 15, for example, is the third
    // of its list, slot 6.
    static const int kSteps3to6[] = {28, 5, 9, 10};
    static const int kSteps8to11[] = {11, 12, 13, 24};
    static const int kSteps13to25[] = {16, 17, 6, 7, 1, 19, 20, 23, 33, 31, 32, 34, 35};
    static const int kSteps26to41[] = {38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53, 54, 55};
    static const int kSteps42to44[] = {4, 29, 30};
    if (step == 1) return 18;
    if (step == 2) return 2;
    if (step >= 3 && step <= 6) return kSteps3to6[step - 3];
    if (step >= 8 && step <= 11) return kSteps8to11[step - 8];
    if (step >= 13 && step <= 25) return kSteps13to25[step - 13];
    if (step >= 26 && step <= 41) return kSteps26to41[step - 26];
    if (step >= 42 && step <= 44) return kSteps42to44[step - 42];
    return 0;
}

}  // namespace

int32_t LoadingStepTextureSlot(int32_t step) { return TextureSlotOfStep(step); }

}  // namespace quelbrin
