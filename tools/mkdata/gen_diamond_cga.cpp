// The diamond game's CGA pictures, in the four colours of the CGA palette 0 (0 black, 1 green,
// 2 red, 3 yellow):
//
// CBLOCK.BAL: ten CGA ImageBlocks of 16x16 pixels, the cells in BLOCK.BAL's order (0 the wall,
// 1-7 the gems, 8 and 9 the special pieces), each 4 + 16 * 4 = 68 bytes, the size the graphics
// library's ImageSize gives for its area. The seven gems differ in face colour and pattern;
// every cell is opaque, so the flash (the cell put in NOT mode, 3 - c) turns all of it.
//
// T3C.DAT: the title picture as an image of CGA video memory. The area of the menu's captions
// (x 232-288, y 106-175) is black, since the captions are put over it whole.
#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/cga_title.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

constexpr uint8_t kBlack = 0, kGreen = 1, kRed = 2, kYellow = 3;
constexpr int kCell = 16;
constexpr size_t kCellBlockBytes = 4 + kCell * 4;  // 68
constexpr int kGems = 7;

// A wall of bricks: red faces, green mortar.
Canvas WallCell() {
    Canvas c = MakeCanvas(kCell, kCell, kRed);
    for (int y = 3; y < kCell; y += 4) DrawLine(c, 0, y, kCell - 1, y, kGreen);
    for (int y = 0; y < kCell; y += 4) {
        const int x = (y / 4) % 2 == 0 ? 7 : 15;
        DrawLine(c, x, y, x, y + 2, kGreen);
    }
    return c;
}

enum class Pattern { kSolid, kDots, kStripes, kChecker };

struct GemLook {
    uint8_t face, rim, mark;
    Pattern pattern;
};

// The seven gems: three solid colours, then four patterns of a second colour on the face.
constexpr GemLook kGemLooks[kGems] = {
    {kGreen, kYellow, kGreen, Pattern::kSolid},   {kRed, kYellow, kRed, Pattern::kSolid},
    {kYellow, kRed, kYellow, Pattern::kSolid},    {kGreen, kYellow, kYellow, Pattern::kDots},
    {kRed, kYellow, kYellow, Pattern::kStripes},  {kYellow, kGreen, kRed, Pattern::kDots},
    {kGreen, kRed, kRed, Pattern::kChecker},
};

bool Marked(Pattern p, int x, int y) {
    switch (p) {
        case Pattern::kDots: return x % 3 == 0 && y % 3 == 0;
        case Pattern::kStripes: return y % 3 == 0;
        case Pattern::kChecker: return (x + y) % 2 == 0;
        default: return false;
    }
}

// A cut gem on black: a rhombus with a rim, its face in the gem's colour and pattern.
Canvas GemCell(const GemLook& look) {
    Canvas c = MakeCanvas(kCell, kCell, kBlack);
    for (int y = 1; y < kCell - 1; ++y) {
        for (int x = 1; x < kCell - 1; ++x) {
            const int dx = x * 2 - (kCell - 1), dy = y * 2 - (kCell - 1);  // from the centre, doubled
            const int d = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
            if (d > 14) continue;
            uint8_t colour = d > 10 ? look.rim : look.face;
            if (d <= 10 && Marked(look.pattern, x, y)) colour = look.mark;
            PutPixel(c, x, y, colour);
        }
    }
    return c;
}

// The special pieces: a full cell with a sign, a plus for type 8, a cross for type 9.
Canvas SpecialCell(uint8_t ground, uint8_t sign, bool cross) {
    Canvas c = MakeCanvas(kCell, kCell, ground);
    DrawRect(c, 0, 0, kCell, kCell, sign);
    for (int k = -1; k <= 1; ++k) {
        if (cross) {
            DrawLine(c, 3 + k, 3, 12 + k, 12, sign);
            DrawLine(c, 12 + k, 3, 3 + k, 12, sign);
        } else {
            DrawLine(c, 3, 7 + k, 12, 7 + k, sign);
            DrawLine(c, 7 + k, 3, 7 + k, 12, sign);
        }
    }
    return c;
}

Canvas CellCanvas(int tile) {
    if (tile == 0) return WallCell();
    if (tile <= kGems) return GemCell(kGemLooks[tile - 1]);
    return tile == 8 ? SpecialCell(kGreen, kYellow, false) : SpecialCell(kRed, kYellow, true);
}

Bytes CgaCellFile() {
    Bytes file;
    for (int tile = 0; tile <= 9; ++tile) {
        const Bytes block = ImageBlockCga(CellCanvas(tile));
        file.insert(file.end(), block.begin(), block.end());
    }
    if (file.size() != 10 * kCellBlockBytes) throw DataError("CBLOCK.BAL came out " + std::to_string(file.size()) + " bytes");
    return file;
}

void PutCanvas(Canvas& to, const Canvas& from, int x, int y) {
    for (int dy = 0; dy < from.height; ++dy)
        for (int dx = 0; dx < from.width; ++dx) PutPixel(to, x + dx, y + dy, PixelAt(from, dx, dy));
}

Canvas CgaTitle(const Sources& sources) {
    Canvas c = MakeCanvas(kScreenWidth, kScreenHeight, kBlack);
    for (int i = 0; i < 60; ++i) PutPixel(c, (i * 97 + 13) % 215, (i * 53 + 7) % 90, i % 5 == 0 ? kYellow : kGreen);
    // columns of gems in a well at the bottom left
    for (int col = 0; col < 10; ++col) {
        const int height = 2 + (col * 7 + 3) % 5;
        for (int row = 0; row < height; ++row) PutCanvas(c, CellCanvas(1 + (col * 3 + row * 5) % kGems), 20 + 16 * col, 182 - 16 * row);
    }
    FillRect(c, 16, 110, 4, 88, kRed);
    FillRect(c, 180, 110, 4, 88, kRed);
    FillRect(c, 16, 196, 168, 4, kRed);

    DrawCgaTitleName(c, sources, "T3C.DAT title", "寶石", 30, 14);
    DrawCgaCaptionFrame(c, 222, 96, 78, 90);
    return c;
}

}  // namespace

void GenerateDiamondCga(const Sources& sources, Output& out) {
    AddFile(out, "CBLOCK.BAL", CgaCellFile());
    AddFile(out, "T3C.DAT", CgaScreenMemory(CgaTitle(sources), "T3C.DAT"));
}

}  // namespace mkdata
