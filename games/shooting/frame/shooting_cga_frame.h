// What the CGA builds of the shooting and blast games draw their pictures with: graphics
// library images of CGA pixels (two header words, width - 1 and height - 1, then rows of
// (width + 3) div 4 bytes, four pixels a byte, the leftmost in the top two bits).
#pragma once

#include <cstdint>

namespace shootingframe {

constexpr uint32_t kCgaScreenBytes = 16384;
// A full-screen image: header 319, 199, then 200 rows of 80 bytes (T5C.PIC, T4C2.PIC).
constexpr uint32_t kCgaPictureBytes = 4 + 80 * 200;
// The background of the CGA play screens of both games.
constexpr const char* kCgaPlayPicture = "T4C2.PIC";

// The rows that the block's header announces lie within its bytes.
bool CgaImageFits(const uint8_t* block, uint32_t bytes);
// The block put in copy mode at (x, y); a block whose header announces more rows than its
// bytes hold is not drawn, so the put never reads past it.
void PutCgaImage(int16_t x, int16_t y, const uint8_t* block, uint32_t bytes);
// The file's full-screen image read into a block of its own (zeros where the file is short)
// and put at (0, 0).
void PutCgaPicture(const char* name);

}  // namespace shootingframe
