// T4C.PIC: the blast game's CGA free-play menu, a full-screen graphics-library image for the
// CGA driver (header 319, 199, then 200 rows of 80 bytes) in the four colours of the CGA
// palette 0 (0 black, 1 green, 2 red, 3 yellow): a well with its pile and a piece coming down
// on the left, and a frame round the captions' column, black inside (x 232-288, y 88-176),
// where the captions are put whole.
#include <utility>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/cga_title.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

constexpr uint8_t kBlack = 0, kGreen = 1, kRed = 2, kYellow = 3;
constexpr int kCell = 10;
constexpr int kWellLeft = 40, kWellTop = 20, kWellColumns = 10, kWellRows = 16;

// A block with the face of one of the game's fill kinds.
void Block(Canvas& c, int column, int row, int kind) {
    const int x = kWellLeft + kCell * column, y = kWellTop + kCell * row;
    for (int dy = 1; dy < kCell - 1; ++dy)
        for (int dx = 1; dx < kCell - 1; ++dx) {
            bool ink = false;
            switch (kind % 3) {
                case 0: ink = (dx + dy) % 4 == 0; break;            // back-slash hatch
                case 1: ink = (dx + dy) % 2 == 0; break;            // interleave
                default: ink = dy % 2 == 0 && dx % 2 == 0; break;   // close dots
            }
            if (ink) PutPixel(c, x + dx, y + dy, kind % 2 == 0 ? kGreen : kRed);
        }
    DrawRect(c, x, y, kCell, kCell, kYellow);
}

Bytes MenuPicture() {
    Canvas c = MakeCanvas(kScreenWidth, kScreenHeight, kBlack);
    // the well's walls
    for (int i = 0; i < 3; ++i)
        DrawRect(c, kWellLeft - 2 - 2 * i, kWellTop - 2 - 2 * i, kCell * kWellColumns + 4 + 4 * i, kCell * kWellRows + 4 + 4 * i,
                 i == 1 ? kRed : kGreen);
    // the pile: rows 9 to 15 with a hole each, the target block deep in it
    for (int row = 9; row < kWellRows; ++row)
        for (int column = 0; column < kWellColumns; ++column)
            if (column != (row * 3) % kWellColumns) Block(c, column, row, column + row);
    const int tx = kWellLeft + kCell * 6, ty = kWellTop + kCell * 13;
    FillRect(c, tx, ty, kCell, kCell, kYellow);
    DrawRect(c, tx + 2, ty + 2, kCell - 4, kCell - 4, kRed);
    // a T piece on its way down
    for (const auto& [column, row] : {std::pair{4, 3}, {5, 3}, {6, 3}, {5, 4}}) Block(c, column, row, 1);
    DrawCgaCaptionFrame(c, 222, 80, 76, 104);
    return ImageBlockCga(c);
}

}  // namespace

void GenerateBlastCga(const Sources&, Output& out) { AddFile(out, "T4C.PIC", MenuPicture()); }

}  // namespace mkdata
