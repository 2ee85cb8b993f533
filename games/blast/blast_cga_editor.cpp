// The level editor on CGA: the same layout over T4C2.PIC, the well and the boxes emptied
// through the game's box fill and framed with the CGA kit, glyphs without colour, cells as on
// the CGA play screen.
#include "games/blast/blast_display.h"
#include "games/blast/blast_editor.h"
#include "runtime/cga_kit.h"

namespace blast {

namespace {

void CgaDrawBackground() {
    BlastCgaDrawWellScreen();
    BlastCgaFillBox(5, 10, 105, 80, 0);
    CgaRidgeFrame(5, 10, 105, 80);
}

void NothingToShow() {}

// A CGA glyph is ink on black whatever colour the caption has on VGA.
void CgaCaptionGlyph(int16_t x, int16_t y, int16_t n, uint16_t) { CgaDrawGlyph(x, y, n); }

void CgaDrawLegendBox() {
    BlastCgaFillBox(215, 8, 312, 160, 0);
    CgaRidgeFrame(210, 3, 317, 165);
}

}  // namespace

const EditorDrawing kCgaEditorDrawing = {BlastCgaDrawCell, CgaDrawBackground, NothingToShow, CgaCaptionGlyph, CgaDrawLegendBox, BlastCgaFillBox};

void BlastCgaEditorItem() { RunEditorItem(kCgaEditorDrawing); }

}  // namespace blast
