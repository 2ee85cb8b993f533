// What the balloon game's VGA and CGA builds draw and time each in their own way: the well's
// cells and balloon, the play screen and its score panel, the game-over picture, the timer
// handler and what the play loop does for it, the flashing of full rows and the editor's cells.
// A build's loader picks one of the two tables; the rules call through it.
#pragma once

#include <cstdint>

#include "games/balloon/balloon_editor.h"

namespace vpc {
struct Regs;
}

namespace balloon {

struct BalloonDisplay {
    // A cell's value drawn at a cell inside the well; values without a picture show as a
    // fixed block.
    void (*drawCell)(uint8_t value, int16_t column, int16_t row);
    void (*clearCell)(int16_t column, int16_t row);
    void (*drawBalloonAt)(int16_t column, int16_t row);  // opaque, at a cell (the editor)
    void (*drawBalloon)(bool show);                      // at its place; erase: redraw around it
    void (*gameOverFill)();
    void (*scorePanel)();
    void (*playScreen)();
    void (*timerTick)(vpc::Regs& r);  // interrupt 1Ch while a game runs
    void (*loopStep)();               // what the play loop does for the timer each pass
    int rowFlashes;                   // inversions of the full rows before they go
    const BalloonEditorCells* editorCells;
    int exchangeChars;                // characters of the editor's typed exchange level
};

extern const BalloonDisplay kVgaBalloonDisplay;
extern const BalloonDisplay kCgaBalloonDisplay;

// The running build's table (VGA until a loader says otherwise).
const BalloonDisplay& BalloonScreen();

}  // namespace balloon
