// Fitting a 16x16 Unifont bitmap into the package's 16x15 glyph.
//
// The glyph cell is 16 pixels wide but captions stand 15 pixels apart in places, where the next
// glyph covers column 15; so the fitted glyph keeps column 15 empty: a full-width bitmap loses
// its blank right or left column, or, when both hold ink, the two neighbouring columns whose
// merge changes the fewest pixels are ORed into one. Half-width bitmaps are centred. The cell
// is 15 rows high: a blank bottom row is dropped, else a blank top row, else the two
// neighbouring rows whose merge changes the fewest pixels are ORed (ties: the pair nearest the
// middle, then the upper one), which keeps the strokes of CJK characters apart.
#pragma once

#include <array>
#include <cstdint>

#include "tools/mkdata/unifont.h"

namespace mkdata {

constexpr int kGlyphBytes = 30;
using GlyphBits = std::array<uint8_t, kGlyphBytes>;  // row r at 2r (left 8) and 2r+1, MSB left

GlyphBits FitGlyphBitmap(const UnifontGlyph& g);

// The fitted glyph of a code point; a code point missing from the font is an error.
GlyphBits FitGlyph(const Unifont& font, char32_t cp);

}  // namespace mkdata
