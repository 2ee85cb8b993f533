// One game of the numbers game from its first tile to its end, in free play and in a contest,
// with the start-up loader, the play screen, the keys and the timer handler; and the game's
// form for the shared frame.
//
// A contest game appends its events to the session log as they happen, and nothing else:
//   1-21   the tile that became the falling tile (first of a game or level, and at each
//          landing the one taken from the preview; preview tiles are never logged)
//   254    a counted second of the contest clock
//   27     Esc
//   75, 77 left, right (also the letters K and M)
//   32, 80 Space, Down (also the letter P): drop
//   0      the end of a tick, unless the game ended in it
// Every recognised key is logged when it is read, also when its move is not possible.
#pragma once

#include <cstdint>

#include "games/balloon/frame/frame.h"
#include "games/numbers/numbers_state.h"

namespace vpc {
struct Regs;
}

namespace numbers {

constexpr uint8_t kLogEndOfTick = 0;
constexpr uint8_t kLogEsc = 27;
constexpr uint32_t kMusicBufferBytes = 30328;

void NumbersLoadGameData();
void NumbersPlayScreen();
void NumbersTimerTick(vpc::Regs& r);
void NumbersPlayKeys();
void NumbersPlaySession();
// The levels of a session, each to its end and the next one shown, until the game is over.
void NumbersPlayLevels();
// The falling tile moved one column aside (-1 left, 1 right) when the cells beside it are free.
void MoveSideways(int dx);
constexpr int kDropVoice = 2;

// The replay builds: the falling tiles, keys and clock seconds from the session log.
void NumbersReplayNewGame();
void NumbersReplayStep();
void NumbersReplaySession();
// A box whose inside spans x..x+w, y..y+h with n outlines in colours ramp*16, +2, +4, ...
// from the inside out; the inside cleared.
void DrawBevelFrame(int16_t x, int16_t y, int16_t w, int16_t h, int n, int ramp);
void ShowGameOverCaption();

// The play screen's captions (glyph and colour) above the level, the score and the preview.
struct PlayCaption {
    int16_t x, y, glyph;
    uint16_t colour;
};
inline constexpr PlayCaption kPlayCaptions[] = {
    {230, 19, 69, 48},  {255, 19, 70, 48},  {230, 44, 35, 96},  {255, 44, 36, 96},
    {217, 73, 75, 192}, {233, 73, 76, 192}, {249, 73, 77, 192}, {265, 73, 78, 192},
};

// The VGA forms of the play screen, the frame and the caption.
void NumbersVgaPlayScreen();
void NumbersVgaBevelFrame(int16_t x, int16_t y, int16_t w, int16_t h, int n, int ramp);
void NumbersVgaGameOverCaption();

// The numbers game's VGA keyboard build (Blokan2V) and its replay build (Rerun_2V).
const gameframe::GameForm& NumbersVgaForm();
const gameframe::GameForm& NumbersReplayVgaForm();

}  // namespace numbers
