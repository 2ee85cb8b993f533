#include "games/diamond/diamond_display.h"

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/panels.h"
#include "games/diamond/diamond_cga.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"
#include "runtime/glyph.h"

namespace diamond {

namespace {

constexpr int kScreenWidth = 320;

void VgaTileAt(uint8_t tile, int16_t x, int16_t y) { CopyTileAt(tile, static_cast<uint16_t>(kScreenWidth * y + x)); }
void VgaBlackCell(int column, int row) { FillCell(0, column, row); }

// The VGA replay's caption stays half a second: a delay, since a wait on the hundredths of the
// time of day that starts at 49 or 50 would never see a difference above 50.
void HalfASecond() { vpc::Delay(500); }
void TenHundredths() { gameframe::WaitHundredths(10); }

// The CGA kit's glyphs have one look: no colour, no shadow.
void CgaGlyph(int16_t x, int16_t y, int16_t glyph, uint16_t) { CgaDrawGlyph(x, y, glyph); }

}  // namespace

const DiamondDisplay kVgaDiamondDisplay = {
    CopyTileToCell, VgaTileAt, VgaBlackCell, InvertCell, DrawGlyphShadow, DrawGlyph,
    gameframe::DrawPanelNumber, DiamondTimerTick, HalfASecond, 5, 3, 2, 50,
};

// Four fill patterns for backgrounds, one panel style, a quicker replay.
const DiamondDisplay kCgaDiamondDisplay = {
    DiamondCgaDrawCell, DiamondCgaTileAt, DiamondCgaBlackCell, DiamondCgaInvertCell, CgaGlyph, CgaGlyph,
    gameframe::CgaDrawPanelNumber, DiamondCgaTimerTick, TenHundredths, 4, 2, 2, 25,
};

const DiamondDisplay& DiamondScreen() {
    const DiamondDisplay* d = Game().display;
    return d ? *d : kVgaDiamondDisplay;
}

}  // namespace diamond
