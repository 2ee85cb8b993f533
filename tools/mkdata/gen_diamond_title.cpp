// T3.DAT, the diamond game's title picture: the title palette (768 bytes), then 320x200
// pixels: a night sky over columns of gems, the title "寶石" in large letters, and a dark
// plaque on the right behind the menu's four captions (x 232-288, y 106-175), which the
// program draws over it.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_balloon.h"
#include "tools/mkdata/gen_diamond.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

using namespace diamond_data;

// A gem of colour k (1-7) of the title palette, 14 pixels wide.
void Gem(Canvas& c, int x, int y, int k) {
    const int first = kTitleGemFirst + 4 * (k - 1);
    for (int yy = 0; yy < 14; ++yy)
        for (int xx = 0; xx < 14; ++xx) {
            const int dx = 2 * xx - 13, dy = 2 * yy - 13;
            const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
            if (ax + ay > 13) continue;
            int shade = 1;
            if (ax + ay > 7) shade = dx + dy < 0 ? 0 : 2;
            PutPixel(c, x + xx, y + yy, static_cast<uint8_t>(first + shade));
        }
}

}  // namespace

void GenerateDiamondTitle(const Sources& sources, Output& out) {
    Canvas c = MakeCanvas();
    FillVerticalGradient(c, 0, 0, kScreenWidth, kScreenHeight, kTitleSkyFirst, kTitleSkyCount, true);
    for (int i = 0; i < 60; ++i) PutPixel(c, (i * 97 + 13) % kScreenWidth, (i * 53 + 7) % 90, 15);
    // columns of gems in a well at the bottom left
    for (int col = 0; col < 10; ++col) {
        const int height = 2 + (col * 7 + 3) % 5;
        for (int row = 0; row < height; ++row) Gem(c, 20 + 16 * col, 182 - 16 * row, 1 + (col * 3 + row * 5) % kGems);
    }
    FillRect(c, 16, 110, 4, 88, 8);
    FillRect(c, 180, 110, 4, 88, 8);
    FillRect(c, 16, 196, 168, 4, 8);

    const Mask text = BoldMask(TextMask(sources.unifont, DecodeUtf8("T3.DAT title", "寶石"), 3, 4));
    const Mask outline = DilateMask(text, 2);
    const int tx = 30, ty = 14;
    DrawMask(c, tx - 2 + 3, ty - 2 + 3, outline, kTitleShadow);
    DrawMask(c, tx - 2, ty - 2, outline, kTitleOutline);
    DrawMaskGradient(c, tx, ty, text, kTitleGoldFirst, 16);
    balloon_data::DrawCaptionPlaque(c, 222, 96, 78, 90);

    Bytes file = PaletteBytes(TitlePalette());
    file.insert(file.end(), c.pixels.begin(), c.pixels.end());
    AddFile(out, "T3.DAT", file);
}

}  // namespace mkdata
