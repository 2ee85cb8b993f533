// Cell drawing straight into VGA memory: 10x10 pixels per well cell, addressed through the
// cell offset table.
#pragma once

#include <cstdint>

#include "games/balloon/balloon_state.h"

namespace balloon {

// The picture of a cell value; values without one (17-254) show as a fixed block.
const CellPattern& CellPatternFor(uint8_t value);
void CopyPatternToCell(uint8_t value, int16_t column, int16_t row);
void ClearCellPixels(int16_t column, int16_t row);
// Shows a cell's value moved to another cell: the new cell drawn, the old one cleared.
void MoveCellPicture(uint8_t value, int16_t fromColumn, int16_t fromRow, int16_t toColumn, int16_t toRow);
// Inverts every pixel of the well row's 10 pixel rows from x 67 to 187.
void InvertWellRow(int row);

}  // namespace balloon
