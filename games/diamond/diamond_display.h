// What the diamond game's VGA and CGA builds draw and time each in their own way: a tile in a
// cell or at a place, a cell made black or inverted for the flash, the side panel's captions
// and numbers, the game-over glyphs, the timer handler and the replay's pace. A build's loader
// picks one of the two tables; the rules and screens call through it.
#pragma once

#include <cstdint>

namespace gameframe {
struct LevelNumberPlace;
}

namespace vpc {
struct Regs;
}

namespace diamond {

struct DiamondDisplay {
    // A tile (0-9) drawn opaquely in a cell, column and row 0..11 (the walls too).
    void (*tileInCell)(uint8_t tile, int column, int row);
    // A tile with its top-left pixel at (x, y): the preview.
    void (*tileAt)(uint8_t tile, int16_t x, int16_t y);
    void (*blackCell)(int column, int row);
    // One pass of the flash: the cell's 16 by 16 pixels inverted.
    void (*invertCell)(int column, int row);
    // A caption glyph of the side panel (in its colour and with its shadow on VGA).
    void (*caption)(int16_t x, int16_t y, int16_t glyph, uint16_t colour);
    // A glyph of the game-over caption (in its colour on VGA).
    void (*gameOverGlyph)(int16_t x, int16_t y, int16_t glyph, uint16_t colour);
    // A number of the side panel: its place made black, the number right-aligned in width.
    void (*panelNumber)(const gameframe::LevelNumberPlace& place, int32_t value, uint8_t width);
    void (*timerTick)(vpc::Regs& r);  // interrupt 1Ch while a game or a replay runs
    // The replay's game-over caption stays this long once drawn.
    void (*replayCaptionWait)();
    uint8_t backgrounds;          // the play screen's backgrounds, one per level in turn
    uint8_t playPanelStyle;       // the side panel's frame in play and in the replay
    uint8_t replayPanelStyle;
    uint32_t replayPassMs;        // the replay's wait after each pass
};

extern const DiamondDisplay kVgaDiamondDisplay;
extern const DiamondDisplay kCgaDiamondDisplay;

// The running build's table (VGA until a loader says otherwise).
const DiamondDisplay& DiamondScreen();

}  // namespace diamond
