// The graphics library's pixels, lines, rectangles, bars and clearing.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/bgi.h"
#include "platform/bgi_state.h"

namespace vpc {

namespace bgi {

// The rectangle must already lie on the screen, since nothing is clipped here; both corners are
// filled.
void FillRect(const Rect& r, uint8_t c) {
    // An inverted rectangle counts as empty. Without this test a left edge well past the right one
    // would turn the memset length into a huge unsigned number.
    if (r.left > r.right || r.top > r.bottom) return;
    Machine& m = Pc();
    const Adapter a = State().adapter;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        if (a == Adapter::Vga256) {
            // One byte a pixel makes a row one contiguous run: y = 2 with left = 10 starts at byte
            // 650.
            std::memset(&m.vga[static_cast<uint32_t>(y * kScreenWidth + r.left)], c,
                        static_cast<size_t>(r.right - r.left + 1));
        } else {
            // Four pixels share a CGA byte, so the edges of the rectangle may fall inside one;
            // WritePixel keeps the neighbours' bits.
            for (int32_t x = r.left; x <= r.right; ++x) WritePixel(a, x, y, c);
        }
    }
}

}  // namespace bgi

namespace {

using bgi::BgiState;
using bgi::Rect;
using bgi::State;

// The standard fill patterns, rows top to bottom, bit 7 leftmost.
constexpr uint8_t kFillPatterns[12][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill: horizontal bands
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill: thin /
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // SlashFill: thick /
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // BkSlashFill: thick \ (backslash)
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // LtBkSlashFill: thin \ (backslash)
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill: square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill: diagonal grid
    {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},  // InterleaveFill: 2x2 weave
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // WideDotFill
    {0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11, 0x00},  // CloseDotFill
};

const uint8_t* CurrentFillPattern(const BgiState& s) {
    // UserFill is 12, one past the last row of the table, so it has to be caught before the
    // lookup.
    if (s.fillStyle == UserFill) return s.userPattern.data();
    return kFillPatterns[s.fillStyle];
}

// One pixel of a line in screen coordinates, widened across the line for thick lines.
void PlotLinePixel(bgi::Adapter a, const Rect& clip, int32_t x, int32_t y, uint8_t c, bool thick, bool steep) {
    if (Inside(clip, x, y)) bgi::WritePixel(a, x, y, c);
    if (!thick) return;
    // A thick line is three pixels wide, its extra pixels beside a steep line and above and below
    // a flat one. Each is clipped on its own, so an edge can show where the centre is outside.
    const int32_t ax = steep ? 1 : 0;
    const int32_t ay = steep ? 0 : 1;
    if (Inside(clip, x - ax, y - ay)) bgi::WritePixel(a, x - ax, y - ay, c);
    if (Inside(clip, x + ax, y + ay)) bgi::WritePixel(a, x + ax, y + ay, c);
}

// Bresenham from (x1, y1) to (x2, y2) in viewport coordinates, both ends included. Every point
// is visited so that the pattern runs on along the whole line, visible or not.
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!bgi::Active()) return;
    const BgiState& s = State();
    const Rect clip = bgi::ClipRect();
    const uint8_t c = bgi::DeviceColour(s.colour);
    const uint16_t pattern = s.linePattern;
    const bool thick = s.thickness == ThickWidth;
    // The sums are 32-bit, so 16-bit coordinates far off the screen do not wrap when the viewport
    // origin is added.
    x1 += s.viewport.left;
    x2 += s.viewport.left;
    y1 += s.viewport.top;
    y2 += s.viewport.top;
    const int32_t dx = std::abs(x2 - x1);
    // dy is kept negative, so err = dx + dy holds the balance of both axes. From (0, 0) to (3, 1),
    // dx = 3, dy = -1 and err = 2, which visits (0, 0), (1, 0), (2, 1) and (3, 1).
    const int32_t dy = -std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1;
    const int32_t sy = y1 < y2 ? 1 : -1;
    const bool steep = -dy > dx;
    int32_t err = dx + dy;
    int32_t x = x1;
    int32_t y = y1;
    for (uint32_t i = 0;; ++i) {
        // The step count modulo 16 picks the bit, so pattern F000h draws four pixels, skips twelve
        // and starts over.
        if (pattern & (0x8000u >> (i & 15u))) PlotLinePixel(s.adapter, clip, x, y, c, thick, steep);
        // Testing after the plot draws the last point too, and a line of zero length gives one
        // pixel.
        if (x == x2 && y == y2) break;
        // Both tests below need the error from before this step; when both hold, the move is
        // diagonal.
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

void PutPixel(int16_t x, int16_t y, uint16_t colour) {
    if (!bgi::Active()) return;
    const BgiState& s = State();
    const int32_t sx = s.viewport.left + x;
    const int32_t sy = s.viewport.top + y;
    if (Inside(bgi::ClipRect(), sx, sy)) bgi::WritePixel(s.adapter, sx, sy, bgi::DeviceColour(colour));
}

uint16_t GetPixel(int16_t x, int16_t y) {
    if (!bgi::Active()) return 0;
    const BgiState& s = State();
    const int32_t sx = s.viewport.left + x;
    const int32_t sy = s.viewport.top + y;
    // Rect{} is the whole screen, so pixels outside the viewport can be read even with clipping
    // on.
    if (!Inside(Rect{}, sx, sy)) return 0;
    return bgi::ReadPixel(s.adapter, sx, sy);
}

void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) { DrawLine(x1, y1, x2, y2); }

void LineTo(int16_t x, int16_t y) {
    BgiState& s = State();
    DrawLine(s.cpX, s.cpY, x, y);
    // The position moves to the given end even when the line was clipped away or graphics is off.
    s.cpX = x;
    s.cpY = y;
}

void LineRel(int16_t dx, int16_t dy) {
    BgiState& s = State();
    // The position is a pair of 16-bit numbers: a move past the range wraps, as on the PC.
    const auto x = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(s.cpX) + static_cast<uint16_t>(dx)));
    // From 30000 a move of 10000 ends at -25536, and the line is drawn to that wrapped point.
    const auto y = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(s.cpY) + static_cast<uint16_t>(dy)));
    DrawLine(s.cpX, s.cpY, x, y);
    s.cpX = x;
    s.cpY = y;
}

void Rectangle(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // Sorting the corners fixes each side's direction, and with it where the line pattern starts,
    // whatever order the caller used.
    const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    DrawLine(left, top, right, top);
    DrawLine(left, bottom, right, bottom);
    DrawLine(left, top, left, bottom);
    DrawLine(right, top, right, bottom);
}

void Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (!bgi::Active()) return;
    const BgiState& s = State();
    const Rect clip = bgi::ClipRect();
    // The bar is cut to the clip rectangle once, so the loops need no test per pixel. If nothing
    // is visible, a lower bound exceeds its upper one and no pixel is written.
    const int32_t left = std::max<int32_t>(s.viewport.left + std::min(x1, x2), clip.left);
    const int32_t right = std::min<int32_t>(s.viewport.left + std::max(x1, x2), clip.right);
    const int32_t top = std::max<int32_t>(s.viewport.top + std::min(y1, y2), clip.top);
    const int32_t bottom = std::min<int32_t>(s.viewport.top + std::max(y1, y2), clip.bottom);
    const uint8_t ink = bgi::DeviceColour(s.fillColour);
    const uint8_t* pattern = CurrentFillPattern(s);
    for (int32_t y = top; y <= bottom; ++y) {
        // Indexing by screen position makes neighbouring bars join without a seam. With HatchFill,
        // y = 9 takes row 1, 88h, which inks x = 0, 4, 8 and so on.
        const uint8_t row = pattern[y & 7];
        for (int32_t x = left; x <= right; ++x) {
            bgi::WritePixel(s.adapter, x, y, (row & (0x80u >> (x & 7))) ? ink : uint8_t{0});
        }
    }
}

void ClearViewPort() {
    if (!bgi::Active()) return;
    BgiState& s = State();
    // The whole viewport is cleared, whatever the clip flag and fill style.
    bgi::FillRect(s.viewport, 0);
    s.cpX = 0;
    s.cpY = 0;
}

void ClearDevice() {
    if (!bgi::Active()) return;
    BgiState& s = State();
    bgi::FillRect(Rect{}, 0);
    // The viewport stays as set, so this position is its top left corner.
    s.cpX = 0;
    s.cpY = 0;
}

}  // namespace vpc
