// The numbers game's board: level loading, the falling tile's fall and landing, the push-up of
// a column that a tile enters at the bottom, the bomb, the row scan with the removal of true
// relations.
//
// A landed tile does not stay where it came to rest: it enters its column at row 15 and
// pushes the stack up (a column whose bottom cell is empty takes it in row 15, under tiles
// floating higher up). A bomb always destroys row 15 of its column and the column drops one
// row. The falling tile is written into CharGrid whenever it moves, never at its start. Every
// shift of CharGrid cells shifts the same LevelGrid cells.
#pragma once

#include <cstdint>
#include <string>

namespace numbers {

// Record GameLevel of the level file into LevelGrid (a record past the end, or level 0,
// leaves it as it was), CharGrid rows 1-15 rebuilt from it and the level tiles counted.
void NumbersLoadLevel();
void NumbersNewGame();
void NumbersNextLevel();
void NewTile();
void StepFall();
void DropTile();
void InsertTileAtBottom();
void BombColumn();

// After every landing: rows from 15 up, each true relation found from its leftmost start
// column removed and scored, the row then scanned again from column 1.
void ScanRowsForEquations();
void RemoveSegment(int column, int row, int length);

// Row r (0-15) of CharGrid as its 15 characters, column 1 first, blanks for empty cells.
std::string RowText(int row);

}  // namespace numbers
