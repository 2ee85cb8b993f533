// The balloon game's CGA pictures, in the four colours of the CGA palette 0 (0 black, 1 green,
// 2 red, 3 yellow):
//
// CBLOCK.KID: sixteen CGA ImageBlocks of 9x9 pixels for the cell values 1-16 (eight piece
// colours, five level blocks, the tough, tougher and fixed blocks), then the 19x19 balloon,
// which the game ORs onto the screen (its colour-0 pixels leave the screen as it is). Each
// block is 4 + rows * ((width + 3) div 4) bytes, the size the graphics library's ImageSize
// gives for its area: 16 x 31 + 99 = 595 bytes.
//
// T1C.DAT: the title picture as an image of CGA video memory, 16384 bytes in the adapter's
// layout (even rows from offset 0, odd rows from 2000h, 80 bytes a row, four pixels a byte,
// the leftmost in the top two bits; the 192 bytes after each bank unused). The area of the
// menu's captions (x 232-288, y 88-175) is black, since the captions are put over it whole.
#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

constexpr uint8_t kBlack = 0, kGreen = 1, kRed = 2, kYellow = 3;
constexpr int kCell = 9;
constexpr size_t kCgaCellBlockBytes = 4 + kCell * 3;  // 31
constexpr size_t kCgaBalloonBlockBytes = 4 + 19 * 5;  // 99

// A raised piece cell: a light top and left edge, a dark bottom and right one; `dots` mixes a
// second colour into the face every other pixel, so that eight pieces differ in four colours.
Canvas PieceCell(uint8_t face, uint8_t light, uint8_t dark, int dots, uint8_t dotColour) {
    Canvas c = MakeCanvas(kCell, kCell, face);
    for (int y = 1; y < kCell - 1; ++y) {
        for (int x = 1; x < kCell - 1; ++x) {
            if (dots == 1 && (x + y) % 2 == 0) PutPixel(c, x, y, dotColour);
            if (dots == 2 && x % 2 == 0 && y % 2 == 0) PutPixel(c, x, y, dotColour);
        }
    }
    DrawLine(c, 0, 0, kCell - 1, 0, light);
    DrawLine(c, 0, 0, 0, kCell - 1, light);
    DrawLine(c, 1, kCell - 1, kCell - 1, kCell - 1, dark);
    DrawLine(c, kCell - 1, 1, kCell - 1, kCell - 1, dark);
    return c;
}

// A level block: a rim with a mark telling the five apart, on black.
Canvas LevelBlock(int k) {
    static constexpr uint8_t kRims[5] = {kGreen, kGreen, kRed, kRed, kYellow};
    const uint8_t rim = kRims[k];
    Canvas c = MakeCanvas(kCell, kCell, kBlack);
    DrawRect(c, 0, 0, kCell, kCell, rim);
    switch (k) {
        case 0: DrawLine(c, 1, 4, 7, 4, rim); break;
        case 1: DrawLine(c, 4, 1, 4, 7, rim); break;
        case 2: PutPixel(c, 3, 3, rim); PutPixel(c, 5, 5, rim); PutPixel(c, 5, 2, rim); break;
        case 3: DrawLine(c, 2, 2, 6, 6, rim); break;
        default: DrawRect(c, 3, 3, 3, 3, rim); break;
    }
    return c;
}

Canvas ToughBlock(bool doubleRim) {
    Canvas c = MakeCanvas(kCell, kCell, kRed);
    DrawRect(c, 0, 0, kCell, kCell, kYellow);
    if (doubleRim) DrawRect(c, 2, 2, 5, 5, kYellow);
    DrawLine(c, 1, 1, 7, 7, kYellow);
    DrawLine(c, 7, 1, 1, 7, kYellow);
    return c;
}

// The fixed block: solid yellow with a green bevel and four black rivets.
Canvas FixedBlock() {
    Canvas c = MakeCanvas(kCell, kCell, kYellow);
    DrawLine(c, 0, 0, 8, 0, kGreen);
    DrawLine(c, 0, 0, 0, 8, kGreen);
    DrawLine(c, 1, 8, 8, 8, kRed);
    DrawLine(c, 8, 1, 8, 8, kRed);
    for (int p : {2, 6}) {
        PutPixel(c, p, 2, kBlack);
        PutPixel(c, p, 6, kBlack);
    }
    return c;
}

Canvas Balloon() {
    Canvas c = MakeCanvas(19, 19, kBlack);
    FillCircle(c, 9, 7, 7, kRed);
    FillCircle(c, 7, 5, 2, kYellow);
    PutPixel(c, 8, 15, kYellow);  // the knot
    PutPixel(c, 9, 15, kYellow);
    PutPixel(c, 10, 15, kYellow);
    DrawLine(c, 9, 16, 10, 17, kGreen);
    PutPixel(c, 9, 18, kGreen);
    return c;
}

void Append(Bytes& out, const Bytes& block) { out.insert(out.end(), block.begin(), block.end()); }

Bytes CgaCellFile() {
    Bytes file;
    const Canvas pieces[8] = {
        PieceCell(kGreen, kYellow, kBlack, 0, kBlack),  PieceCell(kRed, kYellow, kBlack, 0, kBlack),
        PieceCell(kYellow, kYellow, kRed, 0, kBlack),   PieceCell(kGreen, kYellow, kBlack, 1, kYellow),
        PieceCell(kRed, kYellow, kBlack, 1, kYellow),   PieceCell(kGreen, kYellow, kBlack, 2, kRed),
        PieceCell(kYellow, kGreen, kRed, 2, kRed),      PieceCell(kRed, kGreen, kBlack, 2, kGreen),
    };
    for (const Canvas& p : pieces) Append(file, ImageBlockCga(p));
    for (int k = 0; k < 5; ++k) Append(file, ImageBlockCga(LevelBlock(k)));
    Append(file, ImageBlockCga(ToughBlock(false)));
    Append(file, ImageBlockCga(ToughBlock(true)));
    Append(file, ImageBlockCga(FixedBlock()));
    Append(file, ImageBlockCga(Balloon()));
    if (file.size() != 16 * kCgaCellBlockBytes + kCgaBalloonBlockBytes)
        throw DataError("CBLOCK.KID came out " + std::to_string(file.size()) + " bytes");
    return file;
}

void FloatingBalloon(Canvas& c, int x, int y, int r, uint8_t face, uint8_t light) {
    DrawLine(c, x, y + r + 1, x - 2, y + r + 6, kGreen);
    DrawLine(c, x - 2, y + r + 6, x + 1, y + r + 12, kGreen);
    FillCircle(c, x, y, r, face);
    FillCircle(c, x - r / 3, y - r / 3, r / 3, light);
}

Canvas CgaTitle(const Sources& sources) {
    Canvas c = MakeCanvas(kScreenWidth, kScreenHeight, kBlack);
    // a night sky of a few stars
    for (int i = 0; i < 60; ++i) {
        const int x = (i * 97 + 13) % 215, y = (i * 53 + 7) % 140;
        PutPixel(c, x, y, i % 5 == 0 ? kYellow : kGreen);
    }
    // the well of blocks the balloons rose from, at the bottom left, its middle shaft open
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 12; ++col) {
            if ((col == 4 || col == 5) && row >= 2) continue;
            if ((row * 5 + col * 3) % 11 == 0) continue;
            const int x = 20 + 10 * col, y = 190 - 10 * (row + 1);
            const uint8_t face = static_cast<uint8_t>(1 + (row + col) % 3);
            FillRect(c, x, y, 9, 9, face);
            DrawLine(c, x, y, x + 8, y, kYellow);
        }
    }
    DrawRect(c, 16, 138, 128, 56, kGreen);
    FloatingBalloon(c, 70, 118, 9, kRed, kYellow);
    FloatingBalloon(c, 100, 92, 11, kYellow, kRed);
    FloatingBalloon(c, 165, 70, 8, kRed, kYellow);
    FloatingBalloon(c, 195, 104, 10, kGreen, kYellow);

    const std::u32string title = DecodeUtf8("T1C.DAT title", "氣球");
    const Mask text = BoldMask(TextMask(sources.unifont, title, 3, 4));
    const Mask outline = DilateMask(text, 2);
    DrawMask(c, 22, 12, outline, kRed);
    DrawMask(c, 24, 14, text, kYellow);

    // the frame around the menu's captions; their area inside stays black
    for (int i = 0; i < 3; ++i) DrawRect(c, 222 + 2 * i, 80 + 2 * i, 78 - 4 * i, 102 - 4 * i, i == 1 ? kRed : kGreen);
    return c;
}

}  // namespace

void GenerateBalloonCga(const Sources& sources, Output& out) {
    AddFile(out, "CBLOCK.KID", CgaCellFile());
    AddFile(out, "T1C.DAT", CgaScreenImage(CgaTitle(sources), "T1C.DAT"));
}

}  // namespace mkdata
