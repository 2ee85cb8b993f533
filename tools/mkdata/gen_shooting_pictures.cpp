// The pictures of the shooting game, under pilado4.plt (so written through InMenuPalette):
//   T5.PIC: the game's menu, a night sky with rows of coloured blocks coming down on the left
//     and a dark plaque at x 232-288, y 88-176 under the five captions (drawn in 192-199 and,
//     the chosen one, in 48-55).
//   HISCORE.PIC: the top-ten view (the blast game's too): the sky with a dark plaque under
//     the title glyphs (134-185, 24-40) and the table's dark panel under the column heads
//     (y 50-65) and the ten rows of white text (y 71-178).
//   Pilado4.dat (no header): the play screens' background (the blast game's play and editor
//     screens too): the sky, plain; the programs fill and frame their boxes on it, and the
//     duel's scores sit on a dark plaque at x 141-180, y 23-77.
#include <utility>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/gen_shooting.h"
#include "tools/mkdata/image_writers.h"

namespace mkdata {

namespace {

constexpr BevelShades kPlaque{kPlaqueLight, kPlaqueDeep, kPlaqueDark, kPlaqueDark};

Canvas Sky() {
    Canvas c = MakeCanvas();
    FillVerticalGradient(c, 0, 0, kScreenWidth, kScreenHeight, kSkyFirst, kSkyCount, true);
    // a few stars, the same every build
    uint32_t seed = 0x5EED5u;
    for (int i = 0; i < 60; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % kScreenWidth);
        const int y = static_cast<int>((seed >> 20) % 120);
        PutPixel(c, x, y, i % 3 == 0 ? kMenuWhite : uint8_t{7});
    }
    return c;
}

void Block(Canvas& c, int x, int y, int size, uint8_t colour) {
    FillRect(c, x, y, size, size, colour);
    DrawLine(c, x, y, x + size - 1, y, 15);
    DrawLine(c, x, y, x, y + size - 1, 15);
    DrawLine(c, x, y + size - 1, x + size - 1, y + size - 1, 8);
    DrawLine(c, x + size - 1, y, x + size - 1, y + size - 1, 8);
}

// Segments of blocks hanging from a full top row, the way the game's patterns come down.
void Patterns(Canvas& c) {
    constexpr int kSize = 12, kLeft = 24, kTop = 20;
    constexpr uint8_t kColours[] = {12, 10, 9, 14, 13};
    constexpr int kWidths[] = {3, 4, 2, 3, 3};
    constexpr int kLengths[] = {5, 3, 4, 2, 5, 1, 3, 2, 4, 6, 3, 5, 2, 4, 3};
    int column = 0;
    for (int s = 0; s < 5; ++s)
        for (int w = 0; w < kWidths[s]; ++w, ++column)
            for (int r = 0; r < kLengths[column]; ++r) Block(c, kLeft + kSize * column, kTop + kSize * r, kSize, kColours[s]);
    // the cannon below them, and a shot on its way up
    FillRect(c, kLeft + kSize * 7 + 4, 150, 4, 18, 7);
    FillRect(c, kLeft + kSize * 7 - 2, 166, 16, 10, 8);
    FillRect(c, kLeft + kSize * 7 + 5, 120, 2, 8, 14);
}

}  // namespace

Bytes ShootingMenuPictureBytes() {
    Canvas c = Sky();
    Patterns(c);
    DrawBevelBlock(c, 222, 80, 76, 104, kPlaque);
    return ScreenPictureBytes(InMenuPalette(std::move(c)));
}

Bytes ShootingHiScorePictureBytes() {
    Canvas c = Sky();
    DrawBevelBlock(c, 126, 18, 68, 28, kPlaque);
    DrawBevelBlock(c, 12, 47, 296, 140, {kTableCellEdge, kTableBack, kTableCell, kTableCell});
    return ScreenPictureBytes(InMenuPalette(std::move(c)));
}

Bytes ShootingPlayBackgroundBytes() {
    Canvas c = Sky();
    DrawBevelBlock(c, 139, 20, 44, 60, kPlaque);
    return InMenuPalette(std::move(c)).pixels;
}

}  // namespace mkdata
