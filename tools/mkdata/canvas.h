// An indexed-colour canvas (a 320x200 screen by default) and the simple drawing that the
// package's pictures are made of. All drawing clips at the canvas edges and uses integer math.
#pragma once

#include <cstdint>
#include <vector>

namespace mkdata {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;

struct Canvas {
    int width = kScreenWidth;
    int height = kScreenHeight;
    std::vector<uint8_t> pixels;  // row after row from the top
};

Canvas MakeCanvas(int width = kScreenWidth, int height = kScreenHeight, uint8_t colour = 0);

uint8_t PixelAt(const Canvas& c, int x, int y);  // 0 outside the canvas
void PutPixel(Canvas& c, int x, int y, uint8_t colour);
void FillRect(Canvas& c, int x, int y, int w, int h, uint8_t colour);
void DrawRect(Canvas& c, int x, int y, int w, int h, uint8_t colour);  // one-pixel outline
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);
void DrawCircle(Canvas& c, int cx, int cy, int r, uint8_t colour);
void FillCircle(Canvas& c, int cx, int cy, int r, uint8_t colour);

// Rows y..y+h-1 run through colours first..first+count-1 from top to bottom. With `dither`, a
// 4x4 ordered dither mixes neighbouring entries so that the bands do not show.
void FillVerticalGradient(Canvas& c, int x, int y, int w, int h, int first, int count,
                          bool dither);

// Shades of a raised block, outside in.
struct BevelShades {
    uint8_t light;  // top and left edge
    uint8_t face;
    uint8_t dark;   // inner bottom and right edge
    uint8_t deep;   // outer bottom and right edge
};
void DrawBevelBlock(Canvas& c, int x, int y, int w, int h, const BevelShades& s);

// A one-bit picture (ink or not), used for text and shapes before they are coloured.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bits;  // 1 = ink
};

Mask MakeMask(int width, int height);
bool MaskAt(const Mask& m, int x, int y);  // false outside
void SetMask(Mask& m, int x, int y);
// Enlarges by 2 or 3 with edge-directed smoothing (EPX / AdvMAME3x), so diagonal strokes of a
// scaled glyph come out as slopes rather than staircases; 1 returns the mask itself.
Mask ScaleMask(const Mask& m, int factor);
// Grows the ink by `radius` pixels in all eight directions; the result is larger by 2*radius.
Mask DilateMask(const Mask& m, int radius);
// Thickens vertical strokes: the ink ORed with itself one pixel to the right (one wider).
Mask BoldMask(const Mask& m);
// Copies `src` into `dst` with its top left at (x, y), ORing the ink.
void BlitMask(Mask& dst, const Mask& src, int x, int y);

void DrawMask(Canvas& c, int x, int y, const Mask& m, uint8_t colour);
// Ink row r of the mask gets colour first + r*count/height: a vertical gradient over the mask.
void DrawMaskGradient(Canvas& c, int x, int y, const Mask& m, int first, int count);
// Ink pixels whose upper-left neighbour is background get `light`, those whose lower-right
// neighbour is background get `dark`: an embossed edge over an already drawn mask.
void DrawMaskBevel(Canvas& c, int x, int y, const Mask& m, uint8_t light, uint8_t dark);

}  // namespace mkdata
