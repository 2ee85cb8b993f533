// Captions drawn glyph by glyph from the program's 16x15 bitmap font, in a colour that rises by
// one palette index every two rows, with or without a drop shadow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// GlyphFont: headerless, 30 bytes a glyph, numbered from 1. Row r (0-14) of a glyph is bytes
// 2r (left eight pixels) and 2r + 1 (right eight); the top bit is the leftmost pixel; a set
// bit is ink.
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 15;
constexpr uint32_t kGlyphBytes = 30;
constexpr uint8_t kGlyphShadowColour = 175;

// The font the program loaded at start-up, kept for the whole run.
struct GlyphFontGlobals {
    std::vector<uint8_t> bytes;
};
GlyphFontGlobals& GlyphFontState();

// Reads up to byteCount bytes of the named font file as the program's font; whatever a missing
// or short file does not supply stays 0 (blank glyphs).
void LoadGlyphFont(const std::string& fileName, uint32_t byteCount);

// Glyph n at (x, y), unclipped and transparent; the low byte of colour is the top rows' colour.
// A glyph number outside the loaded font draws nothing.
void DrawGlyph(int16_t x, int16_t y, int16_t n, uint16_t colour);
// The same on a shadow of colour 175 one pixel to the right, below and at the lower right.
void DrawGlyphShadow(int16_t x, int16_t y, int16_t n, uint16_t colour);
