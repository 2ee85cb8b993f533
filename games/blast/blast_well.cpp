/*
 * Works purely on the well and grids passed in: it draws nothing and keeps no state between calls.
 * BuildWalls lays the border that lets ShapeCollides treat walls and fixed blocks alike, and
 * LoadRecord fills the area inside it. GridOfShape supplies the grid that ShapeCollides tests and
 * FixPiece writes. CompactRows relies on the list from FindFullRows, so the well must not change
 * between those two calls.
 */
#include "games/blast/blast_well.h"

namespace blast {

void BuildWalls(BlastWell& well) {
    for (int x = kFirstArrayColumn; x <= kLastArrayColumn; ++x)
        for (int y = 1; y <= kLastArrayRow; ++y)
            well.At(x, y) = (x < 1 || x > kWellColumns || y > kWellRows) ? kWallCell : kEmptyCell;
}

void LoadRecord(BlastWell& well, const BlastLevelRecord& record) {
    for (int x = 1; x <= kWellColumns; ++x)
        for (int y = 1; y <= kWellRows; ++y) well.At(x, y) = record[static_cast<size_t>(kWellRows * (x - 1) + (y - 1))];
}

PieceGrid GridOfShape(int shape) {
    const ShapeGrid& table = BlastShapeTable(shape);
    PieceGrid grid{};
    for (size_t j = 0; j < 4; ++j)
        for (size_t i = 0; i < 4; ++i) grid[j][i] = static_cast<uint8_t>(table[j][i]);
    return grid;
}

bool ShapeCollides(const BlastWell& well, const PieceGrid& grid, int x, int y) {
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if (grid[static_cast<size_t>(j)][static_cast<size_t>(i)] != 0 && well.Occupied(x + i, y + j)) return true;
    return false;
}

void FixPiece(BlastWell& well, const PieceGrid& grid, int x, int y, uint8_t colour) {
    // Inside takes in the walls too, so the place should have passed ShapeCollides first, or wall
    // cells get the piece's colour.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            if (grid[static_cast<size_t>(j)][static_cast<size_t>(i)] != 0 && BlastWell::Inside(x + i, y + j)) well.At(x + i, y + j) = colour;
}

FullRows FindFullRows(const BlastWell& well) {
    FullRows rows;
    for (int y = kWellRows; y >= 1; --y) {
        bool full = true;
        for (int x = 1; x <= kWellColumns && full; ++x) full = well.At(x, y) != kEmptyCell;
        if (!full) continue;
        rows.full[static_cast<size_t>(y)] = true;
        ++rows.count;
        if (rows.bottom == 0) rows.bottom = y;
        rows.top = y;
    }
    return rows;
}

void CompactRows(BlastWell& well, const FullRows& rows) {
    if (rows.count == 0) return;
    int to = rows.bottom;
    // With rows 18 and 20 full, row 19 goes to 20, row 17 to 19 and row 1 to 3, then rows 2 and 1
    // are emptied. Since to is never above from, no row is overwritten before it has been read.
    for (int from = rows.bottom; from >= 1; --from) {
        if (rows.full[static_cast<size_t>(from)]) continue;
        for (int x = 1; x <= kWellColumns; ++x) well.At(x, to) = well.At(x, from);
        --to;
    }
    for (; to >= 1; --to)
        for (int x = 1; x <= kWellColumns; ++x) well.At(x, to) = kEmptyCell;
}

TargetPlace FindTarget(const BlastWell& well) {
    TargetPlace place;
    for (int x = 1; x <= kWellColumns; ++x)
        for (int y = 1; y <= kWellRows; ++y)
            if (well.At(x, y) == kTargetCell) place = {true, x, y};
    return place;
}

}  // namespace blast
