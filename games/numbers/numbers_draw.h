// The numbers game's board drawing: the cells and the falling tile, the side panel's score and
// preview, and the animations of the landings and removals, each through the running build's
// table; and the VGA forms, straight into video memory.
#pragma once

#include <cstdint>

namespace numbers {

// Video-memory offsets of the cells of rows 1-15.
void BuildCellAddresses();
// Tile images 1-41 from BLOCK.NUM; every image is a blank 11x11 block before the read, and
// one whose header is not 10, 10 stays blank, so the unclipped blit never leaves its block.
void LoadTileImages();
void DrawCellTile(uint8_t code, int column, int row);
void DrawLevelGrid();
// A tile's image at (x, y), opaque (code 0 erases).
void DrawTileAt(uint8_t code, int16_t x, int16_t y);
// Score and preview tile in the side panel.
void DrawScoreAndNext();

// A tile entering the column at the bottom: the stack from row gap + 1 down moves one row up
// in 11 one-pixel steps, leaving row 15 black.
void PushColumnPixelsUp(int column, int gap);
// A bomb: the column from row 0 to row 14 moves one row down in 11 one-pixel steps.
void DropColumnPixels(int column);
// The removal's picture: the cells shown in the top strip, flashed five times, and the cells
// above them slid one row down.
void ShowRemovedSegment(int column, int row, int length);

// The VGA forms.
void NumbersVgaDrawCell(uint8_t code, int column, int row);
void NumbersVgaDrawTileAt(uint8_t code, int16_t x, int16_t y);
void NumbersVgaScoreAndNext();
void NumbersVgaPushColumnUp(int column, int gap);
void NumbersVgaDropColumn(int column);
void NumbersVgaSlideAboveSegment(int16_t x, int16_t y, int w);

}  // namespace numbers
