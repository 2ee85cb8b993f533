// The diamond game on a CGA card (Blokan3C, and its replay Rerun_3C): the rules, keys, timing,
// recording and replay of the VGA builds, drawn through the graphics library in its
// four-colour mode. Cells are get-image blocks from CBLOCK.BAL put in copy mode at the VGA
// builds' places; the flash puts each cell back in NOT mode; every black area is a solid
// black bar. There is no palette, no fade and no palette rotation; the backgrounds are four
// fill patterns, and the options screen and top-ten view are drawn by code.
//
// CBLOCK.BAL, read at start-up: ten get-image blocks of a 16x16 area, the tiles in BLOCK.BAL's
// order (0 the wall, 1-7 the gems, 8 and 9 the special pieces), each of the size the library's
// ImageSize gives for the area: the width - 1 and height - 1 words (15, 15), then 16 rows of
// four bytes, four pixels a byte, the leftmost in the top two bits.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/balloon/frame/frame.h"
#include "games/diamond/diamond_state.h"

namespace vpc {
struct Regs;
}

namespace diamond {

struct CellPosition {
    int16_t x = 0, y = 0;
};

struct DiamondCgaGlobals {
    std::array<std::vector<uint8_t>, kTiles> tiles;
    // The top-left pixel of every cell, [row][column] 0..11 (the walls too): the VGA places.
    std::array<std::array<CellPosition, kWellSize + 2>, kWellSize + 2> cellPosition{};
};
DiamondCgaGlobals& CgaGame();

// --- drawing -----------------------------------------------------------------------------------
// The tile's image put in copy mode at the cell.
void DiamondCgaDrawCell(uint8_t tile, int column, int row);
void DiamondCgaTileAt(uint8_t tile, int16_t x, int16_t y);
// The cell's 16x16 pixels a solid black bar, whatever fill was in force.
void DiamondCgaBlackCell(int column, int row);
// The cell's 16x16 pixels taken with get-image and put back in NOT mode.
void DiamondCgaInvertCell(int column, int row);
// Interrupt 1Ch: the contest clock's ticks (contest games only) and the fall counter.
void DiamondCgaTimerTick(vpc::Regs& r);

// --- data ----------------------------------------------------------------------------------
void DiamondCgaLoadGameData();
void DiamondCgaReplayLoadGameData();
// The clean-up of the VGA builds, then the tile images.
void DiamondCgaFreeGameData();
// True when a block read from CBLOCK.BAL describes a 16x16 area and the file filled all of it.
bool CgaTileFits(const std::vector<uint8_t>& block, uint32_t bytesRead);

// --- title-menu items ----------------------------------------------------------------------
void DiamondCgaSetupScreen();
void DiamondCgaShowTopTen();

// --- the programs ------------------------------------------------------------------------------
const gameframe::GameForm& DiamondCgaForm();        // Blokan3C
const gameframe::GameForm& DiamondReplayCgaForm();  // Rerun_3C

}  // namespace diamond
