// The well on the VGA screen: cells, the board, the balloon and the game-over picture. Every
// write goes straight into video memory through 16-bit offsets, as the timer handler that
// moves the balloon needs it to be cheap.
#include "games/balloon/balloon_display.h"
#include "games/balloon/balloon_draw_cells.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/contest_clock.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "runtime/blit.h"
#include "runtime/glyph.h"

namespace balloon {

namespace {

// Rows and columns count from 1, so index 0 and whatever lies past the last row or column is
// outside. The drawing calls make this test before they index the board or the offset table.
bool InWell(int column, int row) { return column >= 1 && column <= kWellColumns && row >= 1 && row <= kWellRows; }

// The cast wraps the offset at 65536, as a 16-bit segment offset does: 65540 lands on byte 4.
uint8_t& VideoByte(uint32_t offset) { return vpc::Pc().vga[static_cast<uint16_t>(offset)]; }

// Nothing is checked here: the cell must lie in the well, and BuildCellOffsets must have filled
// the table first.
uint16_t CellOffsetOf(int16_t column, int16_t row) {
    return Game().cellOffset[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

}  // namespace

void BuildCellOffsets() {
    BalloonGlobals& g = Game();
    for (int r = 1; r <= kWellRows; ++r) {
        for (int c = 1; c <= kWellColumns; ++c) {
            // Cell (1, 1) starts at x 58 + 10 = 68 and y 2 + 10 = 12. The balloon drawing works
            // out the same origin by itself, so the two must change together.
            g.cellOffset[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                static_cast<uint16_t>(vpc::kScreenWidth * (2 + kCellPixels * r) + 58 + kCellPixels * c);
        }
    }
}

const CellPattern& CellPatternFor(uint8_t value) {
    const BalloonGlobals& g = Game();
    return g.cellPatterns[value < kPatternCount ? value : kFixedBlock];
}

void CopyPatternToCell(uint8_t value, int16_t column, int16_t row) {
    // A cell outside the well is skipped silently; the build's drawCell indexes the offset table
    // without a test of its own.
    if (!InWell(column, row)) return;
    BalloonScreen().drawCell(value, column, row);
}

void BalloonVgaDrawCell(uint8_t value, int16_t column, int16_t row) {
    const CellPattern& pattern = CellPatternFor(value);
    const uint32_t base = CellOffsetOf(column, row);
    for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels; ++x) VideoByte(base + vpc::kScreenWidth * y + x) = pattern[static_cast<size_t>(y)][static_cast<size_t>(x)];
    }
}

void ClearCellPixels(int16_t column, int16_t row) {
    if (!InWell(column, row)) return;
    BalloonScreen().clearCell(column, row);
}

void BalloonVgaClearCell(int16_t column, int16_t row) {
    const uint32_t base = CellOffsetOf(column, row);
    for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels; ++x) VideoByte(base + vpc::kScreenWidth * y + x) = 0;
    }
}

void MoveCellPicture(uint8_t value, int16_t fromColumn, int16_t fromRow, int16_t toColumn, int16_t toRow) {
    // Painted from the value's picture rather than copied from the screen, so that balloon
    // pixels drawn over the old cell are not carried along.
    CopyPatternToCell(value, toColumn, toRow);
    // The clearing comes last, so a move onto the same cell would leave it blank. Each end is
    // tested separately: a cell coming from row 0 is drawn at its new place and nothing is
    // cleared.
    ClearCellPixels(fromColumn, fromRow);
}

void InvertWellRow(int row) {
    for (int y = 2 + kCellPixels * row; y <= 11 + kCellPixels * row; ++y) {
        for (int x = 67; x <= 187; ++x) {
            uint8_t& p = VideoByte(static_cast<uint32_t>(vpc::kScreenWidth * y + x));
            // The inversion undoes itself: 0 becomes 255 and the next pass makes it 0 again, so an
            // even number of passes leaves the row as it was.
            p = static_cast<uint8_t>(255 - p);
        }
    }
}

void BalloonDrawCell(uint8_t value, int16_t column, int16_t row) {
    if (value == kBalloonMarker) {
        // The marker is taken off the board and nothing is painted, so the balloon's place must be
        // read from the markers before the board is drawn.
        if (InWell(column, row)) Game().board[static_cast<size_t>(row)][static_cast<size_t>(column)] = kEmpty;
        return;
    }
    CopyPatternToCell(value, column, row);
}

void BalloonDrawBoard() {
    const BalloonGlobals& g = Game();
    for (int16_t r = 1; r <= kWellRows; ++r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) BalloonDrawCell(g.board[static_cast<size_t>(r)][static_cast<size_t>(c)], c, r);
    }
}

void DrawBalloonAt(int16_t column, int16_t row) { BalloonScreen().drawBalloonAt(column, row); }

void BalloonVgaDrawBalloonAt(int16_t column, int16_t row) {
    const BalloonGlobals& g = Game();
    if (!g.balloonImageUsable) return;
    BlitImage(static_cast<int16_t>(10 * column + 58), static_cast<int16_t>(10 * row + 2), g.balloonImage.data(), kBlitFastOpaque);
}

void DrawBalloon(bool show) {
    // Column 0 means that there is no balloon; the row can still hold an earlier value then, so it
    // tells nothing.
    if (Game().balloonColumn == 0) return;
    BalloonScreen().drawBalloon(show);
}

void BalloonVgaDrawBalloon(bool show) {
    const BalloonGlobals& g = Game();
    if (show) {
        if (!g.balloonImageUsable) return;
        BlitImage(static_cast<int16_t>(10 * g.balloonColumn + 58 + g.balloonDx),
                  static_cast<int16_t>(10 * g.balloonRow + 2 + g.balloonDy), g.balloonImage.data(), kBlitFastTransparent);
        return;
    }
    // These 4x4 cells hold every pixel the balloon covers at any of its offsets.
    for (int r = g.balloonRow - 1; r <= g.balloonRow + 2; ++r) {
        // For a balloon at column 5 this covers columns 4 to 7: its own two and one more on either
        // side for the pixel offset.
        for (int c = g.balloonColumn - 1; c <= g.balloonColumn + 2; ++c) {
            if (!InWell(c, r)) continue;
            const uint8_t v = g.board[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (v != kWall) CopyPatternToCell(v, static_cast<int16_t>(c), static_cast<int16_t>(r));
        }
    }
}

void BalloonGameOverFill() { BalloonScreen().gameOverFill(); }

void BalloonVgaGameOverFill() {
    const BalloonGlobals& g = Game();
    for (int16_t r = kWellRows; r >= 1; --r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) {
            if (g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] != kEmpty) CopyPatternToCell(1, c, r);
        }
        // The wait follows empty rows too, so the pace of the fill does not depend on how full the
        // well is.
        gameframe::WaitHundredths(5);
    }
    for (int i = 0; i < 4; ++i) DrawGlyph(static_cast<int16_t>(95 + 15 * i), 85, static_cast<int16_t>(121 + i), 56);
    // This line appears from right to left: glyph 128 at x 140 first, glyph 125 at x 95 last.
    for (int i = 3; i >= 0; --i) DrawGlyph(static_cast<int16_t>(95 + 15 * i), 100, static_cast<int16_t>(125 + i), 64);
    gameframe::WaitHundredths(10);
}

}  // namespace balloon
