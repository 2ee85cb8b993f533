// The blast game's setup screen on CGA (menu item 3): frames and glyphs of the CGA kit, the
// five values, a marker frame round the chosen item and a help box on the right. Every box is
// cleared through the game's box fill.
#include <cstdint>

#include "games/blast/blast_display.h"
#include "games/blast/blast_game.h"
#include "games/blast/blast_setup.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "platform/rtl.h"
#include "runtime/cga_kit.h"

namespace blast {

namespace {

constexpr int16_t kValueX = 130, kValueX2 = 160;
constexpr int16_t kOnGlyph = 13, kOffGlyph = 14;
constexpr uint16_t kValueColour = 15;
constexpr int16_t kSpeedTextY = 145;  // the speed stands 5 pixels lower in its box

// The items' captions: consecutive glyphs 16 pixels apart from x 30.
struct CgaCaption {
    int16_t firstGlyph;
    int count;
};
constexpr CgaCaption kCaptions[kSetupItems] = {{25, 4}, {29, 4}, {33, 2}, {35, 2}, {101, 2}};

int16_t ItemY(int item) { return static_cast<int16_t>(20 * item + 40); }

void ShowValue(int item) {
    const int16_t y = ItemY(item);
    if (item == 1 || item == 5) {
        vpc::SetColor(kValueColour);
        const int16_t value = item == 1 ? shootingframe::Frame().GameLevel : Game().options.speed;
        vpc::OutTextXY(kValueX, item == 1 ? y : kSpeedTextY, vpc::IntToStr(value));
    } else {
        CgaDrawGlyph(kValueX, y, SetupSwitchOn(item) ? kOnGlyph : kOffGlyph);
    }
}

void RedrawValue(int item) {
    const int16_t y = ItemY(item);
    BlastCgaFillBox(kValueX, y, kValueX2, static_cast<int16_t>(y + 15), 0);
    ShowValue(item);
}

// The marker frame taken off the item chosen before the last move and drawn round the chosen one.
void MarkItem(int item, int previous) {
    CgaEraseFrame(20, static_cast<int16_t>(20 * previous + 34), 100, static_cast<int16_t>(20 * previous + 59));
    CgaRidgeFrame(20, static_cast<int16_t>(20 * item + 34), 100, static_cast<int16_t>(20 * item + 59));
}

void DrawScreen() {
    vpc::ClearViewPort();
    CgaShadeFrame(0, 0, 319, 199);
    BlastCgaFillBox(7, 7, 312, 192, 0);
    CgaShadeFrame(120, 10, 200, 43);
    CgaRidgeFrame(20, 54, 100, 79);
    CgaRidgeFrame(170, 53, 300, 163);
    CgaDrawGlyph(140, 20, 5);
    CgaDrawGlyph(164, 20, 6);
    // The help: a heading and three lines of five glyphs, one line a key.
    CgaDrawGlyph(220, 65, 56);
    CgaDrawGlyph(240, 65, 57);
    for (int line = 0; line < 3; ++line)
        for (int i = 0; i < 5; ++i)
            CgaDrawGlyph(static_cast<int16_t>(190 + 17 * i), static_cast<int16_t>(90 + 20 * line), static_cast<int16_t>(58 + 5 * line + i));
    for (int item = 1; item <= kSetupItems; ++item) {
        const CgaCaption& c = kCaptions[item - 1];
        for (int i = 0; i < c.count; ++i)
            CgaDrawGlyph(static_cast<int16_t>(30 + 16 * i), ItemY(item), static_cast<int16_t>(c.firstGlyph + i));
    }
    for (int item = 1; item <= kSetupItems; ++item) ShowValue(item);
}

}  // namespace

void BlastCgaSetupScreen() {
    DrawScreen();
    RunSetupKeys({false, true, RedrawValue, MarkItem});
}

}  // namespace blast
