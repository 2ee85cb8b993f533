// Landing a piece: scoring, full rows flashed and cleared, piece cells shifted and settled,
// and the cascade of further clears that the settled pile completes.
#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_draw_cells.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/panels.h"

namespace balloon {

namespace {

constexpr int kRowClearVoice = 3;
constexpr int kClearedRowsPerPass = 4;

bool IsPieceCell(uint8_t v) { return v >= 1 && v <= kLastPieceColour; }

uint8_t& Cell(Board& b, int row, int column) { return b[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

// Finds the full rows from `bottom` up to `top`, lowest first, with the count of full rows
// below every row; returns how many were found.
int ScanFullRows(const Board& board, int top, int bottom, RowList& fullRows, RowList& rowShift) {
    fullRows.fill(0);
    rowShift.fill(0);
    int n = 0;
    for (int i = bottom; i >= top; --i) {
        bool full = true;
        for (int c = 1; c <= kWellColumns && full; ++c) full = board[static_cast<size_t>(i)][static_cast<size_t>(c)] != kEmpty;
        if (!full) continue;
        ++n;
        fullRows[static_cast<size_t>(n)] = static_cast<uint8_t>(i);
        rowShift[static_cast<size_t>(i)] = 0;
        for (int k = 1; k < i; ++k) ++rowShift[static_cast<size_t>(k)];
    }
    return n;
}

void MoveCell(Board& board, int fromRow, int toRow, int column, bool draw) {
    const uint8_t v = Cell(board, fromRow, column);
    Cell(board, toRow, column) = v;
    Cell(board, fromRow, column) = kEmpty;
    if (draw) {
        MoveCellPicture(v, static_cast<int16_t>(column), static_cast<int16_t>(fromRow), static_cast<int16_t>(column),
                        static_cast<int16_t>(toRow));
    }
}

// Clears the first four full rows, shifts and settles the piece cells above them; returns
// whether any cell changed. Without `draw` it only works out the result on `board`.
bool ApplyClear(Board& board, const RowList& fullRows, const RowList& rowShift, bool draw) {
    bool changed = false;
    for (int k = 1; k <= kClearedRowsPerPass; ++k) {
        const int i = fullRows[static_cast<size_t>(k)];
        if (i == 0) continue;
        for (int c = 1; c <= kWellColumns; ++c) {
            uint8_t& v = Cell(board, i, c);
            if (v < kToughBlock) {
                v = kEmpty;
                if (draw) ClearCellPixels(static_cast<int16_t>(c), static_cast<int16_t>(i));
                changed = true;
            } else if (v == kToughBlock || v == kTougherBlock) {
                v = static_cast<uint8_t>(v - 1);
                if (draw) BalloonDrawCell(v, static_cast<int16_t>(c), static_cast<int16_t>(i));
                changed = true;
            }
        }
    }
    const int lowest = fullRows[1];
    for (int i = lowest - 1; i >= 1; --i) {
        const int shift = rowShift[static_cast<size_t>(i)];
        const int t = i + shift;
        if (shift == 0 || t > kWellRows) continue;
        for (int c = 1; c <= kWellColumns; ++c) {
            if (IsPieceCell(Cell(board, i, c)) && Cell(board, t, c) == kEmpty) {
                MoveCell(board, i, t, c, draw);
                changed = true;
            }
        }
    }
    for (int c = 1; c <= kWellColumns; ++c) {
        for (int r = lowest; r >= 1; --r) {
            if (!IsPieceCell(Cell(board, r, c))) continue;
            for (int at = r; Cell(board, at + 1, c) == kEmpty; ++at) {
                MoveCell(board, at, at + 1, c, draw);
                changed = true;
            }
        }
    }
    return changed;
}

// A pass whose full rows would change nothing (rows made only of blocks that are never
// cleared) is no clearing at all: it scores nothing and ends the cascade, which would
// otherwise find the same rows again for ever.
bool ClearWouldChange(const BalloonGlobals& g) {
    Board copy = g.board;
    return ApplyClear(copy, g.fullRows, g.rowShift, false);
}

// 16-bit points, as the score's additions are formed.
int32_t Points16(int value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

}  // namespace

void BalloonClearRows() {
    BalloonGlobals& g = Game();
    // The CGA builds clear their rows at once, without the flashing.
    for (int flash = 0; flash < BalloonScreen().rowFlashes; ++flash) {
        for (int k = 1; k <= kClearedRowsPerPass; ++k) {
            if (g.fullRows[static_cast<size_t>(k)] != 0) InvertWellRow(g.fullRows[static_cast<size_t>(k)]);
        }
        gameframe::WaitHundredths(3);
    }
    ApplyClear(g.board, g.fullRows, g.rowShift, true);
    g.cascade = true;
}

void BalloonLockPiece() {
    BalloonGlobals& g = Game();
    int top = g.row + ShapeCells(g.shape, g.rotation)[0].dr;
    if (top < 1) top = 1;
    const int bottom = top + 3 < kWellRows ? top + 3 : kWellRows;
    g.GameScore += 25;
    int n = ScanFullRows(g.board, top, bottom, g.fullRows, g.rowShift);
    if (n == 0 || !ClearWouldChange(g)) return;
    g.GameScore += Points16(10 * n * n);
    gameframe::PlayVoice(kRowClearVoice);
    BalloonClearRows();
    int b = 1;
    while (g.cascade) {
        gameframe::WaitHundredths(15);
        g.cascade = false;
        n = ScanFullRows(g.board, 1, kWellRows, g.fullRows, g.rowShift);
        if (n == 0 || !ClearWouldChange(g)) break;
        ++b;
        g.GameScore += Points16(10 * n * n + 25 * b * b);
        gameframe::PlayVoice(kRowClearVoice);
        BalloonClearRows();
    }
}

}  // namespace balloon
