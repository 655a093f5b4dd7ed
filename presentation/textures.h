#pragma once
// The texture table: every picture of the game by slot number (1 to 55), with its file and colour key.
#include <array>
#include <cstdint>
#include <string>

#include "core/conventions.h"
#include "platform/graphics_device.h"

namespace quelbrin {

inline constexpr int kTextureSlots = 55;

struct TextureFile {
    int slot;
    const char* file;  // in the game's "Images" folder
    bool withKey;      // false for the backgrounds
    uint32_t colorKey; // A8R8G8B8: pixels of exactly this value become transparent black
};

// Every slot a picture is loaded into; slots 8, 14, 15, 21, 22, 25, 26, 27, 36, 37, 51 and 52 stay empty.
extern const std::array<TextureFile, 43> kTextureFiles;

// The textures, by slot (index 0 unused). An empty reference is an empty slot: its sprites are
// drawn untextured.
extern std::array<TextureRef, kTextureSlots + 1> g_aTextures;

// The table entry of a slot (null for the slots that hold no picture).
const TextureFile* TextureFileOfSlot(int slot);
// The path of a picture in the game's folder.
std::string ImagePath(const std::string& gameFolder, const std::string& file);
// The error for a picture the device could not load: "File not found" only when there is no such file;
// a file that is there but cannot be decoded (damaged, cut short, not a picture) says so.
GameError PictureLoadError(const std::string& location, const std::string& path, const std::string& file);
inline constexpr int32_t kErrInvalidPicture = 481;
// Whether the picture at path may be handed to the device: a readable regular file whose header
// declares a PNG or JPEG picture of a sensible size.
bool PictureCanBeLoaded(const std::string& path);
// What the decoded pictures of all the slots may take together: some twenty times what the game's own
// take (11.5 MB), while 43 pictures of the largest size allowed would take 2.75 GB.
inline constexpr uint64_t kMaxPictureBytesInAll = 256u * 1024u * 1024u;
// Loads a slot's picture from the game folder on the current device. Throws GameError when the
// file is missing or unreadable, or would take the pictures past kMaxPictureBytesInAll; the slot is
// then left empty.
void LoadTexture(int slot, const std::string& gameFolder);
// The texture of a slot (empty for an empty or unknown slot).
TextureRef TextureOf(int slot);
// The texture slot a loading step loads (0 for the steps that load no texture).
int32_t LoadingStepTextureSlot(int32_t step);
// Empties every slot.
void ReleaseTextures();

}  // namespace quelbrin
