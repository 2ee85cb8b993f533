// The top-ten entry after a free game: when the score ranks, it is inserted into the loaded
// table, the congratulation box asks for a name (on VGA with the fireworks show behind it),
// and the table's file is written anew. A score that does not rank draws and writes nothing.
#pragma once

#include <cstdint>

#include "runtime/box_fill_routine.h"
#include "runtime/edit_name.h"
#include "runtime/game_id.h"
#include "runtime/palette.h"
#include "runtime/top_ten.h"

// The congratulation box's text in one game: glyph numbers of its font, text colours, CGA fill
// type.
struct HighScoreEntryText {
    int16_t headline[3];   // "congratulations", y 50
    int16_t sentence[6];   // "your score is number", y 70, before the place digits
    int16_t suffix;        // the counter word after the digits
    int16_t prompt[3];     // "leave your name", y 100
    uint16_t vgaTextColour;
    uint16_t cgaTextColour;
    int16_t cgaFillType;
};

// How one game's entry goes (a part of the game's traits).
struct HighScoreEntryForm {
    HighScoreEntryText text;
    // The game's ScreenBuffer becomes the fireworks' background (else a block of the entry's
    // own, which the show's free routine releases).
    bool backgroundIsGameScreen;
    // Fades to black before the show and after the entry, and from black to the input's palette
    // before the name is typed.
    bool fadesAround;
    bool writesPaletteToDac;    // the input's palette straight to the DAC after the screen is cleared
    bool readsKeysAway;         // keys typed before the name are dropped (else the name's first)
    bool storesLevelLessOne;    // TopTenEntry's level is the input's level - 1
    bool ranksRecordScore;      // the input's record ranks by its own score, not by GameScore
    bool cgaBoxFillOfGame;      // on CGA the boxes are drawn with the input's box fill when it has one
    const EditNameForm* cgaNameForm;
    void (*freeFireworks)();    // the show's free routine after the name
};

// What the game hands its entry.
struct HighScoreInput {
    GameId game = GameId::kShooting;
    int32_t score = 0;    // GameScore (the diamond game ranks its record's score instead)
    int16_t level = 0;    // GameLevel; the blast game hands its levels played and stores it less 1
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
