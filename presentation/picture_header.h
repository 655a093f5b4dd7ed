#pragma once
// The size a picture file declares, read from its header before the picture is decoded: the game's
// pictures are PNG and JPEG files, and a damaged header claiming an enormous picture must not make the
// decoder ask for gigabytes.
#include <string>

namespace quelbrin {

// Far beyond any picture of the game (the largest are 1024 pixels wide).
inline constexpr int kMaxPictureSide = 4096;

enum class PictureHeader { Fits, TooLarge, NotAPicture };

// Reads the header of the PNG or JPEG file at path: Fits when it declares at most kMaxPictureSide on each
// side, TooLarge when it declares more, NotAPicture when it is neither a PNG nor a JPEG file (or its header
// is cut short).
// The size it declares goes to width and height when they are given (and the header can be read).
PictureHeader CheckPictureHeader(const std::string& path, int* width = nullptr, int* height = nullptr);

}  // namespace quelbrin
