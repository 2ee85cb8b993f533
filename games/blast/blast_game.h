// The blast game's program: its state, the well's drawing and the falling piece, locking and
// rows, the start-up and timer, the play screen and the free, contest and user-level games.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "games/blast/blast_well.h"
#include "runtime/palette.h"
#include "sound/voice.h"

namespace blast {

constexpr int kSamples = 4;
constexpr int kLevelDoneSample = 0, kLandingSample = 1, kRowsSample = 2, kLevelStartSample = 3;
constexpr int16_t kLockDelayTicks = 18;
constexpr int16_t kContestFirstLevel = 30;

// BlastSessionCodes, the bytes of a contest's log besides the keys it logs (13, 27, 32, 72, 75,
// 77, 80) and the clock's mark (152, on the frame's form).
constexpr uint8_t kNewPieceCode = 250;     // then the colour, the shape and the next shape
constexpr uint8_t kFirstStepMarker = 100;  // the end of a piece's first fall step; 101, 102, ... after

struct BlastOptions {
    bool pieceSet13 = false;
    int16_t speed = 3;  // 0-10: a fall step of 25 - 2 x speed ticks
};

struct BlastPlayState {
    int16_t shape = 0, colour = 0, nextShape = 0;
    int16_t pieceX = 0, pieceY = 0;
    int16_t drawnX = 0, drawnY = 0, drawnShape = 0;
    PieceGrid pieceGrid{};
    int16_t pieceCount = 7;
    int16_t targetX = 0, targetY = 0;
    int16_t flashColour = 0;
    int16_t fallCountdown = 0;  // counted down by the timer
    int16_t baseInterval = 0, pieceInterval = 0, lockDelay = kLockDelayTicks;
    bool lockPending = false;
    bool quitFlag = false;
    bool gameOverFlag = false;  // set by the timer too
    int16_t levelsPlayed = 0;
    bool userLevelMode = false;
    bool clockChanged = false;  // set by the timer
    // The piece in play did not fit where it came in: it falls on undrawn, and it is never
    // written into the well.
    bool pieceOutside = false;
};

struct BlastGlobals {
    BlastWell well;
    BlastPlayState play;
    BlastOptions options;
    BlastLevelRecord record{};  // the last record read; a read past the file's end keeps it
    std::string levelFileName;
    bool editorExit = false;
    // The contest clock counts only once the contest game has set it to 5:00, so the log
    // never holds a mark before the new game's group.
    bool clockRunning = false;
    std::array<VoiceSample, kSamples> samples{};
    Palette blackPalette{};
    Palette scratchPalette{};
};
BlastGlobals& Game();

// The well on the screen and the falling piece.
void BlastDrawCell(int16_t px, int16_t py, int16_t value);
void BlastFlashTarget();
void DrawShape(int16_t px, int16_t py, int16_t colour, int16_t shape);
void BlastLoadLevel(int16_t n);
void SetPiecePosition(int16_t x, int16_t y);
bool ShapeCollides(int16_t x, int16_t y);
void LoadShapeGrid(int16_t shape);
void BlastSpawnPiece();
// The piece of the chosen shape and colour at its starting place: drawn and scored when it
// fits, else the game is over.
void BlastBringInPiece();
void RedrawPiece();
void BlastPlayKeys();
// What a key code does to the piece in play: moves, turns, the drop, Esc's quit and drop.
void BlastKeyAction(uint8_t code);
void StepDown();
int16_t CellPixelX(int x);
int16_t CellPixelY(int y);
// The colour a piece after one of colour c gets: 7 is followed by 1.
int16_t NextColour(int16_t c);

// Locking, rows and levels.
bool BlastLockPiece();
void BlastClearRows();
void BlastNextLevel();
void BlastNewGame();
// A new game whose first piece, colour and preview the routine sets (the replay's from its log).
void BlastNewGameWith(void (*choosePieces)());
void BlastGameOverFill();

// Start-up, sounds, timer and screens.
void BlastStartUp();
void BlastTimerTick(vpc::Regs& r);
void PlaySample(int k);
void BlastDrawPlayScreen();
void DrawNextPiece();
// The clock as the play screen and a piece's fall show it: a replay shows it only as its log
// counts it down.
void ShowPlayClock();

// The games.
void BlastPlayGame();
void BlastContestGame();
void BlastPlayUserLevel();
[[noreturn]] void BlastKeyboardProgram();

}  // namespace blast
