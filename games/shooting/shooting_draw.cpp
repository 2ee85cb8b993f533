// The shooting game's VGA drawing: cells, shots, the cannon, the closing of a full field, the
// wipe's flashes and the solo and duel screens, on the solo field or either of the duel's; and the
// game-over animation and the shot step with their drawing and sounds, on either build.
#include <cstring>

#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_duel.h"
#include "games/shooting/shooting_game.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/blit.h"
#include "runtime/frames.h"
#include "runtime/glyph.h"
#include "runtime/palette.h"

namespace shooting {

namespace {

// Drawing works from a field view: the field, a record of the cell last shown at each place, and
// the x of column 0. The cell drawer skips a cell equal to its record, and the shot drawer updates
// the same record, so the two can alternate. Code that paints over the solo field without updating
// the record must be followed by ForgetDrawnField. ShotStep, GameOverShow and CheckGameOver reach
// the field through the display's names, which is how they serve both builds.
constexpr uint16_t kOpaque = 8;
constexpr uint16_t kGraphicsIndexPort = 0x3CE;

// The x of column 0, which is not drawn; column 1 starts at 92 + 8 = 100, the left edge of the box
// VgaDrawSoloScreen clears.
constexpr int16_t kSoloLeft = 92;

uint16_t RowOffset(int row) { return static_cast<uint16_t>(320 * (2 + 8 * row)); }

void Blit(const ShootingGlobals& g, int16_t x, int16_t y, const uint8_t* image) {
    if (g.spritesRead) BlitImage(x, y, image, kOpaque);
}

// A trail becomes an empty cell in the field itself before the comparison, so drawing also ends
// trails. Values 1 to 15 pick the sprite of that number, a shot uses record kSprites, and anything
// else is erased to colour 0.
void DrawCell(ShootingGlobals& g, const FieldView& view, int c, int r) {
    uint8_t& cell = view.field->At(c, r);
    if (cell == kTrail) cell = kEmpty;
    uint8_t& shown = (*view.drawn)[static_cast<size_t>(c)][static_cast<size_t>(r)];
    if (shown == cell) return;
    shown = cell;
    const int16_t x = ViewCellX(view, c);
    if (cell == kShot) Blit(g, x, CellY(r), g.sprites[kSprites].data());
    else if (cell >= 1 && cell <= 15) Blit(g, x, CellY(r), g.sprites[cell].data());
    else EraseCell(x, RowOffset(r), 0);
}

// Copies a screen rectangle into an ImageBlock, keeping the graphics controller's index and
// data word as they were.
void GrabImage(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t* image) {
    const uint16_t saved = vpc::PortInW(kGraphicsIndexPort);
    // Both corners belong to the rectangle, hence the + 1: the cannon's patch, fromX to fromX + 7
    // over 16 lines, takes 128 bytes after the header.
    SetImageSize(image, static_cast<uint16_t>(x2 - x1 + 1), static_cast<uint16_t>(y2 - y1 + 1));
    const uint8_t* vga = vpc::Pc().vga.data();
    const int w = x2 - x1 + 1;
    for (int y = y1; y <= y2; ++y)
        std::memcpy(image + kImageHeaderBytes + static_cast<size_t>((y - y1) * w), vga + 320 * y + x1, static_cast<size_t>(w));
    vpc::PortOutW(kGraphicsIndexPort, saved);
}

// A play screen: Pilado4.dat, then the screen's boxes, frames and panels drawn over it under
// a black palette, then the game palette shown.
void OverPlayPicture(void (*draw)()) {
    SetPalette(Palette{});
    shootingframe::ReadPictureToScreen("Pilado4.dat", 0);
    draw();
    SetPalette(PaletteState().GamePalette);
}

}  // namespace

int16_t CellX(int column) { return static_cast<int16_t>(kSoloLeft + 8 * column); }
int16_t CellY(int row) { return static_cast<int16_t>(2 + 8 * row); }
int16_t ViewCellX(const FieldView& view, int column) { return static_cast<int16_t>(view.left + 8 * column); }

// The view points at the live solo field and its record, so drawing through it can change both.
FieldView SoloView() {
    ShootingGlobals& g = Game();
    return FieldView{&g.field, &g.drawn, kSoloLeft};
}

void ForgetDrawnField() {
    ShootingGlobals& g = Game();
    for (auto& column : g.drawn) column.fill(kUnknownCell);
    // Both resets are needed: with the flag left set, VgaDrawField would return early on an
    // unchanged field, and with the old record DrawCell would skip the cells that match it.
    g.drawnCellsValid = false;
}

// Fills 8 by 8 pixels; rowOffset is a byte offset from RowOffset, not a y. For x 100 in row 1 the
// first line starts at 3200 + 100 = 3300.
void EraseCell(int16_t x, uint16_t rowOffset, uint8_t colour) {
    uint8_t* vga = vpc::Pc().vga.data();
    for (uint32_t i = 0; i < 8; ++i) std::memset(vga + rowOffset + 320 * i + static_cast<uint16_t>(x), colour, 8);
}

void DrawCellsWith(const FieldView& view, void (*drawCell)(ShootingGlobals& g, const FieldView& view, int c, int r)) {
    ShootingGlobals& g = Game();  // looked up once: the loop runs on every pass
    for (int r = 1; r <= kLastFieldRow; ++r)
        for (int c = 1; c < kColumns; ++c) drawCell(g, view, c, r);
}

// Touches only shots and trails and leaves other cells to the field drawer. Shots are drawn
// without looking at the record, but the record is still set so that the next field drawing does
// not repeat them.
void DrawShotsWith(const FieldView& view, void (*drawShot)(const ShootingGlobals& g, const FieldView& view, int c, int r),
                   void (*eraseCell)(const FieldView& view, int c, int r)) {
    const ShootingGlobals& g = Game();
    for (int r = 1; r <= kLastFieldRow; ++r)
        for (int c = 1; c < kColumns; ++c) {
            uint8_t& cell = view.field->At(c, r);
            uint8_t& shown = (*view.drawn)[static_cast<size_t>(c)][static_cast<size_t>(r)];
            if (cell == kShot) {
                drawShot(g, view, c, r);
                shown = kShot;
            } else if (cell == kTrail) {
                eraseCell(view, c, r);
                // The trail ends here, so it is erased once and not again on the next step.
                cell = kEmpty;
                shown = kEmpty;
            }
        }
}

void VgaDrawFieldView(const FieldView& view) { DrawCellsWith(view, DrawCell); }

void VgaDrawShotsView(const FieldView& view) {
    DrawShotsWith(
        view,
        [](const ShootingGlobals& g, const FieldView& v, int c, int r) { Blit(g, ViewCellX(v, c), CellY(r), g.sprites[kSprites].data()); },
        [](const FieldView& v, int c, int r) { EraseCell(ViewCellX(v, c), RowOffset(r), 0); });
}

void VgaDrawCannonView(const FieldView& view, uint16_t cannonColumn, uint16_t oldColumn) {
    ShootingGlobals& g = Game();
    // The column beside the old place shows only the background and the frame just now.
    const int from = oldColumn == 15 ? 1 : oldColumn + 1;
    const int16_t fromX = ViewCellX(view, from);
    // Grab before drawing the cannon: on a move from column 7 to 8, the patch comes from column 8,
    // which is about to receive the cannon. Column 15 has no field column to its right, so column
    // 1 serves instead.
    GrabImage(fromX, kCannonY, static_cast<int16_t>(fromX + 7), kCannonY + 15, g.patch.data());
    Blit(g, ViewCellX(view, oldColumn), kCannonY, g.patch.data());
    Blit(g, ViewCellX(view, cannonColumn), kCannonY, g.cannon.data());
}

// Called with p from 1 to 10, it closes from both ends: rows 1 and 20 first, rows 10 and 11 last.
// The drawn record is not updated.
void VgaCloseFieldRows(const FieldView& view, int p) {
    const ShootingGlobals& g = Game();
    for (int c = 1; c < kColumns; ++c) {
        Blit(g, ViewCellX(view, c), CellY(p), g.sprites[15].data());
        Blit(g, ViewCellX(view, c), CellY(21 - p), g.sprites[15].data());
    }
}

// Most passes of the play loop change no cell: the field is drawn again only when its cells differ
// from those last drawn or something was drawn over it (ForgetDrawnField).
void VgaDrawField() {
    ShootingGlobals& g = Game();
    if (g.drawnCellsValid && g.drawnCells == g.field.cells) return;
    VgaDrawFieldView(SoloView());
    // Copied after the drawing because that turns trails into empty cells; an earlier copy would
    // differ from the field on the next pass and force another drawing.
    g.drawnCells = g.field.cells;
    g.drawnCellsValid = true;
}

void VgaDrawShots() { VgaDrawShotsView(SoloView()); }

// The new column is read from the play state, so cannonColumn must be changed before this call,
// with the former value passed in.
void VgaDrawCannon(uint16_t oldColumn) { VgaDrawCannonView(SoloView(), Game().play.cannonColumn, oldColumn); }

void VgaFullFieldGlyph(int16_t x, int16_t y, uint8_t glyph) { DrawGlyphShadow(x, y, glyph, 56); }

void GameOverShow() {
    for (int p = 1; p <= 10; ++p) {
        CloseFieldRows(SoloView(), p);
        vpc::Delay(100);
    }
    FullFieldGlyph(140, 90, 69);
    FullFieldGlyph(170, 90, 70);
    vpc::Delay(2500);
    // The closing rows and glyphs went over the cells without touching the record, so the next
    // game's field must be drawn in full.
    ForgetDrawnField();
}

void VgaDrawSoloScreen() {
    ForgetDrawnField();
    OverPlayPicture([] {
        FillBox(100, 10, 219, 179, 0);
        DrawRampFrame(92, 2, 227, 185, 2);
        FillBox(250, 10, 300, 110, 0);
        DrawRidgeFrame(245, 5, 305, 115, 6);
        DrawGlyph(255, 15, 35, 136);
        DrawGlyph(270, 15, 36, 136);
        shootingframe::ShowScore();
        DrawGlyph(255, 60, 25, 136);
        DrawGlyph(270, 60, 26, 136);
        shootingframe::ShowLevel();
    });
}

// The cleared boxes start at each field's column 1: 1 + 8 = 9 and 183 + 8 = 191. The players'
// drawn records are not reset here; NewDuelGame does that before calling.
void VgaDrawDuelScreen() {
    OverPlayPicture([] {
        FillBox(9, 10, 128, 179, 0);
        DrawRampFrame(1, 2, 136, 185, 2);
        FillBox(191, 10, 310, 179, 0);
        DrawRampFrame(183, 2, 318, 185, 6);
        DrawGlyphShadow(141, 23, 35, 48);
        DrawGlyphShadow(156, 23, 36, 48);
        DrawGlyphShadow(141, 53, 35, 136);
        DrawGlyphShadow(156, 53, 36, 136);
        ShowDuelScores();
    });
}

// Shots are moved and drawn before segments are tested, so a shot appears in its new place before
// the segment it completes is cleared. Without a wipe, the cleared cells stay on screen until the
// next field drawing.
void ShotStep() {
    ShootingGlobals& g = Game();
    shootingframe::FrameGlobals& f = shootingframe::Frame();
    StepShots(g.field);
    DrawShots();
    const SegmentClear clear = ClearSegments(g.field);
    if (clear.any) PlaySample(kSegmentSample);
    // ScoreClear takes score and level by reference as unsigned values, while the frame holds them
    // signed; the copies are written back before either is shown.
    uint16_t level = static_cast<uint16_t>(f.GameLevel);
    uint32_t score = static_cast<uint32_t>(f.GameScore);
    const bool wipe = ScoreClear(clear, g.play, score, level);
    f.GameScore = static_cast<int32_t>(score);
    f.GameLevel = static_cast<int16_t>(level);
    if (clear.any) shootingframe::ShowScore();
    if (wipe) {
        shootingframe::ShowLevel();
        WipeField(g.field, g.play);
        PlaySample(kWipeSample);
        FlashWipedField();
        // The flashes bypass the record, which would otherwise still name the cells shown before
        // the wipe.
        ForgetDrawnField();
    }
    g.shotGate = 1;
}

// Uses the solo field's positions and blocks for the whole animation: five rounds of two 500
// delays, 5000 in all. Each round ends with the field erased.
void VgaFlashWipedField() {
    const ShootingGlobals& g = Game();
    for (int i = 0; i < 5; ++i) {
        for (int r = 1; r <= kLastFieldRow; ++r)
            for (int c = 1; c < kColumns; ++c) Blit(g, CellX(c), CellY(r), g.sprites[kSpecialColour].data());
        vpc::Delay(500);
        for (int r = 1; r <= kLastFieldRow; ++r)
            for (int c = 1; c < kColumns; ++c) EraseCell(CellX(c), RowOffset(r), 0);
        vpc::Delay(500);
    }
}

void CheckGameOver() {
    ShootingGlobals& g = Game();
    if (RowTwentyHoldsBlock(g.field)) g.gameOver = true;
    // Also runs when the flag was set before this call. The flag is not cleared here, so another
    // call with it still set would play the animation again.
    if (g.gameOver) GameOverShow();
}

}  // namespace shooting
