// The shooting game's CGA drawing, through the graphics library and the CGA kit: a cell is an
// 8x8 box of its colour's fill type (1 hatch, 2 interleave, 3 close dots, 4 lines, 9 solid),
// the cannon and the wipe's flash are sprite records of T5BC.DAT put in copy mode, the solo
// and duel screens are T4C2.PIC with the kit's frames.
#include "games/shooting/frame/shooting_cga_frame.h"
#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_duel.h"
#include "games/shooting/shooting_game.h"
#include "platform/bgi.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"

namespace shooting {

namespace {

constexpr int16_t kSolid = 9;
constexpr int kWipeRecord = 8;  // the flash of a wipe

void PutSprite(const ShootingGlobals& g, int16_t x, int16_t y, const uint8_t* record, uint32_t bytes) {
    if (g.spritesRead) shootingframe::PutCgaImage(x, y, record, bytes);
}

void ViewBox(const FieldView& view, int c, int r, int16_t type) {
    const int16_t x = ViewCellX(view, c);
    CgaFillBox(x, CellY(r), static_cast<int16_t>(x + 7), static_cast<int16_t>(CellY(r) + 7), type);
}

void DrawCell(ShootingGlobals&, const FieldView& view, int c, int r) {
    uint8_t& cell = view.field->At(c, r);
    if (cell == kTrail) cell = kEmpty;
    // The redraw shows a shot as an empty box: a shot is seen solid only from its step (the
    // shot drawing) until the next redraw, so on CGA shots flicker.
    const uint8_t look = cell == kShot ? kEmpty : cell;
    uint8_t& shown = (*view.drawn)[static_cast<size_t>(c)][static_cast<size_t>(r)];
    if (shown == look) return;
    shown = look;
    if (look == kEmpty) CgaEraseCell(ViewCellX(view, c), CellY(r), 0);
    else ViewBox(view, c, r, look);
}

void ForEachCell(void (*draw)(int c, int r)) {
    for (int r = 1; r <= kLastFieldRow; ++r)
        for (int c = 1; c < kColumns; ++c) draw(c, r);
}

// The play screen's picture, over a cleared screen.
void CgaPlayPicture() {
    vpc::ClearViewPort();
    shootingframe::PutCgaPicture(shootingframe::kCgaPlayPicture);
}

}  // namespace

void CgaEraseCell(int16_t x, int16_t y, uint8_t) {
    vpc::SetFillStyle(vpc::EmptyFill, 1);
    vpc::Bar(x, y, static_cast<int16_t>(x + 7), static_cast<int16_t>(y + 7));
}

void CgaDrawFieldView(const FieldView& view) { DrawCellsWith(view, DrawCell); }

void CgaDrawShotsView(const FieldView& view) {
    DrawShotsWith(
        view, [](const ShootingGlobals&, const FieldView& v, int c, int r) { ViewBox(v, c, r, kSolid); },
        [](const FieldView& v, int c, int r) { CgaEraseCell(ViewCellX(v, c), CellY(r), 0); });
}

void CgaDrawField() { CgaDrawFieldView(SoloView()); }

void CgaDrawShots() { CgaDrawShotsView(SoloView()); }

void CgaDrawShotImages() {
    ShootingGlobals& g = Game();
    for (int r = 1; r <= kLastFieldRow; ++r)
        for (int c = 1; c < kColumns; ++c) {
            uint8_t& cell = g.field.At(c, r);
            if (cell != kShot && cell != kTrail) continue;
            PutSprite(g, CellX(c), CellY(r), g.sprites[cell == kShot ? 1 : 2].data(), kSpriteBytes);
            if (cell == kTrail) cell = kEmpty;
            // The records are pictures of their own: the next redraw draws the cell again.
            g.drawn[static_cast<size_t>(c)][static_cast<size_t>(r)] = kUnknownCell;
        }
}

void CgaDrawCannonView(const FieldView& view, uint16_t cannonColumn, uint16_t oldColumn) {
    ShootingGlobals& g = Game();
    // The column beside the old place shows only the background and the frame just now.
    const int from = oldColumn == 15 ? 1 : oldColumn + 1;
    const int16_t fromX = ViewCellX(view, from);
    vpc::GetImage(fromX, kCannonY, static_cast<int16_t>(fromX + 7), kCannonY + 15, g.patch.data());
    vpc::PutImage(ViewCellX(view, oldColumn), kCannonY, g.patch.data(), vpc::CopyPut);
    PutSprite(g, ViewCellX(view, cannonColumn), kCannonY, g.cannon.data(), kCannonBytes);
}

void CgaDrawCannon(uint16_t oldColumn) { CgaDrawCannonView(SoloView(), Game().play.cannonColumn, oldColumn); }

void CgaCloseFieldRows(const FieldView& view, int p) {
    for (int c = 1; c < kColumns; ++c) {
        ViewBox(view, c, p, kSolid);
        ViewBox(view, c, 21 - p, kSolid);
    }
}

void CgaFullFieldGlyph(int16_t x, int16_t y, uint8_t glyph) { CgaDrawGlyphInverse(x, y, glyph); }

void CgaDrawSoloScreen() {
    ForgetDrawnField();
    CgaPlayPicture();
    CgaFillBox(100, 10, 219, 179, 0);
    CgaShadeFrame(92, 2, 227, 185);
    CgaFillBox(250, 10, 300, 110, 0);
    CgaRidgeFrame(245, 5, 305, 115);
    CgaDrawGlyph(255, 15, 35);
    CgaDrawGlyph(270, 15, 36);
    shootingframe::ShowScore();
    CgaDrawGlyph(255, 60, 25);
    CgaDrawGlyph(270, 60, 26);
    shootingframe::ShowLevel();
}

void CgaDrawDuelScreen() {
    CgaPlayPicture();
    CgaFillBox(9, 10, 128, 179, 0);
    CgaShadeFrame(1, 2, 136, 185);
    CgaFillBox(191, 10, 310, 179, 0);
    CgaShadeFrame(183, 2, 318, 185);
    for (int16_t y : {int16_t{23}, int16_t{53}}) {
        CgaDrawGlyph(141, y, 35);
        CgaDrawGlyph(156, y, 36);
    }
    ShowDuelScores();
}

void CgaFlashWipedField() {
    for (int i = 0; i < 5; ++i) {
        ForEachCell([](int c, int r) {
            const ShootingGlobals& g = Game();
            PutSprite(g, CellX(c), CellY(r), g.sprites[kWipeRecord].data(), kSpriteBytes);
        });
        vpc::Delay(500);
        ForEachCell([](int c, int r) { CgaEraseCell(CellX(c), CellY(r), 0); });
        vpc::Delay(500);
    }
}

}  // namespace shooting
