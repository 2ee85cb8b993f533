// T5B.DAT, the shooting game's VGA sprites: sixteen 8x8 records of 68 bytes (the blocks of
// colours 1-15, then the shot) and the 8x16 cannon of 132 bytes. They are drawn opaquely, so
// the shot stands on black, the field's colour. A block is its colour with a lighter top-left
// and a darker bottom-right edge made of the standard colours: every block differs clearly
// from its neighbours in a pattern, whose colours differ. The cannon's lower half covers the
// bottom rings of either duel field's frame, so it is a base of its own, not a frame look-alike.
#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

constexpr int kCell = 8;
constexpr uint8_t kBlack = 0, kDarkGrey = 8, kLightGrey = 7, kWhite = 15, kYellow = 14;

Canvas BlockSprite(uint8_t colour) {
    Canvas c = MakeCanvas(kCell, kCell, colour);
    // the edges: white over the light colours would vanish, so those take a grey light edge
    const uint8_t light = colour == kWhite || colour == kYellow ? kLightGrey : kWhite;
    const uint8_t dark = colour == kDarkGrey ? kBlack : kDarkGrey;
    for (int i = 0; i < kCell; ++i) {
        PutPixel(c, i, 0, light);
        PutPixel(c, 0, i, light);
        PutPixel(c, i, kCell - 1, dark);
        PutPixel(c, kCell - 1, i, dark);
    }
    return c;
}

Canvas ShotSprite() {
    Canvas c = MakeCanvas(kCell, kCell, kBlack);
    FillRect(c, 3, 1, 2, 6, kYellow);
    PutPixel(c, 3, 0, kWhite);
    PutPixel(c, 4, 0, kWhite);
    return c;
}

Canvas CannonSprite() {
    Canvas c = MakeCanvas(kCell, 2 * kCell, kBlack);
    FillRect(c, 3, 0, 2, 8, kLightGrey);   // barrel over the cannon row
    PutPixel(c, 3, 0, kWhite);
    FillRect(c, 1, 6, 6, 2, kLightGrey);
    FillRect(c, 0, 8, 8, 8, kDarkGrey);    // base over the frame's bottom rings
    FillRect(c, 1, 9, 6, 5, kLightGrey);
    FillRect(c, 3, 10, 2, 3, kWhite);
    return c;
}

}  // namespace

Bytes ShootingSpriteBytes() {
    Bytes out;
    for (uint8_t colour = 1; colour <= 15; ++colour) {
        const Bytes block = ImageBlockVga(BlockSprite(colour));
        out.insert(out.end(), block.begin(), block.end());
    }
    const Bytes shot = ImageBlockVga(ShotSprite());
    out.insert(out.end(), shot.begin(), shot.end());
    const Bytes cannon = ImageBlockVga(CannonSprite());
    out.insert(out.end(), cannon.begin(), cannon.end());
    return out;
}

}  // namespace mkdata
