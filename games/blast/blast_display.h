// What the blast game's VGA and CGA builds draw and start each in their own way: the well's
// cells, the target's flash, the play screen, the level change, the boxes it empties, the
// preview's colour, the game-over caption's colour, the contest clock's frame, the top-ten
// entry, the graphics and the palette at start-up, and the clock's divider at start-up. A build
// picks one table once, before its start-up; the game's drawing names (BlastDrawCell,
// BlastFlashTarget, BlastDrawPlayScreen, BlastNextLevel) call through it.
#pragma once

#include <cstdint>

#include "runtime/box_fill_routine.h"

struct HighScoreInput;

namespace blast {

struct BlastDisplay {
    void (*drawCell)(int16_t px, int16_t py, int16_t value);
    void (*flashTarget)();
    void (*drawPlayScreen)();
    void (*nextLevel)();
    BoxFillRoutine boxFill;                    // boxes emptied with 0: the preview, the rows cleared
    int16_t (*previewColour)(int16_t colour);  // the preview's colour after a piece of this colour
    uint16_t gameOverColour;                   // "GAME OVER"
    void (*clockPanel)();                      // the contest clock's frame
    int (*enterHighScore)(const HighScoreInput& input);
    void (*startGraphics)();                   // the linked driver, or the program ends with 1
    void (*loadPalette)();                     // the game palette read and a black one shown
    uint8_t startClockDivider;                 // the clock's divider set at start-up
};

extern const BlastDisplay kVgaBlastDisplay;
extern const BlastDisplay kCgaBlastDisplay;
// The CGA replay's: the CGA drawing with the VGA replay's clock divider at start-up.
extern const BlastDisplay kCgaReplayBlastDisplay;

// The running build's table (VGA until a program picks another).
const BlastDisplay& BlastScreen();
void UseBlastDisplay(const BlastDisplay& display);

// The VGA forms.
void VgaBlastDrawCell(int16_t px, int16_t py, int16_t value);
void VgaBlastFlashTarget();
void VgaBlastDrawPlayScreen();
void VgaNextLevel();

// The CGA forms: every box through BlastCgaFillBox, whose value picks a fill pattern in colour 1
// (0 and 4 empty, 1 and 5 light back-slash, 2 and 6 interleave, 3 and 7 close dots, 8 solid,
// other values taken modulo 4).
void BlastCgaFillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t value);
void BlastCgaDrawCell(int16_t px, int16_t py, int16_t value);
void BlastCgaFlashTarget();
// The screen cleared, T4C2.PIC put, the well emptied and framed: what the CGA play screen and
// the CGA editor stand on.
void BlastCgaDrawWellScreen();
void BlastCgaDrawPlayScreen();
void CgaNextLevel();

// What both level changes end with: a contest's 2000, the next level (29 is followed by 1),
// shown, and its record loaded.
void AdvanceLevel();

}  // namespace blast
