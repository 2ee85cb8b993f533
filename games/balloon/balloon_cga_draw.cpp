// The well on the CGA screen: cells, the balloon and the game-over picture, all through the
// graphics library's put-image and bar, since CGA memory is interleaved.
#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_well.h"
#include "games/balloon/frame/contest_clock.h"
#include "platform/bgi.h"
#include "platform/programs.h"
#include "runtime/cga_kit.h"

namespace balloon {

BalloonCgaGlobals& CgaGame() { return vpc::ProgramState<BalloonCgaGlobals>(); }

namespace {

bool InWell(int column, int row) { return column >= 1 && column <= kWellColumns && row >= 1 && row <= kWellRows; }

// A block is put only when the loader made it: one that was never read is not drawn.
void PutBlock(const std::vector<uint8_t>& block, int16_t x, int16_t y, uint16_t mode) {
    if (block.size() < 4) return;
    vpc::PutImage(x, y, block.data(), mode);
}

const std::vector<uint8_t>& CellImage(uint8_t value) {
    return CgaGame().cellImages[value < kCgaCellImages ? value : kFixedBlock];
}

CellPosition PositionOf(int16_t column, int16_t row) {
    return CgaGame().cellPosition[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

}  // namespace

void BalloonCgaDrawCell(uint8_t value, int16_t column, int16_t row) {
    if (!InWell(column, row)) return;
    if (value == kBalloonMarker) {
        Game().board[static_cast<size_t>(row)][static_cast<size_t>(column)] = kEmpty;
        return;
    }
    const CellPosition p = PositionOf(column, row);
    PutBlock(CellImage(value), p.x, p.y, vpc::CopyPut);
}

void BalloonCgaClearCell(int16_t column, int16_t row) {
    if (!InWell(column, row)) return;
    const CellPosition p = PositionOf(column, row);
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(p.x, p.y, static_cast<int16_t>(p.x + 9), static_cast<int16_t>(p.y + 9));
}

void BalloonCgaDrawBalloonAt(int16_t column, int16_t row) {
    PutBlock(CgaGame().balloonImage, static_cast<int16_t>(10 * column + 58), static_cast<int16_t>(10 * row + 2), vpc::CopyPut);
}

void BalloonCgaDrawBalloon(bool show) {
    const BalloonGlobals& g = Game();
    if (g.balloonColumn == 0) return;
    if (show) {
        PutBlock(CgaGame().balloonImage, static_cast<int16_t>(10 * g.balloonColumn + 58 + g.balloonDx),
                 static_cast<int16_t>(10 * g.balloonRow + 2 + g.balloonDy), vpc::OrPut);
        return;
    }
    // These 4x4 cells hold every pixel the balloon covers at any of its offsets. A cell image
    // is 9x9, so the cell's gap row and column are cleared first: the balloon's pixels go too.
    for (int r = g.balloonRow - 1; r <= g.balloonRow + 2; ++r) {
        for (int c = g.balloonColumn - 1; c <= g.balloonColumn + 2; ++c) {
            if (!InWell(c, r)) continue;
            const uint8_t v = g.board[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (v == kWall) continue;
            BalloonCgaClearCell(static_cast<int16_t>(c), static_cast<int16_t>(r));
            BalloonCgaDrawCell(v, static_cast<int16_t>(c), static_cast<int16_t>(r));
        }
    }
}

void BalloonCgaGameOverFill() {
    const BalloonGlobals& g = Game();
    for (int16_t r = kWellRows; r >= 1; --r) {
        for (int16_t c = 1; c <= kWellColumns; ++c) {
            if (g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] != kEmpty) BalloonCgaDrawCell(1, c, r);
        }
        gameframe::WaitHundredths(1);
    }
    for (int i = 0; i < 4; ++i) CgaDrawGlyph(static_cast<int16_t>(95 + 15 * i), 85, static_cast<int16_t>(121 + i));
    for (int i = 3; i >= 0; --i) CgaDrawGlyph(static_cast<int16_t>(95 + 15 * i), 100, static_cast<int16_t>(125 + i));
    gameframe::WaitHundredths(10);
}

}  // namespace balloon
