// T2.DAT, the numbers game's title picture: 768 bytes of palette (the menu palette; the game
// reads them but shows the picture under PALETTE1.NUM) and 64000 pixels of a 320x200 screen.
// Drawn only in colours outside 80-239, which the top-ten view turns: a night-blue sky, the
// name "數字方塊" (number blocks) in gold, a sum laid out in the game's falling tiles, and a
// calm panel on the right under the menu's captions (x 225-295, y 85-180).
#include <string>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_numbers.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace mkdata {

namespace {

using namespace numbers_data;

constexpr uint8_t kTitleTiles = 64;           // the menu palette's tile colours 64-79
constexpr uint8_t kGoldFirst = 32, kGoldCount = 16;
constexpr uint8_t kPanelFace = 17, kPanelEdge = 20, kPanelRim = 23;

// A tile picture drawn `scale` times its size.
void DrawTile(Canvas& c, int x, int y, char symbol, int scale) {
    const Canvas tile = FallingTilePicture(symbol, kTitleTiles);
    for (int ty = 0; ty < tile.height; ++ty) {
        for (int tx = 0; tx < tile.width; ++tx) {
            const uint8_t v = tile.pixels[static_cast<size_t>(ty * tile.width + tx)];
            FillRect(c, x + tx * scale, y + ty * scale, scale, scale, v);
        }
    }
}

void DrawTileRow(Canvas& c, int x, int y, const std::string& symbols, int scale) {
    for (size_t i = 0; i < symbols.size(); ++i) DrawTile(c, x + static_cast<int>(i) * (11 * scale + 2), y, symbols[i], scale);
}

}  // namespace

void GenerateNumbersTitle(const Sources& sources, Output& out) {
    Canvas c = MakeCanvas();
    FillVerticalGradient(c, 0, 0, kScreenWidth, kScreenHeight, kTitleSkyFirst, kTitleSkyCount, true);
    const Mask name = BoldMask(TextMask(sources.unifont, DecodeUtf8("T2.DAT", "數字方塊"), 3, 4));
    const int nameX = (kScreenWidth - name.width) / 2;
    DrawMaskGradient(c, nameX, 14, name, kGoldFirst, kGoldCount);
    DrawMaskBevel(c, nameX, 14, name, kGoldFirst + 15, kGoldFirst);
    DrawTileRow(c, 16, 92, "1+2=3", 2);
    DrawTileRow(c, 40, 128, "7>5", 2);
    DrawTileRow(c, 28, 164, "9#4", 2);
    FillRect(c, 215, 80, 91, 106, kPanelFace);
    DrawRect(c, 215, 80, 91, 106, kPanelRim);
    DrawRect(c, 216, 81, 89, 104, kPanelEdge);
    Bytes file = PaletteBytes(MenuPalette());
    file.insert(file.end(), c.pixels.begin(), c.pixels.end());
    AddFile(out, "T2.DAT", file);
}

}  // namespace mkdata
