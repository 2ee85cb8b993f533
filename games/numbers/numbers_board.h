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
// The loaded level can be played: it holds level tiles.
bool NumbersLevelPlayable();
// A new game: in a contest the level limit from the file and level 51; score 0, the first
// tile (logged) and the preview, the start level loaded.
void NumbersNewGame();
// After a won level: a fresh tile and preview, the next level; one without level tiles (an
// empty record, the end of the file, or past level 255) gives way to the level just won.
void NumbersNextLevel();
// After every landing: the game is over when the landing column is filled up to row 1; the
// preview becomes the falling tile (logged) and a new preview is drawn.
void NewTile();
// One tick of the fall: a pixel down, and every 11th tick the row test with the landings.
void StepFall();
// The fall repeated without drawing until the tile has landed.
void DropTile();
// The landings: a tile entering its column at the bottom, and a bomb.
void InsertTileAtBottom();
void BombColumn();

// After every landing: rows from 15 up, each true relation found from its leftmost start
// column removed and scored, the row then scanned again from column 1.
void ScanRowsForEquations();
void RemoveSegment(int column, int row, int length);

// Row r (0-15) of CharGrid as its 15 characters, column 1 first, blanks for empty cells.
std::string RowText(int row);

}  // namespace numbers
