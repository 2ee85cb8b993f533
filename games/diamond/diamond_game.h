// The diamond game's program: its start-up loader, the play screen with its side panel, the
// timer handler, one game from its first piece to its end, the title menu's options screen and
// top-ten view, and the game's form for the shared frame.
//
// A contest game appends its events to the session log as they happen:
//   N colour bytes 1-9    every new current piece, bottom cell first (8 and 9 the special
//                         pieces; a game's and a level's first piece only 1-7)
//   13, 72, 32            a rotate key as typed (Enter, Up, Space)
//   75, 77                Left, Right, also when the move is refused
//   80                    Down (drop)
//   27                    Esc
//   0                     every fall tick, and once more at the end of every landing grace
//   254                   a counted second of the contest clock
// A key is logged before its move. When a level ends, the colours of the piece formed after
// the last landing (never played) are followed at once by the new level's first piece.
#pragma once

#include <cstdint>

#include "games/balloon/frame/frame.h"
#include "games/diamond/diamond_state.h"

namespace vpc {
struct Regs;
}

namespace diamond {

constexpr uint32_t kMusicBufferBytes = 30685;
constexpr uint8_t kLogFallTick = 0;

void DiamondLoadGameData();
// The whole play screen, faded in to the play palette.
void DiamondDrawPlayScreen();
void DiamondDrawLevelPanel();
void DiamondDrawScorePanel();
void DrawWellWalls();
// The well covered with wall tiles row by row; the well's cells stay as they are.
void LevelEndCurtain();
// The two lines of the game-over caption in their colours, then a wait of hundredths.
void DiamondGameOverCaption(uint16_t upperColour, uint16_t lowerColour, uint16_t hundredths);
// The two lines of the game-over caption in their colours, without a wait.
void DrawGameOverLines(uint16_t upperColour, uint16_t lowerColour);
void DiamondTimerTick(vpc::Regs& r);
// The timer's fall counter: one on, modulo the period in force.
void StepFallCounter();
// A fall tick: the fall counter stepped and the base period in force; the piece one row down
// when the cell below it is free (true), else it rests (false: the landing grace is due).
bool FallStep();
// A level's play begins: the clock running, the keys read away, the first piece drawn.
void StartLevelPlay();
// The first level's multiplier: the sum of the level settings, doubled without special pieces.
void SetFirstLevelMultiplier();
// A landing: the multiplier scored, the landing resolved, the next piece from spawnPiece (the
// game is over when it does not fit), the score panel and the new piece drawn.
void LandPiece(bool (*spawnPiece)());
// A level's end: the bonus, the voice, the curtain, the next level from nextLevel, the new
// play screen and the next song.
void LevelEnd(void (*nextLevel)());
// One game from its start to its end, in free play and in a contest.
void DiamondPlayGame();
// Title-menu items 2 and 3.
void DiamondSetupScreen();
// Redraws the captions of oldRow in the normal colour, then those of newRow in the highlight
// colour (rows 1-7; any other number draws nothing for that argument).
void DiamondSetupSelect(int16_t newRow, int16_t oldRow);
void DiamondShowTopTen();
// The option one step (+1 or -1) on from value within low..high, wrapping round.
uint8_t StepOption(uint8_t value, uint8_t low, uint8_t high, int step);
// The options screen's rows: music, sound effects, special pieces (switches, 1 on and 0 off),
// then colours, piece length, match length and speed.
constexpr int kOptionRows = 7;
struct OptionCaption {
    int16_t glyphs[4];
    int count;
};
extern const OptionCaption kOptionCaptions[kOptionRows];
bool IsSwitchRow(int row);
int OptionValue(int row);
// Right (+1) or Left (-1) on a row; the music switch starts or stops the song in the buffer.
void ChangeOption(int row, int step);
// The options screen's keys until Esc, from row 1: Right and Left change the row's value, then
// redrawValue(row); Down and Up move the row with wrap-around. After every other key than Esc,
// afterKey(row, previous row, whether the row moved).
void OptionKeys(void (*redrawValue)(int row), void (*afterKey)(int row, int previous, bool moved));

// The diamond game's VGA keyboard build (Blokan3V).
const gameframe::GameForm& DiamondVgaForm();

// --- the replay (diamond_replay.cpp) ---------------------------------------------------------
void DiamondReplayLoadGameData();
// The replay loaders' option defaults.
void UseReplayDefaultOptions();
void DiamondReplayNewGame();
// The next current piece from the log; false when it does not fit, or when the log holds no
// valid piece (then nothing is drawn and the game ends).
bool DiamondReplayNewPiece();
void DiamondReplayNextLevel();
// One input step: a logged clock second, the real keyboard's Esc, one logged key.
void DiamondReplayKey();
void DiamondReplayGame();
// Bytes of the log the replay has taken.
uint16_t DiamondReplayLogPosition();
// The VGA replay build (Rerun_3V).
const gameframe::GameForm& DiamondReplayVgaForm();

}  // namespace diamond
