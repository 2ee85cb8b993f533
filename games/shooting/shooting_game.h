// The shooting game's program: its state, start-up and timer, its play screen and the solo
// and contest games, and the VGA keyboard build's entry.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/shooting/shooting_field.h"
#include "sound/voice.h"

namespace shooting {

constexpr int kSprites = 16;                  // blocks of colours 1-15, then the shot
constexpr uint32_t kSpriteBytes = 68;         // an 8x8 ImageBlock
constexpr uint32_t kCannonBytes = 132;        // the 8x16 cannon
constexpr uint32_t kPatchBytes = kCannonBytes;
constexpr int kSamples = 5;
constexpr int kShotSample = 1, kSegmentSample = 4, kWipeSample = 5;

struct ShootingGlobals {
    ShootingField field;
    FieldPlay play;
    // Changed by the timer too.
    int16_t shotGate = 0;
    int16_t descentCountdown = 0;
    bool gameOver = false;
    bool secondPassed = false;
    bool quitFlag = false;
    std::array<std::array<uint8_t, kSpriteBytes>, kSprites + 1> sprites{};  // [1..16]
    std::array<uint8_t, kCannonBytes> cannon{};
    std::array<uint8_t, kPatchBytes> patch{};
    bool spritesRead = false;
    std::array<VoiceSample, kSamples + 1> samples{};
    // What the field's cells show on the screen now (kUnknownCell: not known), so a pass of
    // the play loop draws only the cells that changed; the picture is the same as redrawing
    // all 300, at a small part of the cost.
    std::array<std::array<uint8_t, kLastFieldRow + 1>, kColumns> drawn{};
    // The cells as the last DrawField left them: while they are the same and nothing was drawn
    // over the field, every cell shows what it holds and a pass has nothing to draw.
    decltype(ShootingField::cells) drawnCells{};
    bool drawnCellsValid = false;
};
constexpr uint8_t kUnknownCell = 255;
// The screen's field was drawn over: the next DrawField draws every cell.
void ForgetDrawnField();
ShootingGlobals& Game();

void ShootingStartUp();
void ShootingTimerTick(vpc::Regs& r);
void PlaySample(int k);

// Drawing on VGA.
void EraseCell(int16_t x, uint16_t rowOffset, uint8_t colour);
void DrawField();
void DrawShots();
void DrawCannon(uint16_t oldColumn);
void GameOverShow();
void DrawSoloScreen();

// The rules with their drawing and sounds.
void ShotStep();
void CheckGameOver();

void NewSoloGame();
void SoloKeys();
// What a key code does in a one-player game: the cannon moves or fires, Esc asks to quit.
void SoloKeyAction(uint8_t code);
void SoloGame();
void ShootingContestGame();

// The VGA keyboard build.
[[noreturn]] void ShootingKeyboardProgram();

}  // namespace shooting
