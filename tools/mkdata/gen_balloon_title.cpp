// T1.DAT, the balloon game's title picture: the menu palette (768 bytes, which the game
// skips), then 320x200 pixels: a day sky with clouds and balloons floating up out of a well of
// blocks, the title "氣球" in large letters, and a dark plaque on the right behind the menu's
// captions (x 232-288, y 88-175), which the program draws over it.
#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_balloon.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/text_source.h"

namespace mkdata {

namespace {

using namespace balloon_data;

void Cloud(Canvas& c, int x, int y, int size) {
    FillCircle(c, x + size / 2, y + 1, size / 2, kMenuCloudShade);
    FillCircle(c, x, y, size / 2, kMenuCloud);
    FillCircle(c, x + size / 2, y - size / 3, size / 2, kMenuCloud);
    FillCircle(c, x + size, y, size / 2 - 1, kMenuCloud);
}

void FloatingBalloon(Canvas& c, int x, int y, int r, int k) {
    const uint8_t face = static_cast<uint8_t>(kMenuBalloonFirst + 4 * k), light = static_cast<uint8_t>(face + 1),
                  dark = static_cast<uint8_t>(face + 2), string = static_cast<uint8_t>(face + 3);
    DrawLine(c, x, y + r + 1, x - 2, y + r + 6, string);
    DrawLine(c, x - 2, y + r + 6, x + 1, y + r + 12, string);
    FillCircle(c, x, y, r, face);
    DrawCircle(c, x, y, r, dark);
    FillCircle(c, x - r / 3, y - r / 3, r / 3, light);
    PutPixel(c, x, y + r + 1, dark);
}

// A block of colour k (0-6) of the block set, bevelled.
void Block(Canvas& c, int x, int y, int k) {
    const uint8_t first = static_cast<uint8_t>(kMenuBlockFirst + 4 * k);
    DrawBevelBlock(c, x, y, 10, 10, {first, static_cast<uint8_t>(first + 1), static_cast<uint8_t>(first + 2),
                                     static_cast<uint8_t>(first + 3)});
}

void Well(Canvas& c) {
    // an open well of blocks at the bottom left, its rows gapped where the balloons rose
    constexpr int kLeft = 20, kBottom = 190;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 12; ++col) {
            if ((col == 4 || col == 5) && row >= 2) continue;  // the shaft the balloons left by
            if ((row * 5 + col * 3) % 11 == 0) continue;
            Block(c, kLeft + 10 * col, kBottom - 10 * (row + 1), (row * 3 + col) % 7);
        }
    }
    FillRect(c, kLeft - 4, kBottom - 52, 4, 52, kMenuTitleShadow);
    FillRect(c, kLeft + 120, kBottom - 52, 4, 52, kMenuTitleShadow);
    FillRect(c, kLeft - 4, kBottom, 128, 4, kMenuTitleShadow);
}

}  // namespace

void balloon_data::DrawCaptionPlaque(Canvas& c, int x, int y, int w, int h) {
    for (int i = 0; i < 8; ++i) DrawRect(c, x + i, y + i, w - 2 * i, h - 2 * i, static_cast<uint8_t>(216 - 2 * i));
    FillRect(c, x + 8, y + 8, w - 16, h - 16, 202);
}

void GenerateBalloonTitle(const Sources& sources, Output& out) {
    Canvas c = MakeCanvas();
    FillVerticalGradient(c, 0, 0, kScreenWidth, 150, kMenuSkyFirst, kMenuSkyCount, true);
    FillVerticalGradient(c, 0, 150, kScreenWidth, 50, kMenuHillFirst, kMenuHillCount, true);
    for (int x = 0; x < kScreenWidth; ++x) {
        const int top = 140 + ((x * 7) % 23) / 3 - (x > 150 && x < 230 ? (x - 150) * (230 - x) / 200 : 0);
        for (int y = top; y < 150; ++y) PutPixel(c, x, y, static_cast<uint8_t>(kMenuHillFirst + (y - top) / 2));
    }
    Cloud(c, 150, 30, 18);
    Cloud(c, 40, 110, 14);
    Cloud(c, 190, 130, 12);
    Well(c);
    FloatingBalloon(c, 70, 118, 9, 0);
    FloatingBalloon(c, 100, 92, 11, 1);
    FloatingBalloon(c, 165, 70, 8, 2);
    FloatingBalloon(c, 195, 104, 10, 3);

    const std::u32string title = DecodeUtf8("T1.DAT title", "氣球");
    const Mask text = BoldMask(TextMask(sources.unifont, title, 3, 4));
    const Mask outline = DilateMask(text, 2);
    const int tx = 24, ty = 14;
    DrawMask(c, tx - 2 + 3, ty - 2 + 3, outline, kMenuTitleShadow);
    DrawMask(c, tx - 2, ty - 2, outline, kMenuTitleOutline);
    DrawMaskGradient(c, tx, ty, text, kMenuTitleFirst, kMenuTitleCount);

    DrawCaptionPlaque(c, 222, 80, 78, 102);

    Bytes file = PaletteBytes(MenuPalette());
    file.insert(file.end(), c.pixels.begin(), c.pixels.end());
    AddFile(out, "T1.DAT", file);
}

}  // namespace mkdata
