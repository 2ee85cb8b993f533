// What the shooting game's VGA and CGA builds draw and start each in their own way: the
// field's cells, shots and cannon, the game-over animation, the play screen, the wipe's
// flashes, the contest clock's frame and the top-ten entry, with the pattern table's colours
// and whether a contest may meet the special pattern. A build picks one table once, before
// its start-up; the game's drawing names (DrawField, DrawShots, ...) call through it.
#pragma once

#include <cstdint>

#include "games/shooting/shooting_field.h"

struct HighScoreInput;

namespace shooting {

struct ShootingDisplay {
    void (*drawField)();
    void (*drawShots)();                      // after a shot step: the shots and the trails
    void (*drawCannon)(uint16_t oldColumn);
    void (*gameOverShow)();
    void (*drawSoloScreen)();
    void (*flashWipedField)();                // five flashes over the field just emptied
    void (*clockPanel)();                     // the contest clock's frame
    int (*enterHighScore)(const HighScoreInput& input);
    void (*startGraphics)();                  // the linked driver, or the program ends with 1
    void (*loadPalette)();                    // the game palette read and a black one shown
    const char* spriteFile;                   // the sprites, read like T5B.DAT
    const PatternTable* patterns;
    bool specialInContest;                    // a contest's descents may bring the special pattern
};

extern const ShootingDisplay kVgaShootingDisplay;
extern const ShootingDisplay kCgaShootingDisplay;
// The CGA table for the replay: its shots and trails are the sprite records 1 and 2.
extern const ShootingDisplay kCgaReplayShootingDisplay;

// The running build's table (VGA until a program picks another).
const ShootingDisplay& ShootingScreen();
void UseShootingDisplay(const ShootingDisplay& display);

}  // namespace shooting
