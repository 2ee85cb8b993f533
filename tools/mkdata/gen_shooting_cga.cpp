// The shooting game's CGA files, in the four colours of the CGA palette 0 (0 black, 1 green,
// 2 red, 3 yellow):
//
// T5BC.DAT: read like T5B.DAT (sixteen records of 68 bytes, then one of 132), each record a
// graphics-library image for the CGA driver: an 8x8 image is 4 + 16 bytes, the 8x16 cannon
// 4 + 32, and the rest of each record is zero padding. Record 1 is the replay's shot, record 2
// the trail it leaves (an empty cell: all black), record 8 the flash of a wipe; the others are
// blocks that the game does not show (its cells are fill-pattern boxes).
//
// T4C2.PIC: the CGA play screens' background (the blast game's play and editor screens too), a
// full-screen library image (header 319, 199, then 200 rows of 80 bytes). Every place where a
// box or frame of either game lies is black; a ground of blocks runs along the bottom below them.
//
// T5C.PIC: the CGA free-play menu, the same kind of image: segments of blocks coming down over
// a cannon on the left, and a frame round the captions' column, black inside (x 232-288,
// y 88-176), where the captions are put whole.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/cga_title.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

constexpr uint8_t kBlack = 0, kGreen = 1, kRed = 2, kYellow = 3;
constexpr int kCell = 8;
constexpr size_t kRecordBytes = 68, kCannonRecordBytes = 132;
constexpr int kGroundTop = 188;  // below every box of both games' play and editor screens

void AppendPadded(Bytes& out, const Bytes& image, size_t recordBytes) {
    if (image.size() > recordBytes) throw DataError("T5BC.DAT: an image larger than its record");
    out.insert(out.end(), image.begin(), image.end());
    out.insert(out.end(), recordBytes - image.size(), 0);
}

Canvas Block(uint8_t face, uint8_t edge) {
    Canvas c = MakeCanvas(kCell, kCell, face);
    DrawRect(c, 0, 0, kCell, kCell, edge);
    return c;
}

Canvas Shot() {
    Canvas c = MakeCanvas(kCell, kCell, kBlack);
    FillRect(c, 3, 1, 2, 6, kYellow);
    return c;
}

// The VGA cannon's shape: a barrel over the cannon row, a base over the frame's bottom rings.
Canvas Cannon() {
    Canvas c = MakeCanvas(kCell, 2 * kCell, kBlack);
    FillRect(c, 3, 0, 2, 8, kGreen);
    PutPixel(c, 3, 0, kYellow);
    FillRect(c, 1, 6, 6, 2, kGreen);
    FillRect(c, 0, 8, 8, 8, kRed);
    FillRect(c, 1, 9, 6, 5, kGreen);
    FillRect(c, 3, 10, 2, 3, kYellow);
    return c;
}

Bytes SpriteFile() {
    Bytes out;
    for (int k = 1; k <= 16; ++k) {
        Canvas record;
        if (k == 1 || k == 16) record = Shot();
        else if (k == 2) record = MakeCanvas(kCell, kCell, kBlack);
        else if (k == 8) record = Block(kYellow, kRed);  // the wipe's flash
        else record = Block(static_cast<uint8_t>(1 + k % 3), kBlack);
        AppendPadded(out, ImageBlockCga(record), kRecordBytes);
    }
    AppendPadded(out, ImageBlockCga(Cannon()), kCannonRecordBytes);
    return out;
}

// A block of the pictures, 8x8, its face in a fill pattern like the game's cells.
void PictureBlock(Canvas& c, int x, int y, int pattern) {
    for (int dy = 0; dy < kCell; ++dy)
        for (int dx = 0; dx < kCell; ++dx) {
            bool ink = false;
            switch (pattern) {
                case 0: ink = (dx + dy) % 4 == 0; break;          // back-slash hatch
                case 1: ink = dy % 2 == 0 ? dx % 2 == 0 : false; break;  // dots
                case 2: ink = dy % 2 == 0; break;                 // lines
                default: ink = true; break;
            }
            if (ink) PutPixel(c, x + dx, y + dy, kGreen);
        }
    DrawRect(c, x, y, kCell, kCell, kGreen);
}

Bytes PlayBackground() {
    Canvas c = MakeCanvas(kScreenWidth, kScreenHeight, kBlack);
    DrawLine(c, 0, kGroundTop - 1, kScreenWidth - 1, kGroundTop - 1, kRed);
    for (int x = 0; x < kScreenWidth; x += kCell) PictureBlock(c, x, kGroundTop + 2, (x / kCell) % 4);
    return ImageBlockCga(c);
}

Bytes MenuPicture() {
    Canvas c = MakeCanvas(kScreenWidth, kScreenHeight, kBlack);
    // segments of blocks hanging from a full top row, the way the patterns come down
    constexpr int kSize = 10, kLeft = 20, kTop = 20;
    constexpr int kWidths[] = {3, 4, 2, 3, 3};
    constexpr int kLengths[] = {5, 3, 4, 2, 5, 1, 3, 2, 4, 6, 3, 5, 2, 4, 3};
    int column = 0;
    for (int s = 0; s < 5; ++s)
        for (int w = 0; w < kWidths[s]; ++w, ++column)
            for (int r = 0; r < kLengths[column]; ++r) {
                const int x = kLeft + kSize * column, y = kTop + kSize * r;
                FillRect(c, x, y, kSize - 1, kSize - 1, s % 2 == 0 ? kGreen : kRed);
                DrawRect(c, x, y, kSize - 1, kSize - 1, kYellow);
            }
    // the cannon below them, and a shot on its way up
    FillRect(c, kLeft + kSize * 7 + 3, 150, 4, 18, kGreen);
    FillRect(c, kLeft + kSize * 7 - 3, 166, 16, 10, kRed);
    FillRect(c, kLeft + kSize * 7 + 4, 118, 2, 8, kYellow);
    DrawCgaCaptionFrame(c, 222, 80, 76, 104);
    return ImageBlockCga(c);
}

}  // namespace

void GenerateShootingCga(const Sources&, Output& out) {
    AddFile(out, "T5BC.DAT", SpriteFile());
    AddFile(out, "T4C2.PIC", PlayBackground());
    AddFile(out, "T5C.PIC", MenuPicture());
}

}  // namespace mkdata
