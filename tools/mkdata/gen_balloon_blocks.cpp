// BLOCK.KID, the balloon game's cells and balloon: sixteen 9x9 cell pictures for the values
// 1-16 (eight piece colours, five level blocks, the tough, tougher and fixed blocks), then the
// 19x19 balloon as an ImageBlock whose colour 0 is transparent. And PATTERN, the four 20x20
// background tiles of the balloon and numbers games' screens.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_balloon.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

using namespace balloon_data;

constexpr int kCell = 9;

// A raised piece cell: light top and left edges, dark bottom and right.
Canvas PieceCell(int k) {
    Canvas c = MakeCanvas(kCell, kCell, static_cast<uint8_t>(kPieceFace + k));
    const uint8_t light = static_cast<uint8_t>(kPieceLight + k), dark = static_cast<uint8_t>(kPieceDark + k);
    DrawLine(c, 0, 0, kCell - 1, 0, light);
    DrawLine(c, 0, 0, 0, kCell - 1, light);
    DrawLine(c, 1, kCell - 1, kCell - 1, kCell - 1, dark);
    DrawLine(c, kCell - 1, 1, kCell - 1, kCell - 1, dark);
    PutPixel(c, 2, 2, light);
    return c;
}

// A level block: a stone face with a darker rim and a mark telling the five apart.
Canvas LevelBlock(int k) {
    const uint8_t face = static_cast<uint8_t>(kLevelBlockFace + k), edge = static_cast<uint8_t>(kLevelBlockEdge + k);
    Canvas c = MakeCanvas(kCell, kCell, face);
    DrawRect(c, 0, 0, kCell, kCell, edge);
    switch (k) {
        case 0: DrawLine(c, 1, 4, 7, 4, edge); break;                            // a brick joint
        case 1: DrawLine(c, 4, 1, 4, 7, edge); break;
        case 2: PutPixel(c, 3, 3, edge); PutPixel(c, 5, 5, edge); break;        // pebbles
        case 3: DrawLine(c, 2, 2, 6, 6, edge); break;                            // a crack
        default: DrawRect(c, 3, 3, 3, 3, edge); break;
    }
    return c;
}

Canvas ToughBlock(uint8_t face, uint8_t edge, bool doubleRim) {
    Canvas c = MakeCanvas(kCell, kCell, face);
    DrawRect(c, 0, 0, kCell, kCell, edge);
    if (doubleRim) DrawRect(c, 2, 2, 5, 5, edge);
    DrawLine(c, 1, 1, 7, 7, edge);
    DrawLine(c, 7, 1, 1, 7, edge);
    return c;
}

// The fixed block: dark steel with a bright bevel and four rivets.
Canvas FixedBlock() {
    Canvas c = MakeCanvas(kCell, kCell, kFixedFace);
    DrawLine(c, 0, 0, 8, 0, kFixedLight);
    DrawLine(c, 0, 0, 0, 8, kFixedLight);
    DrawLine(c, 1, 8, 8, 8, kFixedDark);
    DrawLine(c, 8, 1, 8, 8, kFixedDark);
    for (int p : {2, 6}) {
        PutPixel(c, p, 2, kFixedLight);
        PutPixel(c, p, 6, kFixedLight);
    }
    return c;
}

Canvas Balloon() {
    Canvas c = MakeCanvas(19, 19, 0);
    FillCircle(c, 9, 7, 7, kBalloonRed);
    DrawCircle(c, 9, 7, 7, kBalloonDark);
    FillCircle(c, 7, 5, 2, kBalloonLight);
    PutPixel(c, 9, 15, kBalloonDark);  // the knot
    PutPixel(c, 8, 15, kBalloonDark);
    PutPixel(c, 10, 15, kBalloonDark);
    DrawLine(c, 9, 16, 10, 17, kBalloonString);
    PutPixel(c, 9, 18, kBalloonString);
    return c;
}

void AppendPixels(Bytes& out, const Canvas& c) { out.insert(out.end(), c.pixels.begin(), c.pixels.end()); }

// Tile k (0-3), 20x20, seamless when repeated: built from the tile colours only.
Canvas Tile(int k) {
    Canvas c = MakeCanvas(20, 20, static_cast<uint8_t>(kTileFirst + 2));
    const uint8_t dark = static_cast<uint8_t>(kTileFirst), mid = static_cast<uint8_t>(kTileFirst + 6),
                  light = static_cast<uint8_t>(kTileFirst + 11);
    switch (k) {
        case 0:  // bricks
            for (int y : {0, 10}) DrawLine(c, 0, y, 19, y, dark);
            DrawLine(c, 0, 1, 0, 9, dark);
            DrawLine(c, 10, 11, 10, 19, dark);
            DrawLine(c, 1, 1, 19, 1, mid);
            DrawLine(c, 0, 11, 9, 11, mid);
            DrawLine(c, 11, 11, 19, 11, mid);
            break;
        case 1:  // a woven diagonal
            for (int i = 0; i < 20; ++i) {
                PutPixel(c, i, i, mid);
                PutPixel(c, (i + 10) % 20, i, dark);
                PutPixel(c, 19 - i, i, dark);
            }
            break;
        case 2:  // a field of small stars
            FillRect(c, 0, 0, 20, 20, dark);
            for (const auto& p : {std::pair{3, 4}, {13, 2}, {8, 11}, {17, 15}, {4, 17}})
                PutPixel(c, p.first, p.second, light);
            PutPixel(c, 8, 10, mid);
            PutPixel(c, 7, 11, mid);
            break;
        default:  // diamonds
            for (int i = 0; i < 10; ++i) {
                PutPixel(c, 10 - i, i, mid);
                PutPixel(c, 10 + i, i, mid);
                PutPixel(c, i, 10 + i, mid);
                PutPixel(c, 19 - i, 10 + i, mid);
            }
            FillRect(c, 9, 9, 2, 2, light);
            break;
    }
    return c;
}

}  // namespace

void GenerateBalloonBlocks(const Sources&, Output& out) {
    Bytes block;
    for (int k = 0; k < 8; ++k) AppendPixels(block, PieceCell(k));
    for (int k = 0; k < 5; ++k) AppendPixels(block, LevelBlock(k));
    AppendPixels(block, ToughBlock(kToughFace, kToughEdge, false));
    AppendPixels(block, ToughBlock(kTougherFace, kTougherEdge, true));
    AppendPixels(block, FixedBlock());
    const Bytes balloon = ImageBlockVga(Balloon());
    block.insert(block.end(), balloon.begin(), balloon.end());
    if (block.size() != 1661) throw DataError("BLOCK.KID came out " + std::to_string(block.size()) + " bytes");
    AddFile(out, "BLOCK.KID", block);

    Bytes tiles;
    for (int k = 0; k < 4; ++k) AppendPixels(tiles, Tile(k));
    AddFile(out, "PATTERN", tiles);
}

}  // namespace mkdata
