// The balloon game's well: tetrominoes fall into 12 columns by 18 rows that each level
// pre-fills with blocks, around a balloon two cells wide and high. Whenever the two cells above
// the balloon are empty it floats up; at the top row the level is won. Marking a piece on the
// board and drawing it are one operation, so the routines here also draw the well's cells,
// pieces and balloon straight into VGA memory.
#pragma once

#include <cstdint>

#include "games/balloon/balloon_state.h"

namespace balloon {

struct CellOffset {
    int16_t dc, dr;  // column offset, row offset
};

constexpr int kShapes = 7;
// Four cells per shape (1-7) and rotation (0-3); the first cell always lies in the piece's
// top row, which the lock relies on.
const CellOffset* ShapeCells(uint8_t shape, uint8_t rotation);
// The top-left pixel of cell i (0-3) of the next piece in the score panel's preview, the
// piece centred by its shape.
struct PreviewPlace {
    int16_t x, y;
};
PreviewPlace PreviewCellPlace(uint8_t shape, uint8_t rotation, int i);
// Row a new piece of the shape starts in (column 6, rotation 0).
int16_t StartRow(uint8_t shape);
constexpr int16_t kStartColumn = 6;

// --- level ---------------------------------------------------------------------------------
// The record of GameLevel from the open level file into the well; the first balloon marker
// places the balloon (column 0 when there is none). Values without a cell picture are taken
// as fixed blocks.
void BalloonLoadLevel();
// The loaded level can be played: it has a balloon, and not in the top row, where it wins the
// level at its first step, before anything is played.
bool BalloonLevelPlayable();
// True for the values a level record may hold: 0, 9-16 and the balloon marker.
bool IsLevelCellValue(uint8_t v);
// True when a piece cell, a level block or nothing: the values that have a cell picture.
bool HasCellPicture(uint8_t v);

// --- drawing -------------------------------------------------------------------------------
void BuildCellOffsets();
void BalloonDrawCell(uint8_t value, int16_t column, int16_t row);
void BalloonDrawBoard();
void DrawBalloonAt(int16_t column, int16_t row);
void DrawBalloon(bool show);
void BalloonGameOverFill();
// The VGA build's forms of the drawing, straight into video memory.
void BalloonVgaDrawCell(uint8_t value, int16_t column, int16_t row);
void BalloonVgaClearCell(int16_t column, int16_t row);
void BalloonVgaDrawBalloonAt(int16_t column, int16_t row);
void BalloonVgaDrawBalloon(bool show);
void BalloonVgaGameOverFill();

// --- the falling piece ---------------------------------------------------------------------
bool PieceFits(uint8_t shape, uint8_t rotation, int16_t column, int16_t row);
bool BalloonSpawnPiece();
void BalloonDrawPiece(uint8_t shape, uint8_t rotation);
void BalloonErasePiece(uint8_t shape, uint8_t rotation);
void UnmarkPiece(uint8_t shape, uint8_t rotation);

// --- landing, rows and the balloon ---------------------------------------------------------
void BalloonLockPiece();
void BalloonClearRows();
void BalloonStep();

}  // namespace balloon
