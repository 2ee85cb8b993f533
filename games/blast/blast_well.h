// The blast game's well as data: 10 columns by 20 rows of play with walls of value 1 around
// it (columns -2 to 0 and 11 to 13, rows 21 to 23), stored column by column, and the rules that
// only look at it: where a piece fits, fixing a piece, full rows and the target block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "games/blast/blast_shapes.h"

namespace blast {

constexpr int kWellColumns = 10, kWellRows = 20;
constexpr int kFirstArrayColumn = -2, kLastArrayColumn = 13;
constexpr int kLastArrayRow = 23;
constexpr uint8_t kEmptyCell = 0, kWallCell = 1, kTargetCell = 8;
constexpr uint32_t kLevelRecordBytes = 200;

using BlastLevelRecord = std::array<uint8_t, kLevelRecordBytes>;
// The falling shape's grid, [row][column].
using PieceGrid = std::array<std::array<uint8_t, 4>, 4>;

struct BlastWell {
private:
    static size_t Index(int x, int y) {
        return static_cast<size_t>((x - kFirstArrayColumn) * kLastArrayRow + (y - 1));
    }

public:
    std::array<uint8_t, (kLastArrayColumn - kFirstArrayColumn + 1) * kLastArrayRow> cells{};

    static bool Inside(int x, int y) {
        return x >= kFirstArrayColumn && x <= kLastArrayColumn && y >= 1 && y <= kLastArrayRow;
    }
    // Only for cells Inside the array.
    uint8_t& At(int x, int y) { return cells[Index(x, y)]; }
    uint8_t At(int x, int y) const { return cells[Index(x, y)]; }
    // Row 0, and any cell beyond the array, count as occupied.
    bool Occupied(int x, int y) const { return !Inside(x, y) || At(x, y) != kEmptyCell; }
};

// Walls of value 1 outside the playing area, the playing area empty.
void BuildWalls(BlastWell& well);
// The playing area from a record: byte 20 (x - 1) + (y - 1) is cell (x, y).
void LoadRecord(BlastWell& well, const BlastLevelRecord& record);

PieceGrid GridOfShape(int shape);
// The grid placed with its top-left box cell at (x, y) meets an occupied cell.
bool ShapeCollides(const BlastWell& well, const PieceGrid& grid, int x, int y);
// Writes the grid's cells with the colour; a cell outside the array is never written.
void FixPiece(BlastWell& well, const PieceGrid& grid, int x, int y, uint8_t colour);

struct FullRows {
    std::array<bool, kWellRows + 1> full{};  // [1..20]
    int count = 0;
    int top = 0, bottom = 0;  // the highest and the lowest full row (0: none)
};
// A row is full when all ten of its cells are non-zero.
FullRows FindFullRows(const BlastWell& well);
// Every row that is not full moves down by the number of full rows below it; rows 1 to n are
// emptied; rows below the bottom full row stay.
void CompactRows(BlastWell& well, const FullRows& rows);

struct TargetPlace {
    bool found = false;
    int x = 0, y = 0;
};
// Columns 1 to 10, rows 1 to 20 within each: the last target block found.
TargetPlace FindTarget(const BlastWell& well);

}  // namespace blast
