// The balloon game on a CGA card (Blokan1C, and its replay Rerun_1C): the rules, keys, timing,
// recording and replay of the VGA builds, drawn through the graphics library in its
// four-colour mode. Cells and the balloon are get-image blocks from CBLOCK.KID put with the
// library's put-image; there is no palette and no palette rotation, full rows vanish without
// flashing, and the balloon is moved from the play loop instead of the timer interrupt.
//
// The rule routines of the VGA build (pieces, locking, clearing, the balloon's step, the play
// session) serve the CGA build unchanged: their cell drawing turns to the routines here when
// the game's state says the program is a CGA build.
//
// CBLOCK.KID, read whole at start-up: sixteen get-image blocks of a 9x9 area for the cell
// values 1-16 in order, then the block of the 19x19 balloon. Each block has the size the
// library's ImageSize gives for its area: the width - 1 and height - 1 words, then the rows of
// (width + 3) div 4 bytes, four pixels a byte, the leftmost in the top two bits.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/balloon/balloon_editor.h"
#include "games/balloon/frame/frame.h"

namespace vpc {
struct Regs;
}

namespace balloon {

constexpr int kCgaCellImageSide = 9;
constexpr int kCgaBalloonSide = 19;
constexpr int kCgaCellImages = 17;  // 0 (the empty cell) to 16

struct CellPosition {
    int16_t x = 0, y = 0;
};

struct BalloonCgaGlobals {
    // Entry 0 is a black 10x10 block grabbed from the screen at start-up; entries 1-16 the
    // file's 9x9 blocks, which leave a cell's last row and column as they were.
    std::array<std::vector<uint8_t>, kCgaCellImages> cellImages;
    std::vector<uint8_t> balloonImage;
    // The top-left pixel of every well cell: x = 58 + 10 c, y = 2 + 10 r.
    std::array<std::array<CellPosition, 15>, 21> cellPosition{};
};
BalloonCgaGlobals& CgaGame();

// --- drawing -----------------------------------------------------------------------------------
// The value's image put (copy mode) at the cell; values without an image show as fixed blocks.
void BalloonCgaDrawCell(uint8_t value, int16_t column, int16_t row);
// The cell's 10x10 pixels cleared to black with a bar.
void BalloonCgaClearCell(int16_t column, int16_t row);
// The balloon put in copy mode at a cell (the level editor).
void BalloonCgaDrawBalloonAt(int16_t column, int16_t row);
// Show: the balloon ORed onto the screen at its place. Erase: the 4x4 cells it may cover
// redrawn whole from the board, each over its 10x10 area, walls skipped.
void BalloonCgaDrawBalloon(bool show);
void BalloonCgaGameOverFill();
void BalloonCgaScorePanel();
void BalloonCgaPlayScreen();

// --- timing --------------------------------------------------------------------------------
// Interrupt 1Ch: the contest clock's ticks (contest games only), the gravity counter and the
// balloon ticks; nothing else, whatever the ticker flag says.
void BalloonCgaTimerTick(vpc::Regs& r);
// The balloon's step from the play loop: when the balloon ticks are a multiple of 3, they move
// on by one (so the step is not repeated within the tick) and the balloon steps.
void BalloonCgaLoopBalloonStep();

// --- data ----------------------------------------------------------------------------------
void BalloonCgaLoadGameData();
// The clean-up of the VGA builds, then the cell and balloon images.
void BalloonCgaFreeGameData();
// True when a block read from CBLOCK.KID describes the area it stands for and holds all of it.
bool CgaBlockFits(const std::vector<uint8_t>& block, int side);

// --- the level editor --------------------------------------------------------------------------
// The balloon editor's cells over the CGA cell images.
extern const BalloonEditorCells kCgaEditorCells;

// --- the programs ------------------------------------------------------------------------------
// The form of both CGA programs: Blokan1C takes its keyboard routines, Rerun_1C its replay ones.
const gameframe::GameForm& BalloonCgaForm();

}  // namespace balloon
