// What happens once a piece comes to rest: the lock delay and the fixing, full rows removed
// from the well and from the screen, the change to the next level, a new game and the
// game-over picture.
#include <cstring>

#include "games/blast/blast_display.h"
#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/frames.h"
#include "sound/recorder.h"

namespace blast {

namespace {

constexpr int16_t kStripLeft = 120, kStripRight = 199;
constexpr int32_t kLevelBonus = 2000;
constexpr int16_t kLastFreeLevel = 29;

uint8_t* Video() { return vpc::Pc().vga.data(); }

// Rows first..last of the well's screen, moved as one strip `by` rows down through ScreenBuffer.
void MoveStrip(int first, int last, int by) {
    uint8_t* buffer = shootingframe::Resources().ScreenBuffer.data();
    vpc::GetImage(kStripLeft, CellPixelY(first), kStripRight, static_cast<int16_t>(CellPixelY(last) + 7), buffer);
    vpc::PutImage(kStripLeft, CellPixelY(first + by), buffer, vpc::CopyPut);
}

// The screen follows the compacted well by moving pixels: from the bottom full row upwards each
// row between the full rows on its own, then the whole block above the top full row, then the
// emptied rows at the top.
void MoveRowStrips(const FullRows& rows) {
    int below = 1;  // full rows below the row looked at
    for (int y = rows.bottom - 1; y > rows.top; --y) {
        if (rows.full[static_cast<size_t>(y)]) {
            ++below;
            continue;
        }
        MoveStrip(y, y, below);
    }
    if (rows.top > 1) MoveStrip(1, rows.top - 1, rows.count);
    BlastScreen().boxFill(kStripLeft, CellPixelY(1), kStripRight, static_cast<int16_t>(CellPixelY(rows.count) + 7), 0);
}

}  // namespace

// A piece is fixed at its second blocked step; the first one plays the landing sound and makes
// the step last the lock delay, at every speed. Keys typed while it fell are dropped at the
// fix, as the game always did.
bool BlastLockPiece() {
    BlastGlobals& g = Game();
    BlastPlayState& p = g.play;
    ShowPlayClock();
    if (!p.gameOverFlag) RedrawPiece();
    if (!ShapeCollides(p.pieceX, static_cast<int16_t>(p.pieceY + 1))) return false;
    if (p.lockPending) {
        // A piece that never fitted is not written over the pile: the game is already lost.
        if (!p.pieceOutside) {
            FixPiece(g.well, p.pieceGrid, p.pieceX, p.pieceY, static_cast<uint8_t>(p.colour));
            BlastClearRows();
        }
        shootingframe::FlushKeyboard();
        p.lockPending = false;
        return true;
    }
    PlaySample(kLandingSample);
    p.pieceInterval = p.lockDelay;
    p.lockPending = true;
    return false;
}

void BlastClearRows() {
    BlastGlobals& g = Game();
    BlastPlayState& p = g.play;
    const FullRows rows = FindFullRows(g.well);
    if (rows.count == 0) return;
    CompactRows(g.well, rows);
    MoveRowStrips(rows);
    PlaySample(kRowsSample);
    shootingframe::Frame().GameScore += 30 * rows.count * rows.count;
    shootingframe::ShowScore();
    const TargetPlace target = FindTarget(g.well);
    if (target.found) {
        p.targetX = static_cast<int16_t>(target.x);
        p.targetY = static_cast<int16_t>(target.y);
        return;
    }
    if (p.userLevelMode) p.quitFlag = true;
    else BlastNextLevel();
}

// The background is read straight into video memory: ScreenBuffer holds the saved play screen
// meanwhile. A contest's 2000 shows on the panel with the next piece's 15, as it always did.
void VgaNextLevel() {
    BlastGlobals& g = Game();
    uint8_t* saved = shootingframe::Resources().ScreenBuffer.data();
    PlaySample(kLevelDoneSample);
    g.scratchPalette = PaletteState().GamePalette;
    for (int step = 0; step < 64; ++step) {
        for (uint8_t& component : g.scratchPalette)
            if (component < 63) ++component;
        SetPalette(g.scratchPalette);
    }
    std::memcpy(saved, Video(), vpc::kScreenBytes);
    constexpr uint32_t kHalf = vpc::kScreenBytes / 2;
    for (uint32_t half = 0; half < 2; ++half) vpc::ReadFileInto("Pilado4.dat", Video() + half * kHalf, kHalf, half * kHalf);
    SetPalette(PaletteState().GamePalette);
    std::memcpy(Video(), saved, vpc::kScreenBytes);
    AdvanceLevel();
}

void AdvanceLevel() {
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    if (f.ContestMode == 1 || f.replay) f.GameScore += kLevelBonus;  // every replay is of a contest
    f.GameLevel = f.GameLevel == kLastFreeLevel ? int16_t{1} : static_cast<int16_t>(f.GameLevel + 1);
    shootingframe::ShowLevel();
    BlastLoadLevel(f.GameLevel);
}

// The first piece is of type 1 to 6 whatever the piece set, as the game always did.
void BlastNewGame() {
    BlastNewGameWith([] {
        BlastPlayState& p = Game().play;
        p.colour = 1;
        p.shape = p.nextShape = static_cast<int16_t>(vpc::Random(6) + 1);
        if (shootingframe::Frame().ContestMode == 1)
            RecorderPutGroup({kNewPieceCode, 1, static_cast<uint8_t>(p.shape), static_cast<uint8_t>(p.shape)});
    });
}

void BlastNewGameWith(void (*choosePieces)()) {
    BlastGlobals& g = Game();
    BlastPlayState& p = g.play;
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    BuildWalls(g.well);
    p.quitFlag = false;
    p.gameOverFlag = false;
    p.pieceOutside = false;
    choosePieces();
    p.lockPending = false;
    f.GameScore = 0;
    p.lockDelay = kLockDelayTicks;
    p.baseInterval = static_cast<int16_t>(25 - 2 * g.options.speed);
    p.pieceInterval = p.baseInterval;
    BlastDrawPlayScreen();
    p.levelsPlayed = 0;
    BlastLoadLevel(f.GameLevel);
    shootingframe::FlushKeyboard();
}

// The well fills with target blocks from the top and the bottom towards the middle; the key
// that ends the wait is left for the top-ten entry, as the game always did.
void BlastGameOverFill() {
    BlastPlayState& p = Game().play;
    for (int row = 1; row <= kWellRows / 2; ++row) {
        for (int x = 1; x <= kWellColumns; ++x) {
            BlastDrawCell(CellPixelX(x), CellPixelY(row), kTargetCell);
            BlastDrawCell(CellPixelX(x), CellPixelY(kWellRows + 1 - row), kTargetCell);
        }
        vpc::Delay(100);
    }
    vpc::SetColor(BlastScreen().gameOverColour);
    vpc::OutTextXY(124, 95, "GAME OVER");
    p.fallCountdown = 30;
    while (p.fallCountdown > 0 && !vpc::KeyPressed()) {
    }
}

}  // namespace blast
