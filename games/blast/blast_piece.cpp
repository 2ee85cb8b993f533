// The well on the screen and the falling piece: cells, shapes and the flashing target block,
// loading a level, bringing in a piece, its moves and turns, and its fall by one row.
#include "games/blast/blast_display.h"
#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_frame.h"
#include "platform/bgi.h"
#include "platform/keyboard.h"
#include "platform/read_file.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "runtime/key_codes.h"
#include "runtime/vga_direct.h"
#include "sound/recorder.h"

namespace blast {

namespace {

constexpr int16_t kSpawnX = 5, kSpawnY = 1;
constexpr int16_t kFirstRingColour = 161;

bool Contest() { return shootingframe::Frame().ContestMode == 1; }

bool Recorded(uint8_t code) {
    switch (code) {
        case kKeyEnter: case kKeyEsc: case kKeySpace: case kKeyUp: case kKeyLeft: case kKeyRight: case kKeyDown:
            return true;
        default:
            return false;
    }
}

void MoveSideways(int16_t dx) {
    BlastPlayState& p = Game().play;
    const int16_t x = static_cast<int16_t>(p.pieceX + dx);
    if (ShapeCollides(x, p.pieceY)) return;
    SetPiecePosition(x, p.pieceY);
    RedrawPiece();
}

// A turn never leads into a place where the piece does not fit; only the straight piece's
// box moves with it (upright: one column right and one row up; flat: back again).
void Rotate() {
    BlastPlayState& p = Game().play;
    p.shape = static_cast<int16_t>(NextRotation(p.shape));
    LoadShapeGrid(p.shape);
    int16_t x = p.pieceX, y = p.pieceY;
    if (ShapeType(p.shape) == kStraightType) {
        const bool upright = p.shape == 18 || p.shape == 44;
        x = static_cast<int16_t>(x + (upright ? 1 : -1));
        y = static_cast<int16_t>(y + (upright ? -1 : 1));
    }
    if (ShapeCollides(x, y)) {
        p.shape = p.drawnShape;
        LoadShapeGrid(p.shape);
        return;
    }
    if (x != p.pieceX || y != p.pieceY) SetPiecePosition(x, y);
    RedrawPiece();
}

void Drop() {
    BlastPlayState& p = Game().play;
    p.fallCountdown = 0;
    p.pieceInterval = 0;
}

}  // namespace

int16_t CellPixelX(int x) { return static_cast<int16_t>(112 + 8 * x); }
int16_t CellPixelY(int y) { return static_cast<int16_t>(2 + 8 * y); }
int16_t NextColour(int16_t c) { return c == 7 ? int16_t{1} : static_cast<int16_t>(c + 1); }

void VgaBlastDrawCell(int16_t px, int16_t py, int16_t value) {
    FillBox(px, py, static_cast<int16_t>(px + 7), static_cast<int16_t>(py + 7), value);
    if (value >= 1 && value <= 7) {
        const int16_t light = static_cast<int16_t>(value + 8);
        FillBox(static_cast<int16_t>(px + 2), static_cast<int16_t>(py + 2), static_cast<int16_t>(px + 5), static_cast<int16_t>(py + 5), light);
        FillBox(static_cast<int16_t>(px + 3), static_cast<int16_t>(py + 3), static_cast<int16_t>(px + 4), static_cast<int16_t>(py + 4), 0);
        for (const int dy : {0, 7})
            for (const int dx : {0, 7}) vpc::PutPixel(static_cast<int16_t>(px + dx), static_cast<int16_t>(py + dy), 0);
        for (const int dy : {1, 6})
            for (const int dx : {1, 6})
                vpc::PutPixel(static_cast<int16_t>(px + dx), static_cast<int16_t>(py + dy), static_cast<uint16_t>(light));
    } else if (value == kTargetCell) {
        for (int16_t i = 0; i < 4; ++i)
            FillBox(static_cast<int16_t>(px + i), static_cast<int16_t>(py + i), static_cast<int16_t>(px + 7 - i),
                    static_cast<int16_t>(py + 7 - i), static_cast<int16_t>(kFirstRingColour + 2 * i));
    }
}

// The flash paints the target's place whatever the well holds there; a level without a target
// block keeps flashing the previous one's place, as the game always did. It runs at every pass
// of the key poll, so it fills the cell straight in video memory: the same solid box the
// graphics library would fill there, the cell being always on the screen.
void VgaBlastFlashTarget() {
    BlastPlayState& p = Game().play;
    p.flashColour = static_cast<int16_t>(p.flashColour + 1);
    if (p.flashColour == 255) p.flashColour = 0;
    const int16_t px = CellPixelX(p.targetX), py = CellPixelY(p.targetY);
    ClearVideoBox(px, py, static_cast<int16_t>(px + 7), static_cast<int16_t>(py + 7), static_cast<uint8_t>(p.flashColour));
}

void DrawShape(int16_t px, int16_t py, int16_t colour, int16_t shape) {
    if (!IsShape(shape)) return;
    for (const CellOffset& cell : BlastShapeCellTable(shape)) {
        if (cell.dx == kNoCellOffset) continue;
        BlastDrawCell(static_cast<int16_t>(px + cell.dx), static_cast<int16_t>(py + cell.dy), colour);
    }
}

// A missing or short level file leaves the record as the last read left it: a contest past
// the file's last record plays that record again.
void BlastLoadLevel(int16_t n) {
    BlastGlobals& g = Game();
    BlastPlayState& p = g.play;
    const std::string& name = p.userLevelMode ? std::string("T4B.UUU") : g.levelFileName;
    const uint32_t at = kLevelRecordBytes * static_cast<uint32_t>(n < 0 ? 0 : n);
    vpc::ReadFileInto(name, g.record.data(), kLevelRecordBytes, at);
    LoadRecord(g.well, g.record);
    for (int x = 1; x <= kWellColumns; ++x)
        for (int y = 1; y <= kWellRows; ++y) BlastDrawCell(CellPixelX(x), CellPixelY(y), g.well.At(x, y));
    const TargetPlace target = FindTarget(g.well);
    if (target.found) {
        p.targetX = static_cast<int16_t>(target.x);
        p.targetY = static_cast<int16_t>(target.y);
        p.flashColour = 1;
    }
    p.levelsPlayed = static_cast<int16_t>(p.levelsPlayed + 1);
    PlaySample(kLevelStartSample);
}

void SetPiecePosition(int16_t x, int16_t y) {
    BlastPlayState& p = Game().play;
    p.drawnX = p.pieceX;
    p.drawnY = p.pieceY;
    p.pieceX = x;
    p.pieceY = y;
}

bool ShapeCollides(int16_t x, int16_t y) {
    const BlastGlobals& g = Game();
    return blast::ShapeCollides(g.well, g.play.pieceGrid, x, y);
}

void LoadShapeGrid(int16_t shape) { Game().play.pieceGrid = GridOfShape(shape); }

void BlastSpawnPiece() {
    BlastPlayState& p = Game().play;
    vpc::Randomize();
    p.colour = NextColour(p.colour);
    p.shape = p.nextShape;
    p.nextShape = static_cast<int16_t>(vpc::Random(static_cast<uint16_t>(p.pieceCount)) + 1);
    if (Contest())
        RecorderPutGroup({kNewPieceCode, static_cast<uint8_t>(p.colour & 0xFF), static_cast<uint8_t>(p.shape & 0xFF),
                          static_cast<uint8_t>(p.nextShape & 0xFF)});
    BlastBringInPiece();
}

void BlastBringInPiece() {
    BlastPlayState& p = Game().play;
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    p.pieceX = p.drawnX = kSpawnX;
    p.pieceY = p.drawnY = kSpawnY;
    p.drawnShape = p.shape;
    LoadShapeGrid(p.shape);
    p.pieceOutside = ShapeCollides(kSpawnX, kSpawnY);
    if (p.pieceOutside) {
        p.gameOverFlag = true;
        return;
    }
    DrawShape(CellPixelX(kSpawnX), CellPixelY(kSpawnY), p.colour, p.shape);
    f.GameScore += 15;
    shootingframe::ShowScore();
    DrawNextPiece();
}

void RedrawPiece() {
    BlastPlayState& p = Game().play;
    DrawShape(CellPixelX(p.drawnX), CellPixelY(p.drawnY), 0, p.drawnShape);
    DrawShape(CellPixelX(p.pieceX), CellPixelY(p.pieceY), p.colour, p.shape);
    p.drawnX = p.pieceX;
    p.drawnY = p.pieceY;
    p.drawnShape = p.shape;
}

// An extended key's second byte stands for it, so the capital letters H, K, M and P typed as
// such act as the arrows. In a contest a key of the game is logged before it acts, also when
// its move is refused.
void BlastPlayKeys() {
    if (!vpc::KeyPressed()) return;
    uint8_t code = vpc::ReadKeyByte();
    if (code == kKeyExtended) code = vpc::ReadKeyByte();
    if (Contest() && Recorded(code)) RecorderPut(code);
    BlastKeyAction(code);
}

void BlastKeyAction(uint8_t code) {
    BlastPlayState& p = Game().play;
    switch (code) {
        case kKeyLeft: MoveSideways(-1); break;
        case kKeyRight: MoveSideways(1); break;
        case kKeyUp: case kKeyEnter: case kKeySpace: Rotate(); break;
        case kKeyDown: Drop(); break;
        case kKeyEsc:
            p.quitFlag = true;
            Drop();
            break;
        default: break;
    }
}

void StepDown() {
    BlastPlayState& p = Game().play;
    const int16_t below = static_cast<int16_t>(p.pieceY + 1);
    if (ShapeCollides(p.pieceX, below)) return;
    SetPiecePosition(p.pieceX, below);
    p.lockPending = false;
}

}  // namespace blast
