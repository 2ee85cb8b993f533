// Drawing on an indexed canvas.
#include "tools/mkdata/canvas.h"

#include <cstdlib>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

// Pixels lie row by row without padding, so (x, y) is at y * width + x; the accessors below depend
// on this.
Canvas MakeCanvas(int width, int height, uint8_t colour) {
    Canvas c;
    c.width = width;
    c.height = height;
    c.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    return c;
}

// Outside the canvas the answer is 0, which a caller cannot tell from a pixel of colour 0.
uint8_t PixelAt(const Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return 0;
    return c.pixels[static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)];
}

// The drawing functions here all write through this check, so shapes may hang over an edge and are
// clipped pixel by pixel.
void PutPixel(Canvas& c, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    c.pixels[static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)] = colour;
}

void FillRect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) PutPixel(c, xx, yy, colour);
}

void DrawRect(Canvas& c, int x, int y, int w, int h, uint8_t colour) {
    // DrawLine plots at least one pixel, so an empty rectangle has to be turned away here; a width
    // of 0 would otherwise draw columns x - 1 and x.
    if (w <= 0 || h <= 0) return;
    DrawLine(c, x, y, x + w - 1, y, colour);
    DrawLine(c, x, y + h - 1, x + w - 1, y + h - 1, colour);
    DrawLine(c, x, y, x, y + h - 1, colour);
    DrawLine(c, x + w - 1, y, x + w - 1, y + h - 1, colour);
}

// Bresenham's line for all directions, both ends included; equal ends give one pixel. dy is kept
// negative so that one error term serves both axes. From (0,0) to (3,1), err starts at 2 and the
// pixels are (0,0), (1,0), (2,1), (3,1).
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        PutPixel(c, x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Taken before either step changes err: both tests must see the same value, and when both
        // hold the step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

namespace {

// Midpoint circle: calls plot(dx, dy) for the first octant; callers mirror.
template <typename Plot>
void CircleOctant(int r, Plot plot) {
    // For r = 3 this plots (3,0), (3,1) and (2,2), then stops as x falls below y. A radius of 0
    // plots (0,0) once and a negative one nothing.
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        plot(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

}  // namespace

void DrawCircle(Canvas& c, int cx, int cy, int r, uint8_t colour) {
    CircleOctant(r, [&](int x, int y) {
        // The signs and the swap of x and y give the eight mirrored points. On the axes and
        // diagonals some coincide, which only repeats the same colour.
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                PutPixel(c, cx + sx * x, cy + sy * y, colour);
                PutPixel(c, cx + sx * y, cy + sy * x, colour);
            }
    });
}

void FillCircle(Canvas& c, int cx, int cy, int r, uint8_t colour) {
    CircleOctant(r, [&](int x, int y) {
        // Each octant point gives four horizontal spans: rows cy ± y reach x to either side, rows
        // cy ± x reach y. Rows may be drawn repeatedly, and the widest span decides the outline.
        DrawLine(c, cx - x, cy + y, cx + x, cy + y, colour);
        DrawLine(c, cx - x, cy - y, cx + x, cy - y, colour);
        DrawLine(c, cx - y, cy + x, cx + y, cy + x, colour);
        DrawLine(c, cx - y, cy - x, cx + y, cy - x, colour);
    });
}

void FillVerticalGradient(Canvas& c, int x, int y, int w, int h, int first, int count,
                          bool dither) {
    // Ordered dither thresholds, each of 0-15 once. They are indexed by canvas position, so the
    // patterns of adjoining fills line up.
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // A height of 1 is handled separately below because the ramp divides by h - 1.
    if (h <= 0 || count <= 0) return;
    for (int r = 0; r < h; ++r) {
        // Position along the ramp in sixteenths of an entry.
        const int pos = h == 1 ? 0 : r * (count - 1) * 16 / (h - 1);
        for (int xx = x; xx < x + w; ++xx) {
            int step = pos / 16;
            // With h = 5 and count = 3, row 1 has pos 8: step 0, remainder 8. At y = 0 its
            // thresholds are 12, 4, 14, 6, so every second pixel moves up one entry. A remainder
            // of 0 never does, which leaves the first and last rows plain.
            if (dither && (pos % 16) > kBayer[(y + r) & 3][xx & 3]) ++step;
            if (step > count - 1) step = count - 1;
            PutPixel(c, xx, y + r, static_cast<uint8_t>(first + step));
        }
    }
}

void DrawBevelBlock(Canvas& c, int x, int y, int w, int h, const BevelShades& s) {
    FillRect(c, x, y, w, h, s.face);
    // inner ring first, outer ring over it
    DrawLine(c, x + 1, y + h - 2, x + w - 2, y + h - 2, s.dark);
    DrawLine(c, x + w - 2, y + 1, x + w - 2, y + h - 2, s.dark);
    DrawLine(c, x, y, x + w - 1, y, s.light);
    DrawLine(c, x, y, x, y + h - 1, s.light);
    // The inner light lines stop one pixel short of the dark ones, leaving the inner top right and
    // bottom left corners dark.
    DrawLine(c, x + 1, y + 1, x + w - 3, y + 1, s.light);
    DrawLine(c, x + 1, y + 1, x + 1, y + h - 3, s.light);
    // Drawn last, so the deep shade takes the two outer corners it shares with the light lines.
    DrawLine(c, x, y + h - 1, x + w - 1, y + h - 1, s.deep);
    DrawLine(c, x + w - 1, y, x + w - 1, y + h - 1, s.deep);
}

Mask MakeMask(int width, int height) {
    Mask m;
    m.width = width;
    m.height = height;
    m.bits.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    return m;
}

// Positions outside count as clear. The scalers and DrawMaskBevel rely on this when they look at
// neighbours beyond the edge.
bool MaskAt(const Mask& m, int x, int y) {
    if (x < 0 || y < 0 || x >= m.width || y >= m.height) return false;
    return m.bits[static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x)] != 0;
}

void SetMask(Mask& m, int x, int y) {
    if (x < 0 || y < 0 || x >= m.width || y >= m.height) return;
    m.bits[static_cast<size_t>(y) * static_cast<size_t>(m.width) + static_cast<size_t>(x)] = 1;
}

namespace {

// Doubles a mask while smoothing its stairs: a quarter takes the value of its two adjoining
// neighbours when they agree and the opposite ones differ. A clear pixel set above and left but
// clear right and below gets only its top left quarter set.
Mask Scale2x(const Mask& m) {
    Mask out = MakeMask(m.width * 2, m.height * 2);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const bool p = MaskAt(m, x, y);
            const bool a = MaskAt(m, x, y - 1), b = MaskAt(m, x + 1, y);
            const bool cc = MaskAt(m, x - 1, y), d = MaskAt(m, x, y + 1);
            const bool e[4] = {
                (cc == a && cc != d && a != b) ? a : p,
                (a == b && a != cc && b != d) ? b : p,
                (d == cc && d != b && cc != a) ? cc : p,
                (b == d && b != a && d != cc) ? d : p,
            };
            // Bit 0 of k picks the column and bit 1 the row, matching the order of e.
            for (int k = 0; k < 4; ++k)
                if (e[k]) SetMask(out, 2 * x + (k & 1), 2 * y + (k >> 1));
        }
    return out;
}

Mask Scale3x(const Mask& m) {
    Mask out = MakeMask(m.width * 3, m.height * 3);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const bool A = MaskAt(m, x - 1, y - 1), B = MaskAt(m, x, y - 1), C = MaskAt(m, x + 1, y - 1);
            const bool D = MaskAt(m, x - 1, y), E = MaskAt(m, x, y), F = MaskAt(m, x + 1, y);
            const bool G = MaskAt(m, x - 1, y + 1), H = MaskAt(m, x, y + 1), I = MaskAt(m, x + 1, y + 1);
            const bool db = D == B && D != H && B != F;
            const bool bf = B == F && B != D && F != H;
            const bool dh = D == H && D != B && H != F;
            const bool hf = H == F && D != H && B != F;
            const bool e[9] = {
                db ? D : E,
                ((db && E != C) || (bf && E != A)) ? B : E,
                bf ? F : E,
                ((db && E != G) || (dh && E != A)) ? D : E,
                E,
                ((bf && E != I) || (hf && E != C)) ? F : E,
                dh ? D : E,
                ((dh && E != I) || (hf && E != G)) ? H : E,
                hf ? F : E,
            };
            for (int k = 0; k < 9; ++k)
                if (e[k]) SetMask(out, 3 * x + k % 3, 3 * y + k / 3);
        }
    return out;
}

}  // namespace

Mask ScaleMask(const Mask& m, int factor) {
    switch (factor) {
        case 1: return m;
        case 2: return Scale2x(m);
        case 3: return Scale3x(m);
        default: throw DataError("mask scale " + std::to_string(factor) + " is not 1, 2 or 3");
    }
}

// Stamps a square of side 2 * radius + 1 for each set pixel. The result grows by radius on every
// side, so source (x, y) lies at (x + radius, y + radius) and must be drawn that much further up
// and left to stay aligned.
Mask DilateMask(const Mask& m, int radius) {
    Mask out = MakeMask(m.width + 2 * radius, m.height + 2 * radius);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (MaskAt(m, x, y))
                for (int dy = 0; dy <= 2 * radius; ++dy)
                    for (int dx = 0; dx <= 2 * radius; ++dx) SetMask(out, x + dx, y + dy);
    return out;
}

// The union of the mask and its copy one pixel to the right, hence the extra column; a stroke one
// pixel wide becomes two.
Mask BoldMask(const Mask& m) {
    Mask out = MakeMask(m.width + 1, m.height);
    BlitMask(out, m, 0, 0);
    BlitMask(out, m, 1, 0);
    return out;
}

// Only sets bits, so what dst already holds stays, and parts beyond its edges are dropped.
void BlitMask(Mask& dst, const Mask& src, int x, int y) {
    for (int yy = 0; yy < src.height; ++yy)
        for (int xx = 0; xx < src.width; ++xx)
            if (MaskAt(src, xx, yy)) SetMask(dst, x + xx, y + yy);
}

void DrawMask(Canvas& c, int x, int y, const Mask& m, uint8_t colour) {
    for (int yy = 0; yy < m.height; ++yy)
        for (int xx = 0; xx < m.width; ++xx)
            if (MaskAt(m, xx, yy)) PutPixel(c, x + xx, y + yy, colour);
}

void DrawMaskGradient(Canvas& c, int x, int y, const Mask& m, int first, int count) {
    for (int yy = 0; yy < m.height; ++yy) {
        // Splits the height into bands: 8 rows and count 4 give two rows per entry, ending at
        // first + 3. As yy stays below the height, first + count is not reached.
        const auto colour = static_cast<uint8_t>(first + yy * count / m.height);
        for (int xx = 0; xx < m.width; ++xx)
            if (MaskAt(m, xx, yy)) PutPixel(c, x + xx, y + yy, colour);
    }
}

void DrawMaskBevel(Canvas& c, int x, int y, const Mask& m, uint8_t light, uint8_t dark) {
    for (int yy = 0; yy < m.height; ++yy)
        for (int xx = 0; xx < m.width; ++xx) {
            if (!MaskAt(m, xx, yy)) continue;
            // Light is tested first, so a stroke one pixel high is all light. Pixels with neither
            // edge are left as they are, so the face has to be drawn beforehand.
            if (!MaskAt(m, xx - 1, yy - 1) || !MaskAt(m, xx, yy - 1))
                PutPixel(c, x + xx, y + yy, light);
            else if (!MaskAt(m, xx + 1, yy + 1) || !MaskAt(m, xx, yy + 1))
                PutPixel(c, x + xx, y + yy, dark);
        }
}

}  // namespace mkdata
