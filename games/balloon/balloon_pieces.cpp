// The seven tetrominoes: their cells, the fit test, spawning, and marking a piece on the board
// together with drawing it.
#include <algorithm>

#include "games/balloon/balloon_draw_cells.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/frame.h"
#include "platform/rtl.h"
#include "sound/recorder.h"

namespace balloon {

namespace {

using Rotations = CellOffset[4][4];

// Shape 1 the bar, 2 the square, 3 three in a row with a cell under its right end, 4 under its
// left end, 5 under its middle, 6 the S, 7 the Z.
constexpr Rotations kShapeTable[kShapes] = {
    {{{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}, {{0, -1}, {0, 0}, {0, 1}, {0, 2}},
     {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}}, {{0, -1}, {0, 0}, {0, 1}, {0, 2}}},
    {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
     {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {{{-1, 0}, {0, 0}, {1, 0}, {1, 1}}, {{1, -1}, {0, 0}, {0, -1}, {0, 1}},
     {{-1, -1}, {-1, 0}, {0, 0}, {1, 0}}, {{0, -1}, {0, 1}, {0, 0}, {-1, 1}}},
    {{{-1, 0}, {-1, 1}, {0, 0}, {1, 0}}, {{0, -1}, {0, 0}, {0, 1}, {1, 1}},
     {{1, -1}, {0, 0}, {1, 0}, {-1, 0}}, {{-1, -1}, {0, -1}, {0, 0}, {0, 1}}},
    {{{-1, 0}, {0, 0}, {1, 0}, {0, 1}}, {{0, -1}, {0, 0}, {0, 1}, {1, 0}},
     {{0, -1}, {0, 0}, {1, 0}, {-1, 0}}, {{0, -1}, {0, 0}, {0, 1}, {-1, 0}}},
    {{{1, -1}, {0, 0}, {0, -1}, {-1, 0}}, {{-1, -1}, {-1, 0}, {0, 0}, {0, 1}},
     {{1, -1}, {0, 0}, {0, -1}, {-1, 0}}, {{-1, -1}, {-1, 0}, {0, 0}, {0, 1}}},
    {{{-1, -1}, {0, -1}, {0, 0}, {1, 0}}, {{0, -1}, {-1, 0}, {0, 0}, {-1, 1}},
     {{-1, -1}, {0, -1}, {0, 0}, {1, 0}}, {{0, -1}, {-1, 0}, {0, 0}, {-1, 1}}},
};
// Shapes 6 and 7 have cells one row above their origin at rotation 0, so they start at row 2; with
// that, the topmost cell of each new piece lies in row 1.
constexpr int16_t kStartRows[kShapes] = {1, 1, 1, 1, 1, 2, 2};

// Shape and rotation taken into their tables' ranges, so a bad value never reads outside them.
uint8_t ShapeIndex(uint8_t shape) { return static_cast<uint8_t>(shape >= 1 && shape <= kShapes ? shape - 1 : 0); }

// Bounds of the whole board array, walls included. A cell that passes may be read but can still be
// a wall.
bool InBoard(int column, int row) { return column >= 0 && column < kBoardColumns && row >= 0 && row < kBoardRows; }
bool InWell(int column, int row) { return column >= 1 && column <= kWellColumns && row >= 1 && row <= kWellRows; }

// The origin comes from the game state, not from a parameter, so a piece must be erased or
// unmarked before its column or row changes.
template <class Visit>
void ForEachPieceCell(uint8_t shape, uint8_t rotation, Visit visit) {
    const BalloonGlobals& g = Game();
    const CellOffset* cells = ShapeCells(shape, rotation);
    for (int i = 0; i < 4; ++i) {
        const int c = g.column + cells[i].dc;
        const int r = g.row + cells[i].dr;
        // A piece is only ever marked inside the well; the walls are never overwritten.
        if (InWell(c, r)) visit(static_cast<int16_t>(c), static_cast<int16_t>(r));
    }
}

}  // namespace

// The result points at four offsets in a constant table. A shape outside 1-7 is taken as 1, and
// the rotation wraps: 5 reads rotation 1.
const CellOffset* ShapeCells(uint8_t shape, uint8_t rotation) {
    return kShapeTable[ShapeIndex(shape)][rotation & 3];
}

int16_t StartRow(uint8_t shape) { return kStartRows[ShapeIndex(shape)]; }

// Upper left pixel of one preview cell, on a 10-pixel grid. Shape 6 at rotation 0 has a first cell
// of (1, -1): x = 238 + 10 = 248, y = 92 - 10 + 10 = 92.
PreviewPlace PreviewCellPlace(uint8_t shape, uint8_t rotation, int i) {
    const CellOffset& cell = ShapeCells(shape, rotation)[i & 3];
    int shiftX = 0, shiftY = 0;
    if (shape == 6 || shape == 7) shiftY = 10;
    if (shape == 1) shiftX = 4;
    if (shape == 2) shiftX = -9;
    return {static_cast<int16_t>(238 + 10 * cell.dc + shiftX), static_cast<int16_t>(92 + 10 * cell.dr + shiftY)};
}

// The falling piece is itself marked on the board, so callers unmark or erase it first; otherwise
// its own cells would block it.
bool PieceFits(uint8_t shape, uint8_t rotation, int16_t column, int16_t row) {
    const BalloonGlobals& g = Game();
    const CellOffset* cells = ShapeCells(shape, rotation);
    for (int i = 0; i < 4; ++i) {
        const int c = column + cells[i].dc;
        const int r = row + cells[i].dr;
        // The bounds test must come first, as it guards the index: a bar lying at column 1 reaches
        // column -1.
        if (!InBoard(c, r) || g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] != kEmpty) return false;
    }
    return true;
}

// Makes the previewed piece the falling one and draws lots for a new preview. On false the piece
// stays set up, so the caller can still draw it as the game ends.
bool BalloonSpawnPiece() {
    BalloonGlobals& g = Game();
    g.shape = g.nextShape;
    g.colour = g.nextColour;
    // Shape before colour: the replay reads the pair back in this order.
    if (gameframe::Frame().ContestMode == 1) RecorderPutGroup({g.shape, g.colour});
    g.nextShape = static_cast<uint8_t>(vpc::Random(7) + 1);
    g.nextColour = static_cast<uint8_t>(vpc::Random(8) + 1);
    g.rotation = 0;
    g.column = kStartColumn;
    g.row = StartRow(g.shape);
    return PieceFits(g.shape, 0, kStartColumn, g.row);
}

// Marks without a fit test: whatever the cells held is overwritten.
void BalloonDrawPiece(uint8_t shape, uint8_t rotation) {
    BalloonGlobals& g = Game();
    const uint8_t colour = g.colour;
    ForEachPieceCell(shape, rotation, [&](int16_t c, int16_t r) {
        g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] = colour;
        CopyPatternToCell(colour, c, r);
    });
}

void BalloonErasePiece(uint8_t shape, uint8_t rotation) {
    BalloonGlobals& g = Game();
    ForEachPieceCell(shape, rotation, [&](int16_t c, int16_t r) {
        g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] = kEmpty;
        ClearCellPixels(c, r);
    });
}

// Clears the board cells but leaves the pixels, so a fit test can run without flicker.
// BalloonDrawPiece must mark the piece again if it stays.
void UnmarkPiece(uint8_t shape, uint8_t rotation) {
    BalloonGlobals& g = Game();
    ForEachPieceCell(shape, rotation,
                     [&](int16_t c, int16_t r) { g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] = kEmpty; });
}

}  // namespace balloon
