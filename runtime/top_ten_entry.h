// The top-ten entry after a free game: when the score ranks, it is inserted into the loaded
// table, the congratulation box asks for a name (on VGA with the fireworks show behind it),
// and the table's file is written anew. A score that does not rank draws and writes nothing.
#pragma once

#include <cstdint>

#include "runtime/box_fill_routine.h"
#include "runtime/palette.h"
#include "runtime/top_ten.h"

// What the game hands its entry.
struct HighScoreInput {
    TopTenGame game = TopTenGame::kShooting;
    int32_t score = 0;    // GameScore (the diamond game ranks its record's score instead)
    int16_t level = 0;    // GameLevel; the blast game stores it less 1
    bool soundEffectsOn = false;  // the explosion of the fireworks
    // Shooting and blast games, VGA: their 64000-byte ScreenBuffer, which becomes the
    // fireworks' background. The other games use a block of their own.
    uint8_t* screenBuffer = nullptr;
    // Diamond game: DiamondResultRecord, inserted whole (settings, score and name field).
    const TopTenEntryT3* diamondRecord = nullptr;
    // VGA: the numbers game's MenuPalette, written straight to the DAC after the screen is
    // cleared; the diamond game's title palette, faded in before the name entry.
    const Palette* palette = nullptr;
    // Blast game, CGA: its own box fill (null: CgaFillBox).
    BoxFillRoutine cgaBoxFill = nullptr;
};

// The place the score took (1-10), or 0 when it did not rank. The table is the game's
// LoadedTopTen and its file the game's TopTenFileName.
int EnterHighScore(const HighScoreInput& input);
int CgaEnterHighScore(const HighScoreInput& input);
