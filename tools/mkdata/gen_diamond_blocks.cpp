// BLOCK.BAL, the diamond game's ten 16x16 cells (0 the wall, 1-7 the gems, 8 and 9 the special
// pieces), and PATTERN.BAL, its five 20x20 background tiles. The cells are drawn opaquely and
// use only entries whose inverse the play palette also sets, so a flashing cell reads.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_diamond.h"
#include "tools/mkdata/generators.h"

namespace mkdata {

namespace {

using namespace diamond_data;

constexpr int kCell = 16;
constexpr int kTile = 20;

struct Shades {
    uint8_t light, face, dark, deep;
};

Shades ShadesAt(int first) {
    return {static_cast<uint8_t>(first), static_cast<uint8_t>(first + 1), static_cast<uint8_t>(first + 2),
            static_cast<uint8_t>(first + 3)};
}

// A cut gem on a deep ground: the upper-left facets light, the lower-right dark, a sparkle.
Canvas GemCell(const Shades& s) {
    Canvas c = MakeCanvas(kCell, kCell, s.deep);
    for (int y = 1; y < kCell - 1; ++y) {
        for (int x = 1; x < kCell - 1; ++x) {
            const int dx = x * 2 - (kCell - 1), dy = y * 2 - (kCell - 1);  // from the centre, doubled
            const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
            if (ax + ay > 13) continue;
            uint8_t colour = s.face;
            if (ax + ay > 7) colour = (dx + dy < 0) ? s.light : s.dark;
            PutPixel(c, x, y, colour);
        }
    }
    PutPixel(c, 5, 5, s.light);
    PutPixel(c, 6, 5, s.light);
    PutPixel(c, 5, 6, s.light);
    return c;
}

// The wall: stone bricks with light and dark joints.
Canvas WallCell() {
    const Shades s = ShadesAt(kWallFirst);
    Canvas c = MakeCanvas(kCell, kCell, s.face);
    for (int row = 0; row < 2; ++row) {
        const int y = row * 8;
        DrawLine(c, 0, y, kCell - 1, y, s.light);
        DrawLine(c, 0, y + 7, kCell - 1, y + 7, s.deep);
        const int joint = row == 0 ? 7 : 15;
        DrawLine(c, joint, y, joint, y + 7, s.deep);
        if (row == 1) DrawLine(c, 0, y, 0, y + 7, s.light);
    }
    return c;
}

// Type 8: a bright star on a dark ground.
Canvas StarCell() {
    const Shades s = ShadesAt(kSpecial8First);
    Canvas c = MakeCanvas(kCell, kCell, s.deep);
    DrawRect(c, 0, 0, kCell, kCell, s.dark);
    DrawLine(c, 7, 2, 7, 13, s.face);
    DrawLine(c, 8, 2, 8, 13, s.face);
    DrawLine(c, 2, 7, 13, 7, s.face);
    DrawLine(c, 2, 8, 13, 8, s.face);
    DrawLine(c, 4, 4, 11, 11, s.light);
    DrawLine(c, 11, 4, 4, 11, s.light);
    return c;
}

// Type 9: a round bomb with its fuse.
Canvas BombCell() {
    const Shades s = ShadesAt(kSpecial9First);
    Canvas c = MakeCanvas(kCell, kCell, s.deep);
    FillCircle(c, 7, 9, 5, s.dark);
    DrawCircle(c, 7, 9, 5, s.face);
    PutPixel(c, 5, 7, s.light);
    PutPixel(c, 6, 7, s.light);
    DrawLine(c, 10, 4, 13, 1, s.light);
    return c;
}

Canvas BackgroundTile(int k) {
    const uint8_t a = static_cast<uint8_t>(kTileColourFirst + 3 * k), b = static_cast<uint8_t>(a + 1),
                  d = static_cast<uint8_t>(a + 2);
    Canvas c = MakeCanvas(kTile, kTile, a);
    switch (k) {
        case 0:  // small diamonds
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x) {
                    const int dx = x < 10 ? 10 - x : x - 10, dy = y < 10 ? 10 - y : y - 10;
                    if (dx + dy == 8) PutPixel(c, x, y, d);
                    else if (dx + dy < 4) PutPixel(c, x, y, b);
                }
            break;
        case 1:  // diagonal stripes
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x)
                    if ((x + y) % 10 < 3) PutPixel(c, x, y, (x + y) % 10 == 1 ? d : b);
            break;
        case 2:  // checks
            FillRect(c, 0, 0, 10, 10, b);
            FillRect(c, 10, 10, 10, 10, b);
            DrawRect(c, 0, 0, kTile, kTile, d);
            break;
        case 3:  // rings
            DrawCircle(c, 10, 10, 7, b);
            DrawCircle(c, 10, 10, 3, d);
            break;
        default:  // a lattice
            DrawLine(c, 0, 0, kTile - 1, kTile - 1, b);
            DrawLine(c, kTile - 1, 0, 0, kTile - 1, b);
            DrawRect(c, 0, 0, kTile, kTile, d);
            break;
    }
    return c;
}

void Append(Bytes& file, const Canvas& c) { file.insert(file.end(), c.pixels.begin(), c.pixels.end()); }

}  // namespace

void GenerateDiamondBlocks(const Sources&, Output& out) {
    Bytes block;
    Append(block, WallCell());
    for (int k = 1; k <= kGems; ++k) Append(block, GemCell(ShadesAt(kGemFirst + 4 * (k - 1))));
    Append(block, StarCell());
    Append(block, BombCell());
    AddFile(out, "BLOCK.BAL", block);

    Bytes pattern;
    for (int k = 0; k < 5; ++k) Append(pattern, BackgroundTile(k));
    AddFile(out, "PATTERN.BAL", pattern);
}

}  // namespace mkdata
