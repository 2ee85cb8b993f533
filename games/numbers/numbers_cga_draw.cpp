// The board on the CGA screen: cells, the falling tile, the score and preview, and the
// animations of the landings and removals, all through the graphics library, since CGA memory
// is interleaved. Each animation step takes the moving part of the board with get-image into
// a block of its own, puts it one pixel further, frees the block and clears the pixel row it
// left with single pixels.
#include <vector>

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/panels.h"
#include "games/numbers/numbers_cga.h"
#include "platform/bgi.h"
#include "platform/programs.h"
#include "platform/rtl.h"

namespace numbers {

NumbersCgaGlobals& CgaGame() { return vpc::ProgramState<NumbersCgaGlobals>(); }

namespace {

constexpr int16_t kBoardX = 25;
constexpr int16_t kBoardTop = 17;
constexpr int16_t kBoardBottom = 192;
constexpr int16_t kTileLast = kTilePixels - 1;

int16_t ColumnX(int column) { return static_cast<int16_t>(kBoardX + kTilePixels * (column - 1)); }

// A block is put only when the loader made it.
void PutTile(uint8_t code, int16_t x, int16_t y) {
    if (code > kLastTile) code = kEmptyTile;
    const std::vector<uint8_t>& block = CgaGame().tileImages[code];
    if (block.size() < 4) return;
    vpc::PutImage(x, y, block.data(), vpc::CopyPut);
}

// The area x1..x2, y1..y2 put again with its top-left corner at (x1, toY).
void MoveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t toY) {
    std::vector<uint8_t> block(vpc::ImageSize(x1, y1, x2, y2), 0);
    if (block.empty()) return;
    vpc::GetImage(x1, y1, x2, y2, block.data());
    vpc::PutImage(x1, toY, block.data(), vpc::CopyPut);
}

void ClearPixelRow(int16_t x, int16_t y, int w) {
    for (int dx = 0; dx < w; ++dx) vpc::PutPixel(static_cast<int16_t>(x + dx), y, 0);
}

void SolidBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t colour) {
    vpc::SetFillStyle(vpc::SolidFill, colour);
    vpc::Bar(x1, y1, x2, y2);
}

}  // namespace

void NumbersCgaDrawCell(uint8_t code, int column, int row) {
    const CellPlace p = CgaGame().cellPlace[static_cast<size_t>(row)][static_cast<size_t>(column)];
    PutTile(code, p.x, p.y);
}

void NumbersCgaDrawTileAt(uint8_t code, int16_t x, int16_t y) { PutTile(code, x, y); }

void NumbersCgaScoreAndNext() {
    const NumbersGlobals& g = Game();
    SolidBar(218, 61, 277, 68, 0);
    vpc::SetColor(1);
    vpc::OutTextXY(217, 61, gameframe::NumberText(g.GameScore, 7));
    PutTile(g.nextTile, 247, 92);
}

void NumbersCgaPushColumnUp(int column, int gap) {
    const int16_t x = ColumnX(column);
    for (int i = 0; i < kTilePixels; ++i) {
        const int16_t top = static_cast<int16_t>(kTilePixels * (gap + 1) + kBoardTop - i);
        const int16_t bottom = static_cast<int16_t>(kBoardBottom - i);
        MoveArea(x, top, static_cast<int16_t>(x + kTileLast), bottom, static_cast<int16_t>(top - 1));
        ClearPixelRow(x, bottom, kTilePixels);
        vpc::Delay(1);
    }
}

void NumbersCgaDropColumn(int column) {
    const int16_t x = ColumnX(column);
    for (int i = 0; i < kTilePixels; ++i) {
        const int16_t top = static_cast<int16_t>(kBoardTop + i);
        MoveArea(x, top, static_cast<int16_t>(x + kTileLast), static_cast<int16_t>(kBoardBottom - kTilePixels + i),
                 static_cast<int16_t>(top + 1));
        ClearPixelRow(x, top, kTilePixels);
        vpc::Delay(1);
    }
}

void NumbersCgaSlideAboveSegment(int16_t x, int16_t y, int w) {
    for (int i = 0; i < kTilePixels; ++i) {
        const int16_t top = static_cast<int16_t>(kBoardTop + i);
        MoveArea(x, top, static_cast<int16_t>(x + w - 1), static_cast<int16_t>(y - 1 + i), static_cast<int16_t>(top + 1));
        ClearPixelRow(x, top, w);
        gameframe::WaitHundredths(1);
    }
}

void NumbersCgaBevelFrame(int16_t x, int16_t y, int16_t w, int16_t h, int n, int ramp) {
    gameframe::CgaDrawPatternFrame(x, y, w, h, static_cast<int16_t>(n), static_cast<uint8_t>(ramp));
}

void NumbersCgaEditorClearCell(int column, int row) {
    const CellPlace p = CgaGame().cellPlace[static_cast<size_t>(row)][static_cast<size_t>(column)];
    SolidBar(p.x, p.y, static_cast<int16_t>(p.x + kTileLast), static_cast<int16_t>(p.y + kTileLast), 0);
}

// The board's rows 1-15 in one black bar.
void NumbersCgaEditorClearBoard() {
    SolidBar(kBoardX, static_cast<int16_t>(kBoardTop + kTilePixels), static_cast<int16_t>(kBoardX + kColumns * kTilePixels - 1),
             kBoardBottom, 0);
}

}  // namespace numbers
