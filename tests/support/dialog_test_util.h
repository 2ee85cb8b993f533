// Helpers of the tests that draw and read the screen: keys typed later in machine time, a font
// whose glyphs tell themselves apart, and reading pixels back. The graphics programs they run
// in are those of test_support.h.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/keyscript.h"
#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/blit.h"
#include "runtime/glyph.h"
#include "tests/support/test_support.h"

namespace dialog_test {

// Keys of the script language ("a", "Enter", "Left", ...) typed one after another, the first
// `gapMs` from now, each a further `gapMs` later: they arrive while the code under test runs.
inline void TypeLater(const std::vector<std::string>& keys, uint32_t gapMs = 200) {
    uint64_t t = vpc::Pc().now;
    for (const std::string& key : keys) {
        std::vector<uint8_t> makes, breaks;
        ASSERT_TRUE(vpc::KeyNameToScans(key, makes, breaks)) << key;
        t += static_cast<uint64_t>(gapMs) * 1'000'000ull;
        for (uint8_t c : makes) vpc::QueueScanCode(c, t += 1000);
        for (uint8_t c : breaks) vpc::QueueScanCode(c, t += 1000);
    }
}

// A glyph of the 16x15 font: two bytes a row, the leftmost pixel in the top bit.
using Glyph = std::array<uint8_t, kGlyphBytes>;

// The font made of these glyphs, glyph 1 first.
inline void UseFont(const std::vector<Glyph>& glyphs) {
    std::vector<uint8_t>& bytes = GlyphFontState().bytes;
    bytes.clear();
    for (const Glyph& g : glyphs) bytes.insert(bytes.end(), g.begin(), g.end());
}

// The glyph's ink at column c, row r.
inline bool Ink(const Glyph& g, int c, int r) { return (g[static_cast<size_t>(2 * r + c / 8)] >> (7 - c % 8)) & 1; }

// Every glyph of the font given ink only in row n % 15 across its 15 left columns, so a
// pixel row tells which glyph was drawn; count glyphs.
inline void UseRowMarkerFont(int count) {
    std::vector<uint8_t>& bytes = GlyphFontState().bytes;
    bytes.assign(static_cast<size_t>(count) * kGlyphBytes, 0);
    for (int n = 1; n <= count; ++n) {
        const size_t row = static_cast<size_t>((n - 1) * 30 + 2 * (n % 15));
        bytes[row] = 0xFF;
        bytes[row + 1] = 0xFE;
    }
}
inline int MarkerRow(int n) { return n % 15; }

inline uint8_t VgaPixel(int x, int y) { return vpc::Pc().vga[static_cast<size_t>(320 * y + x)]; }

inline int CgaPixel(int x, int y) {
    const auto& cga = vpc::Pc().cga;
    const size_t offset = static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + x / 4);
    return (cga[offset] >> (6 - 2 * (x & 3))) & 3;
}

// Pixels of the rectangle (corners included) whose VGA colour lies in [lo, hi].
inline int CountVga(int x1, int y1, int x2, int y2, int lo, int hi) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += VgaPixel(x, y) >= lo && VgaPixel(x, y) <= hi;
    return n;
}

}  // namespace dialog_test
