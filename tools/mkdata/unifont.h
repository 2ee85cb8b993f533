// GNU Unifont's bitmaps, read from the hex file of the Debian package unifont.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "tools/mkdata/canvas.h"

namespace mkdata {

inline constexpr const char* kUnifontHexPath = "/usr/share/unifont/unifont.hex";

struct UnifontGlyph {
    int width = 16;                 // 8 (half width) or 16 (full width)
    std::array<uint16_t, 16> rows{};  // top to bottom; bit 15 = leftmost pixel
};

struct Unifont {
    std::map<char32_t, UnifontGlyph> glyphs;
};

// Reads lines "XXXX:hex" (32 hex digits for 8x16, 64 for 16x16); a malformed line is an error.
Unifont ParseUnifontHex(const std::string& text);
Unifont LoadUnifont(const std::string& path = kUnifontHexPath);

// The glyph of a code point; a code point the font lacks is an error naming it.
const UnifontGlyph& LookupGlyph(const Unifont& font, char32_t cp);

std::string CodePointName(char32_t cp);  // "U+65B9"

// The glyph as a 16x16 mask (half-width glyphs in the left 8 columns).
Mask GlyphMask(const UnifontGlyph& g);

// A line of text as one mask: glyphs side by side, each `advance` pixels wide (its own width
// plus `gap`), scaled by 1, 2 or 3.
Mask TextMask(const Unifont& font, const std::u32string& text, int scale, int gap);

}  // namespace mkdata
