// The diamond game's rules: vertical pieces of one to four gems fall into a well of 10 by 10
// cells; when one comes to rest, runs of match-length equal colours through its cells go, the
// gems above fall, and the columns that moved are tested again until nothing more goes. Every
// 5 to 9 and 7 to 16 pieces a special piece comes: type 8 turns the gems beside it into the
// colour it lands on, type 9 takes every gem of that colour. Writing the falling piece into
// the well and drawing it are one operation, so these routines draw the well's cells through
// the build's display (VGA memory, or the graphics library on CGA).
//
// A contest game logs the colour bytes of every new current piece (bottom cell first); the
// next piece's preview is not logged.
#pragma once

#include <cstdint>

#include "games/diamond/diamond_state.h"

namespace diamond {

// --- well and pieces -----------------------------------------------------------------------
bool CellIsFree(int column, int row);
// Kind 1: the countdown to type 8 becomes 5..9; any other kind: the countdown to type 9 7..16.
void ResetSpecialCountdowns(uint8_t kind);
// The next piece becomes the current one at column 5, row 1, and a new next piece is formed;
// false when cell (5, 1) is taken.
bool DiamondSpawnPiece();
// The next piece after the current one became current: both countdowns counted down, a
// special piece when one is due (type 8 before type 9), otherwise random gems. The replay
// forms its preview with it as well.
void FormNextPiece();
// The top colour comes to the bottom, every other one moves up.
void RotatePieceColours();
void DiamondNewGame();
// The contest's settings: special pieces on, 7 colours, match and piece length 3, speed 8.
void UseContestOptions();
// A new game from the options in force, its first current colours from currentColour (the
// replay's from its log).
void StartNewGame(uint8_t (*currentColour)());
void DiamondNextLevel();
// The next level with its first current colours from currentColour (the replay's from its log).
void EnterNextLevel(uint8_t (*currentColour)());
// The first rule that applies: speed up; else more colours (speed back to the option); else
// a longer match (colours and speed back); else a longer piece (the other three back).
void RaiseDifficulty();
// The level settings of the running game.
uint8_t Colours();
uint8_t PieceLength();
uint8_t MatchLength();
uint8_t Speed();
// Sum of the four level settings.
uint16_t SettingsSum();
// Both pieces of a new game or level: current and next drawn cell by cell in turn, the
// current colours from currentColour (logged in a contest by the caller's routine).
void FormFirstPieces(uint8_t (*currentColour)());

// --- drawing -------------------------------------------------------------------------------
// The top-left pixel of a cell; column and row 0..11 (the walls too).
int16_t CellX(int column);
int16_t CellY(int row);
// A tile (0-9) in a cell, and a cell made black, on the build's display.
void DrawTileInCell(uint8_t tile, int column, int row);
void BlackenCell(int column, int row);
void DiamondDrawCell(int16_t row, int16_t column);
// The current piece written into the well and drawn; cells above row 1 are left out.
void DiamondDrawPiece();
void DiamondErasePiece();

// The VGA forms: tiles copied opaquely straight into video memory through the cell offsets.
void BuildCellOffsets();
// Offset into video memory of a cell's top-left pixel; column and row 0..11.
uint16_t CellOffset(int column, int row);
void CopyTileToCell(uint8_t tile, int column, int row);
// A tile (0-9) opaquely into video memory with its top-left pixel at offset.
void CopyTileAt(uint8_t tile, uint16_t offset);
void FillCell(uint8_t colour, int column, int row);
// Every pixel of the cell i -> 255 - i.
void InvertCell(int column, int row);

// --- keys ----------------------------------------------------------------------------------
// The moves of the play keys without logging: 13, 32, 72 rotate; 75, 77 left, right; 80 drop.
// The play and the replay's logged keys act alike.
void DiamondKeyMove(uint8_t code);
// One pass of input: a pending contest second, then at most one key.
void DiamondPlayKeys();

// --- landing -------------------------------------------------------------------------------
// Points added to the score as an unsigned amount: the 32-bit score wraps rather than
// overflowing in a long free game.
void AddToScore(uint32_t points);
void DiamondResolveLanding();
// Points of one removal of count cells: (count - L)^2 x multiplier at chain step 0, count x
// multiplier x step^2 after, each cut to 16 bits.
uint16_t RemovalPoints(uint16_t count, uint8_t chainStep, uint16_t multiplier, uint8_t matchLength);

}  // namespace diamond
