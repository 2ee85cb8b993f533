// The numbers game on a CGA card (Blokan2C, and its replay Rerun_2C): the rules, keys,
// recording and replay of the VGA builds, drawn through the graphics library in its
// four-colour mode. Cells and tiles are get-image blocks from CBLOCK.NUM put in copy mode at a
// table of cell places; the animations move the board with get-image and put-image and clear
// the rows they leave pixel by pixel. There is no palette, no fade and no colour rotation.
//
// CBLOCK.NUM, read at start-up: 42 get-image blocks of an 11x11 area for the tile codes 0-41 in
// order, each of the size the library's ImageSize gives for the area: the words 10 and 10,
// then 11 rows of 3 bytes, four pixels a byte, the leftmost in the top two bits (37 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/balloon/frame/frame.h"
#include "games/numbers/numbers_state.h"

namespace vpc {
struct Regs;
}

namespace numbers {

struct CellPlace {
    int16_t x = 0, y = 0;
};

struct NumbersCgaGlobals {
    // Each image a block of its own, of the size it was allocated with.
    std::array<std::vector<uint8_t>, kTileCodes> tileImages;
    // The top-left pixel of every cell of rows and columns 1-15.
    std::array<std::array<CellPlace, kColumns + 1>, kRows + 1> cellPlace{};
};
NumbersCgaGlobals& CgaGame();

// --- drawing -----------------------------------------------------------------------------------
void NumbersCgaDrawCell(uint8_t code, int column, int row);
void NumbersCgaDrawTileAt(uint8_t code, int16_t x, int16_t y);
void NumbersCgaScoreAndNext();
void NumbersCgaPushColumnUp(int column, int gap);
void NumbersCgaDropColumn(int column);
void NumbersCgaSlideAboveSegment(int16_t x, int16_t y, int w);
// A band of fill pattern 2 * ramp + 3 in colour 3, n pixels wide, round the box cleared to 0.
void NumbersCgaBevelFrame(int16_t x, int16_t y, int16_t w, int16_t h, int n, int ramp);
void NumbersCgaPlayScreen();
void NumbersCgaGameOverCaption();

// --- the level editor --------------------------------------------------------------------------
void NumbersCgaEditorClearCell(int column, int row);
void NumbersCgaEditorClearBoard();
void NumbersCgaLegendWord(int16_t x, int16_t y, int16_t glyph, uint16_t colour, bool shadow);

// --- timing --------------------------------------------------------------------------------
// Interrupt 1Ch of a played game: the contest clock's ticks, nothing else.
void NumbersCgaTimerTick(vpc::Regs& r);
// Interrupt 1Ch of a replayed game: nothing.
void IdleTickHandler(vpc::Regs& r);

// --- data ----------------------------------------------------------------------------------
void NumbersCgaLoadGameData();
// The clean-up of the VGA builds, then the 42 tile images.
void NumbersCgaFreeGameData();

// --- the programs ------------------------------------------------------------------------------
// The form of both CGA programs: Blokan2C takes its keyboard routines, Rerun_2C its replay ones.
const gameframe::GameForm& NumbersCgaForm();

}  // namespace numbers
