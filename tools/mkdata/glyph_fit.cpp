// Unifont 16x16 to 16x15 glyph fitting.
#include "tools/mkdata/glyph_fit.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace mkdata {

namespace {

// A bitmap as lines (rows, or columns after transposing) of 16 positions; position k is bit
// 15 - k, so a row's bits read left to right.
using Lines = std::vector<uint16_t>;

uint16_t PositionBit(int k) { return static_cast<uint16_t>(0x8000u >> k); }

int Runs(unsigned line) {
    // a run starts wherever a set bit has a clear bit to its left (towards bit 15)
    return std::popcount((line & ~(line >> 1)) & 0xFFFFu);
}

// What ORing lines i and i+1 into one costs the picture: every pixel that changes, and four
// times more for every gap between two strokes that closes, across the lines or along them:
// a closed gap merges strokes, which is what makes a small character hard to read.
int MergeCost(const Lines& lines, size_t i) {
    const unsigned a = lines[i], b = lines[i + 1];
    const unsigned p = i > 0 ? lines[i - 1] : 0u;
    const unsigned n = i + 2 < lines.size() ? lines[i + 2] : 0u;
    const unsigned merged = a | b;
    const int changed = std::popcount(a ^ b);
    const int closedAcross = std::popcount(((a & ~b & n) | (p & ~a & b)) & 0xFFFFu);
    const int runsBefore = std::max(Runs(a), Runs(b));
    const int closedAlong = std::max(0, runsBefore - Runs(merged));
    return changed + 4 * (closedAcross + closedAlong);
}

// Merges the neighbouring pair that costs least (ties: nearest the middle, then the first).
void MergeCheapestPair(Lines& lines) {
    const int count = static_cast<int>(lines.size());
    size_t best = 0;
    int bestCost = 0, bestDistance = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const int cost = MergeCost(lines, static_cast<size_t>(i));
        const int distance = 2 * i + 2 > count ? 2 * i + 2 - count : count - 2 * i - 2;
        if (i == 0 || cost < bestCost || (cost == bestCost && distance < bestDistance)) {
            best = static_cast<size_t>(i);
            bestCost = cost;
            bestDistance = distance;
        }
    }
    lines[best] = static_cast<uint16_t>(lines[best] | lines[best + 1]);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(best) + 1);
}

// Rows to columns and back; `width` positions of every row become lines.
Lines Transpose(const Lines& lines, int width) {
    Lines out(static_cast<size_t>(width), 0);
    for (size_t r = 0; r < lines.size(); ++r)
        for (int k = 0; k < width; ++k)
            if (lines[r] & PositionBit(k))
                out[static_cast<size_t>(k)] = static_cast<uint16_t>(out[static_cast<size_t>(k)] | PositionBit(static_cast<int>(r)));
    return out;
}

}  // namespace

GlyphBits FitGlyphBitmap(const UnifontGlyph& g) {
    Lines rows(g.rows.begin(), g.rows.end());
    if (g.width == 8) {
        for (uint16_t& r : rows) r = static_cast<uint16_t>((r & 0xFF00u) >> 4);  // columns 4..11
    } else {
        Lines columns = Transpose(rows, 16);
        if (columns[15] != 0) {
            if (columns[0] == 0) columns.erase(columns.begin());
            else MergeCheapestPair(columns);
            columns.push_back(0);
            rows = Transpose(columns, 16);
        }
    }

    if (rows[15] == 0) rows.pop_back();
    else if (rows[0] == 0) rows.erase(rows.begin());
    else MergeCheapestPair(rows);

    GlyphBits out{};
    for (size_t r = 0; r < 15; ++r) {
        out[2 * r] = static_cast<uint8_t>(rows[r] >> 8);
        out[2 * r + 1] = static_cast<uint8_t>(rows[r] & 0xFFu);
    }
    return out;
}

GlyphBits FitGlyph(const Unifont& font, char32_t cp) { return FitGlyphBitmap(LookupGlyph(font, cp)); }

}  // namespace mkdata
