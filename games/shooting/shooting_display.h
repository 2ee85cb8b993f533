// What the shooting game's VGA and CGA builds draw and start each in their own way: the
// field's cells, shots and cannon, the game-over animation, the play screen, the wipe's
// flashes, the contest clock's frame and the top-ten entry, with the pattern table's colours
// and whether a contest may meet the special pattern; and the duel's screen, its two fields and
// the glyphs of its result. A build picks one table once, before its start-up; the game's
// drawing names (DrawField, DrawShots, ...) call through it.
#pragma once

#include <cstdint>

#include "games/shooting/shooting_field.h"

struct HighScoreInput;

namespace shooting {

struct FieldView;

struct ShootingDisplay {
    void (*drawField)();
    void (*drawShots)();                      // after a shot step: the shots and the trails
    void (*drawCannon)(uint16_t oldColumn);
    void (*drawSoloScreen)();
    void (*flashWipedField)();                // five flashes over the field just emptied
    void (*clockPanel)();                     // the contest clock's frame
    int (*enterHighScore)(const HighScoreInput& input);
    void (*startGraphics)();                  // the linked driver, or the program ends with 1
    void (*loadPalette)();                    // the game palette read and a black one shown
    const char* spriteFile;                   // the sprites, read like T5B.DAT
    const PatternTable* patterns;
    bool specialInContest;                    // a contest's descents may bring the special pattern
    // Either of the duel's fields through its view (the solo field's too), the duel's screen
    // (the scores written by the duel's ShowDuelScores), and the closing of a full field with
    // the glyphs over it (the game over's and the duel's result).
    void (*drawFieldView)(const FieldView& view);
    void (*drawShotsView)(const FieldView& view);
    void (*drawCannonView)(const FieldView& view, uint16_t cannonColumn, uint16_t oldColumn);
    void (*closeFieldRows)(const FieldView& view, int p);  // rows p and 21 - p
    void (*fullFieldGlyph)(int16_t x, int16_t y, uint8_t glyph);
    void (*drawDuelScreen)();
};

extern const ShootingDisplay kVgaShootingDisplay;
extern const ShootingDisplay kCgaShootingDisplay;
// The CGA table for the replay: its shots and trails are the sprite records 1 and 2.
extern const ShootingDisplay kCgaReplayShootingDisplay;

// The running build's table (VGA until a program picks another).
const ShootingDisplay& ShootingScreen();
void UseShootingDisplay(const ShootingDisplay& display);

}  // namespace shooting
