// Frames, boxes and glyph captions of the CGA builds, drawn through the graphics library in
// its four-colour mode and only in colours 0 and 1: a frame is a band of five nested
// rectangles whose dotted line patterns go from solid to sparse, a box is a bar in a fill
// pattern, a highlighted caption is a glyph cut out of a solid block. Corners are inclusive;
// nothing is written to video memory except through the library.
#pragma once

#include <array>
#include <cstdint>

// A glyph as a CGA ImageBlock: width - 1 = 15, height - 1 = 14, then 15 rows of four bytes,
// four two-bit pixels a byte, the leftmost in the top bits.
constexpr uint32_t kCgaGlyphRowBytes = 4;
constexpr uint32_t kCgaGlyphImageBytes = 4 + 15 * kCgaGlyphRowBytes;
using CgaGlyphImage = std::array<uint8_t, kCgaGlyphImageBytes>;

// The rectangle's outline in colour 1, with the line pattern of shade 0-7 (FFFFh solid,
// F7F7h, D6D6h, D5D5h, AAAAh every other pixel, 4545h, 4444h, 1010h one pixel in eight); any
// other shade keeps the line style in force. The style stays set afterwards.
void CgaShadeRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t shade);
// Five rings, ring i lying i pixels inside, shades 0 to 4 from the outside in.
void CgaShadeFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Five rings with shades 0, 2, 7, 2, 0 from the outside in.
void CgaRidgeFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The five rings in colour 0 with the line style in force, then the drawing colour back to 1:
// removes the pixels of a frame at the same place that this style draws.
void CgaEraseFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// A bar without outline in the type's fill style, fill colour 1: 0 clears the box, 1 light
// back-slash hatch, 2 interleave, 3 close dots, 4 horizontal lines, 9 solid, any other type
// the hatch of 1.
void CgaFillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t type);

// Glyph n of the loaded font as a CGA image: ink colour 1 on 0, or inverted 0 on 1. False
// (and the image untouched) when the font has no glyph n.
bool BuildCgaGlyphImage(int16_t n, bool inverse, CgaGlyphImage& image);
// Glyph n put at (x, y) in copy mode, replacing the 16x15 area; a glyph the font does not have
// draws nothing.
void CgaDrawGlyph(int16_t x, int16_t y, int16_t n);
void CgaDrawGlyphInverse(int16_t x, int16_t y, int16_t n);
