// The diamond game's options screen on CGA (title-menu item 2), drawn by code: the title and a
// box of key help on the right, the seven rows on the left with their values, the current row
// in a ridge frame. The keys and what they change are the VGA screen's.
#include "games/diamond/diamond_cga.h"
#include "games/diamond/diamond_game.h"
#include "platform/bgi.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"

namespace diamond {

namespace {

constexpr int16_t kCaptionX = 30, kValueX = 130, kHelpX = 190, kHelpPitch = 17;
constexpr int16_t kOnGlyph = 13, kOffGlyph = 14;

int16_t RowY(int row) { return static_cast<int16_t>(30 + 20 * row); }

void DrawValue(int row) {
    const int16_t y = RowY(row);
    if (IsSwitchRow(row)) {
        CgaDrawGlyph(kValueX, y, OptionValue(row) != 0 ? kOnGlyph : kOffGlyph);
        return;
    }
    vpc::SetColor(1);
    vpc::OutTextXY(kValueX, y, vpc::IntToStr(OptionValue(row)));
}

void RedrawValue(int row) {
    const int16_t y = RowY(row);
    CgaFillBox(kValueX, y, static_cast<int16_t>(kValueX + 30), static_cast<int16_t>(y + 15), 0);
    DrawValue(row);
}

void RowFrame(int row, bool draw) {
    const int16_t y1 = static_cast<int16_t>(20 * row + 24), y2 = static_cast<int16_t>(20 * row + 49);
    (draw ? CgaRidgeFrame : CgaEraseFrame)(20, y1, 100, y2);
}

void MoveRowFrame(int row, int previous, bool) {
    RowFrame(previous, false);
    RowFrame(row, true);
}

void DrawKeyHelp() {
    CgaRidgeFrame(170, 53, 300, 163);
    CgaDrawGlyph(220, 65, 50);
    CgaDrawGlyph(240, 65, 51);
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < 5; ++i) {
            CgaDrawGlyph(static_cast<int16_t>(kHelpX + kHelpPitch * i), static_cast<int16_t>(90 + 20 * line),
                         static_cast<int16_t>(52 + 5 * line + i));
        }
    }
}

void DrawRowCaption(int row) {
    const OptionCaption& c = kOptionCaptions[row - 1];
    // two glyphs at x 30 and 50, four at x 30 + 15i
    for (int i = 0; i < c.count; ++i) {
        const int16_t x = static_cast<int16_t>(c.count == 2 ? kCaptionX + 20 * i : kCaptionX + 15 * i);
        CgaDrawGlyph(x, RowY(row), c.glyphs[i]);
    }
}

}  // namespace

void DiamondCgaSetupScreen() {
    vpc::ClearViewPort();
    CgaShadeFrame(0, 0, 319, 199);
    CgaShadeFrame(120, 10, 200, 43);
    CgaDrawGlyph(140, 20, 5);
    CgaDrawGlyph(164, 20, 6);
    DrawKeyHelp();
    for (int row = 1; row <= kOptionRows; ++row) {
        DrawRowCaption(row);
        DrawValue(row);
    }
    RowFrame(1, true);
    OptionKeys(RedrawValue, MoveRowFrame);
}

}  // namespace diamond
