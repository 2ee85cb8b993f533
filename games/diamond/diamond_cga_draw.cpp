// The diamond game's cells and timer on CGA.
#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/session.h"
#include "games/diamond/diamond_cga.h"
#include "games/diamond/diamond_game.h"
#include "platform/bgi.h"
#include "platform/programs.h"

namespace diamond {

DiamondCgaGlobals& CgaGame() { return vpc::ProgramState<DiamondCgaGlobals>(); }

namespace {

// Takes column before row, though the table is indexed by row first. Neither is checked, so both
// must lie in 0 to kWellSize + 1.
const CellPosition& PositionOf(int column, int row) {
    return CgaGame().cellPosition[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

}  // namespace

// A number beyond the tiles falls back to tile 0. An empty image, as DiamondCgaFreeGameData leaves
// it, draws nothing.
void DiamondCgaTileAt(uint8_t tile, int16_t x, int16_t y) {
    const std::vector<uint8_t>& image = CgaGame().tiles[tile < kTiles ? tile : 0];
    if (image.empty()) return;
    vpc::PutImage(x, y, image.data(), vpc::CopyPut);
}

void DiamondCgaDrawCell(uint8_t tile, int column, int row) {
    const CellPosition& p = PositionOf(column, row);
    DiamondCgaTileAt(tile, p.x, p.y);
}

// Bar paints with the fill in force, so the style is set on each call, and it stays solid black
// afterwards.
void DiamondCgaBlackCell(int column, int row) {
    const CellPosition& p = PositionOf(column, row);
    vpc::SetFillStyle(vpc::SolidFill, 0);
    vpc::Bar(p.x, p.y, static_cast<int16_t>(p.x + kCellPixels - 1), static_cast<int16_t>(p.y + kCellPixels - 1));
}

// A second call brings the cell back, since NOT applied twice gives the old pixels. The corners
// are inclusive, hence the - 1: a cell at x 25 ends at x 40.
void DiamondCgaInvertCell(int column, int row) {
    const CellPosition& p = PositionOf(column, row);
    const int16_t x2 = static_cast<int16_t>(p.x + kCellPixels - 1), y2 = static_cast<int16_t>(p.y + kCellPixels - 1);
    std::vector<uint8_t> scratch(vpc::ImageSize(p.x, p.y, x2, y2));
    if (scratch.empty()) return;
    vpc::GetImage(p.x, p.y, x2, y2, scratch.data());
    vpc::PutImage(p.x, p.y, scratch.data(), vpc::NotPut);
}

void DiamondCgaTimerTick(vpc::Regs&) {
    // The replay is never a contest: its clock counts only the logged seconds.
    if (gameframe::IsContest()) gameframe::ClockTimerTick();
    StepFallCounter();
}

}  // namespace diamond
