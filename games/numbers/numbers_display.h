// What the numbers game's VGA and CGA builds draw and time each in their own way: the cells and
// the falling tile, the score and preview, the push-up, the bomb and the removal's slide, the
// bevelled frames, the play screen, the game-over caption, the timer handlers, the replay's
// tick and the editor's board. A build's loader picks one of the two tables; the rules call
// through it.
#pragma once

#include <cstdint>

namespace vpc {
struct Regs;
}

namespace numbers {

struct NumbersDisplay {
    void (*drawCell)(uint8_t code, int column, int row);
    void (*drawTileAt)(uint8_t code, int16_t x, int16_t y);  // opaque; code 0 erases
    void (*scoreAndNext)();
    void (*pushColumnUp)(int column, int gap);
    void (*dropColumn)(int column);
    // The removal's slide: the w columns from x, from the board's top down to the row above
    // y, moved one row down pixel by pixel, the top rows left black.
    void (*slideAboveSegment)(int16_t x, int16_t y, int w);
    void (*bevelFrame)(int16_t x, int16_t y, int16_t w, int16_t h, int n, int ramp);
    void (*playScreen)();
    uint8_t firstBackgroundNumber;  // the session's background number before its first screen
    void (*gameOverCaption)();
    void (*playTimer)(vpc::Regs& r);    // interrupt 1Ch while a played game runs
    void (*replayTimer)(vpc::Regs& r);  // and while a replayed one runs
    uint32_t replayTickMs;              // the replay's wait per tick
    bool replayLevelStartVoice;         // a replay's level change plays the level-start voice
    // The level editor.
    int editorFrameRamp;                      // the board's frame
    void (*editorClearCell)(int column, int row);
    void (*editorClearBoard)();               // before the whole board is drawn
    // The legend's description glyphs (null: as the frame draws them).
    void (*legendWord)(int16_t x, int16_t y, int16_t glyph, uint16_t colour, bool shadow);
};

extern const NumbersDisplay kVgaNumbersDisplay;
extern const NumbersDisplay kCgaNumbersDisplay;

// The running build's table (VGA until a loader says otherwise).
const NumbersDisplay& NumbersScreen();

}  // namespace numbers
