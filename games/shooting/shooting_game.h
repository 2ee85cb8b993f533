// The shooting game's program: its state, start-up and timer, its play screen and the solo
// and contest games, and the VGA keyboard build's entry.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "games/shooting/shooting_display.h"
#include "games/shooting/shooting_field.h"
#include "sound/voice.h"

namespace shooting {

constexpr int kSprites = 16;                  // blocks of colours 1-15, then the shot
constexpr uint32_t kSpriteBytes = 68;         // an 8x8 ImageBlock
constexpr uint32_t kCannonBytes = 132;        // the 8x16 cannon
constexpr uint32_t kPatchBytes = kCannonBytes;
constexpr int kSamples = 5;
constexpr int kShotSample = 1, kSegmentSample = 4, kWipeSample = 5;

// What a field's cells show on the screen now (kUnknownCell: not known), so a pass of the play
// loop draws only the cells that changed; the picture is the same as redrawing all 300, at a
// small part of the cost.
using DrawnCells = std::array<std::array<uint8_t, kLastFieldRow + 1>, kColumns>;
constexpr uint8_t kUnknownCell = 255;

// A field as it stands on the screen: the solo game's one, or one of the duel's two.
struct FieldView {
    ShootingField* field;
    DrawnCells* drawn;
    int16_t left;  // x of column 0
};

struct ShootingGlobals {
    const ShootingDisplay* display = nullptr;  // null: VGA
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
    DrawnCells drawn{};
    // The cells as the last DrawField left them: while they are the same and nothing was drawn
    // over the field, every cell shows what it holds and a pass has nothing to draw.
    decltype(ShootingField::cells) drawnCells{};
    bool drawnCellsValid = false;
};
// The screen's field was drawn over: the next DrawField draws every cell.
void ForgetDrawnField();
ShootingGlobals& Game();

void ShootingStartUp();
void ShootingTimerTick(vpc::Regs& r);
void PlaySample(int k);

// The top-left pixel of a field cell; the cannon stands at kCannonY.
constexpr int16_t kCannonY = 170;
int16_t CellX(int column);
int16_t CellY(int row);

// Drawing, through the build's table (shooting_display.h).
void DrawField();
void DrawShots();
void DrawCannon(uint16_t oldColumn);
// The same on any field.
void DrawFieldView(const FieldView& view);
void DrawShotsView(const FieldView& view);
void DrawCannonView(const FieldView& view, uint16_t cannonColumn, uint16_t oldColumn);
// Rows p and 21 - p of the field in a block: one step of closing a full field.
void CloseFieldRows(const FieldView& view, int p);
// A glyph over a full field: the game over's, the duel's result.
void FullFieldGlyph(int16_t x, int16_t y, uint8_t glyph);
int16_t ViewCellX(const FieldView& view, int column);
void GameOverShow();
void DrawSoloScreen();
void FlashWipedField();

// The walks over rows 1-20 that both builds draw with. Every cell through drawCell (which draws
// it when it shows otherwise than it did); each shot with drawShot, each trail erased with
// eraseCell and made empty.
void DrawCellsWith(const FieldView& view, void (*drawCell)(ShootingGlobals& g, const FieldView& view, int c, int r));
void DrawShotsWith(const FieldView& view, void (*drawShot)(const ShootingGlobals& g, const FieldView& view, int c, int r),
                   void (*eraseCell)(const FieldView& view, int c, int r));
// The solo game's field as it stands on the screen.
FieldView SoloView();

// Drawing on VGA.
void EraseCell(int16_t x, uint16_t rowOffset, uint8_t colour);
void VgaDrawField();
void VgaDrawShots();
void VgaDrawCannon(uint16_t oldColumn);
void VgaDrawFieldView(const FieldView& view);
void VgaDrawShotsView(const FieldView& view);
void VgaDrawCannonView(const FieldView& view, uint16_t cannonColumn, uint16_t oldColumn);
// The closing rows in the colour-15 block.
void VgaCloseFieldRows(const FieldView& view, int p);
void VgaFullFieldGlyph(int16_t x, int16_t y, uint8_t glyph);
void VgaDrawSoloScreen();
void VgaFlashWipedField();
void VgaStartGraphics();
void VgaLoadPalette();

// Drawing on CGA, through the graphics library and the CGA kit: cells are boxes of the fill
// type of their colour, shots solid boxes at a shot step (the field's redraw shows them as
// empty boxes, so a shot flickers), the cannon and the wipe's flash sprite records.
void CgaEraseCell(int16_t x, int16_t y, uint8_t colour);
void CgaDrawField();
void CgaDrawShots();
// The replay's shots: sprite record 1 put at a shot, record 2 at a trail.
void CgaDrawShotImages();
void CgaDrawCannon(uint16_t oldColumn);
void CgaDrawFieldView(const FieldView& view);
void CgaDrawShotsView(const FieldView& view);
void CgaDrawCannonView(const FieldView& view, uint16_t cannonColumn, uint16_t oldColumn);
// The closing rows in solid boxes.
void CgaCloseFieldRows(const FieldView& view, int p);
void CgaFullFieldGlyph(int16_t x, int16_t y, uint8_t glyph);
void CgaDrawSoloScreen();
void CgaFlashWipedField();
void CgaStartGraphics();

// The rules with their drawing and sounds.
void ShotStep();
void CheckGameOver();

void NewSoloGame();
void SoloKeys();
// What a key code does in a one-player game: the cannon moves or fires, Esc asks to quit.
void SoloKeyAction(uint8_t code);
void SoloGame();
void ShootingContestGame();
// Menu item 3 on CGA: start level, music and sound effects.
void ShootingCgaSetupScreen();

// The VGA and CGA keyboard builds.
[[noreturn]] void ShootingKeyboardProgram();
[[noreturn]] void ShootingCgaKeyboardProgram();

}  // namespace shooting
