// Drawing ImageBlocks straight into VGA memory (320x200, 256 colours, pixel (x, y) at offset
// 320*y + x of the A000h window), and the detection routine handed to the graphics library.
#pragma once

#include <cstdint>

// ImageBlock: 16-bit width - 1, 16-bit height - 1 (little-endian), then width x height pixel
// bytes, row after row from the top. Colour 0 is the transparent colour.
constexpr uint32_t kImageHeaderBytes = 4;

uint32_t ImageWidth(const uint8_t* image);   // header word 0 + 1
uint32_t ImageHeight(const uint8_t* image);  // header word 1 + 1
inline const uint8_t* ImagePixels(const uint8_t* image) { return image + kImageHeaderBytes; }
inline uint8_t* ImagePixels(uint8_t* image) { return image + kImageHeaderBytes; }
// Writes the header of a width x height image (both 1 or more).
void SetImageSize(uint8_t* image, uint16_t width, uint16_t height);
// Bytes of a width x height VGA ImageBlock, header included.
constexpr uint32_t ImageBlockBytes(uint32_t width, uint32_t height) {
    return kImageHeaderBytes + width * height;
}

// BlitImage modes.
constexpr uint16_t kBlitOpaque = 0;            // clipped, every pixel copied
constexpr uint16_t kBlitMirrored = 1;          // clipped, mirrored left to right, transparent (also 2, 3, 4, 7)
constexpr uint16_t kBlitTransparent = 5;       // clipped, colour 0 skipped
constexpr uint16_t kBlitUnder = 6;             // clipped, written only where the screen is 0
constexpr uint16_t kBlitFastOpaque = 8;        // unclipped, opaque
constexpr uint16_t kBlitFastTransparent = 9;   // unclipped, transparent
constexpr uint16_t kBlitFastMirrored = 10;     // unclipped, mirrored, transparent

// Draws image at (x, y) in the given mode; modes 11 and above draw nothing. The clipped modes
// take x of 320 or more and y of 200 or more as negative positions (16-bit) and draw the
// visible part. The unclipped modes start at offset 320*y + x computed in 16 bits and wrap
// within the 64 KB window; the caller keeps the image on the screen. An image wider than 320
// or higher than 200 is not a valid ImageBlock and draws nothing.
void BlitImage(int16_t x, int16_t y, const uint8_t* image, uint16_t mode);

// The user driver's detection routine: always mode 0 (320x200 in 256 colours, or the CGA
// driver's first mode).
int16_t DetectGraphMode();

// Graphics started the way the game programs start it: the named linked driver installed as a
// user driver with DetectGraphMode, its image registered, automatic detection. A graphics
// result other than 0 ends the program at once with exit code 1.
void StartGraphicsOn(const char* driverName, const void* driverImage);
