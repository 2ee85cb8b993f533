// The well's cells: 16 by 16 tiles drawn through the build's display; on VGA copied opaquely,
// straight into video memory through the cell offset table.
#include "games/diamond/diamond_display.h"
#include "games/diamond/diamond_rules.h"
#include "platform/machine.h"

namespace diamond {

namespace {

constexpr int kScreenWidth = 320;
constexpr int kWellLeft = 25;

// The offset is cut to 16 bits, so a pixel past 65535 wraps to the start of video memory.
uint8_t& VideoByte(uint32_t offset) { return vpc::Pc().vga[static_cast<uint16_t>(offset)]; }

bool IsWellCell(int column, int row) { return column >= 1 && column <= kWellSize && row >= 1 && row <= kWellSize; }

}  // namespace

// Column 1 starts at x 25 and the left wall, column 0, at x 9. Rows have no margin: row 0 starts
// at y 0 and row 11 at y 176.
int16_t CellX(int column) { return static_cast<int16_t>(kWellLeft + kCellPixels * (column - 1)); }
int16_t CellY(int row) { return static_cast<int16_t>(kCellPixels * row); }

void DrawTileInCell(uint8_t tile, int column, int row) { DiamondScreen().tileInCell(tile, column, row); }
void BlackenCell(int column, int row) { DiamondScreen().blackCell(column, row); }

// Must run before anything is drawn through CellOffset. Cell (1, 1) gets 320 x 16 + 25 = 5145, and
// the last corner, (11, 11), gets 320 x 176 + 185 = 56505, which still fits 16 bits.
void BuildCellOffsets() {
    DiamondGlobals& g = Game();
    // Rows and columns 0 and 11 are the walls' places around the well.
    for (int r = 0; r <= kWellSize + 1; ++r) {
        for (int c = 0; c <= kWellSize + 1; ++c) {
            g.cellOffset[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                static_cast<uint16_t>(kScreenWidth * CellY(r) + CellX(c));
        }
    }
}

uint16_t CellOffset(int column, int row) { return Game().cellOffset[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

void CopyTileToCell(uint8_t tile, int column, int row) { CopyTileAt(tile, CellOffset(column, row)); }

// A tile number beyond the table draws tile 0 instead of reading past it.
void CopyTileAt(uint8_t tile, uint16_t offset) {
    const Tile& t = Game().tiles[tile < kTiles ? tile : 0];
    const uint32_t base = offset;
    for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels; ++x) VideoByte(base + static_cast<uint32_t>(kScreenWidth * y + x)) = t[static_cast<size_t>(y * kCellPixels + x)];
    }
}

void FillCell(uint8_t colour, int column, int row) {
    const uint32_t base = CellOffset(column, row);
    for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels; ++x) VideoByte(base + static_cast<uint32_t>(kScreenWidth * y + x)) = colour;
    }
}

// Flipping all the bits twice gives the old colours back, so an even number of passes leaves the
// cell unchanged.
void InvertCell(int column, int row) {
    const uint32_t base = CellOffset(column, row);
    for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels; ++x) {
            uint8_t& p = VideoByte(base + static_cast<uint32_t>(kScreenWidth * y + x));
            p = static_cast<uint8_t>(~p);
        }
    }
}

// Takes the row first, unlike the other cell functions here. Places outside the well, the walls
// included, are ignored.
void DiamondDrawCell(int16_t row, int16_t column) {
    if (!IsWellCell(column, row)) return;
    DrawTileInCell(Cell(column, row), column, row);
}

// Stores the piece in the well as well as on the screen. Cell k + 1 of current goes k rows above
// g.row, so the bottom cell comes first; with g.row at 2, a piece of three shows two cells and the
// third, at row 0, ends the loop.
void DiamondDrawPiece() {
    DiamondGlobals& g = Game();
    for (int k = 0; k < PieceLength(); ++k) {
        const int r = g.row - k;
        if (r < 1) break;
        const uint8_t colour = g.current[static_cast<size_t>(k + 1)];
        Cell(g.column, r) = colour;
        DrawTileInCell(colour, g.column, r);
    }
}

// Clears the cells that g.row and g.column point to now, so it has to run before either of them
// changes, or the old cells stay behind in the well and on the screen.
void DiamondErasePiece() {
    DiamondGlobals& g = Game();
    for (int k = 0; k < PieceLength(); ++k) {
        const int r = g.row - k;
        if (r < 1) break;
        Cell(g.column, r) = kEmpty;
        BlackenCell(g.column, r);
    }
}

}  // namespace diamond
