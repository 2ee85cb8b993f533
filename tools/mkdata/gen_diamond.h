// The diamond game's data: where its colours lie in its three palettes, shared by the
// generators of its cells, tiles, pictures and palettes.
//
// PALETTE.BAL, the play palette:
//   0 black (empty cells, the panel's inside), 1-15 the standard sixteen but 9-13, which are
//   the side panel's rings from the inside out (12 also the numbers on black); 2 the clock
//   box, 15 its text. 56-63 and 64-71 the replay's game-over lines, 72-87 the wall and the
//   two special pieces, 90-98 the replay's rings (even entries), 100-127 the seven gems,
//   four shades each, 156-170 the background tiles, 175 the glyph shadow, 192-207 and
//   208-239 two hue circles the timer turns every tick (the captions lie in them), and
//   255 - i for every cell colour i its inverse (128-155, 171-183), which the flash of a
//   removal shows.
// Palette1.BAL, the top-ten view's palette: the interface colours (frame 48-55, title box
//   88-102, shadow 175, the panel 200-216), heads 64-71, row text 55, and 224-239 the hue
//   circle that the view turns.
// The title palette at the head of T3.DAT (title menu, setup screen, quit question, top-ten
//   entry): the interface colours, 136-143 the quit question and switches, 192-199 the
//   captions, 24 the place digits, 150 the typed name, 240-254 the fireworks; the picture's
//   own colours fill 104-135 (night sky), 56-83 (gems) and 217-234 (title lettering).
#pragma once

#include "tools/mkdata/palette.h"

namespace mkdata::diamond_data {

constexpr int kGems = 7;
constexpr int kGemFirst = 100;       // gem k (1-7): light, face, dark, deep at 100 + 4(k-1)
constexpr int kWallFirst = 72;       // light, face, dark, deep
constexpr int kSpecial8First = 76;
constexpr int kSpecial9First = 81;
constexpr int kTileColourFirst = 156;  // background tile k (1-5): three shades at 156 + 3(k-1)
constexpr int kCaptionCycleFirst = 192, kCaptionCycleLast = 207;
constexpr int kWideCycleFirst = 208, kWideCycleLast = 239;

constexpr int kTitleSkyFirst = 104, kTitleSkyCount = 32;
constexpr int kTitleGemFirst = 56;   // gem k (1-7), four shades
constexpr int kTitleGoldFirst = 217;  // 16 entries
constexpr int kTitleOutline = 233, kTitleShadow = 234;

constexpr int kMenuCycleFirst = 224, kMenuCycleCount = 16;

// Gem k's colour (1-7): 1-3 the most distinct, for games of three colours.
Rgb GemFace(int k);

Palette PlayPalette();
Palette MenuPalette();
Palette TitlePalette();

}  // namespace mkdata::diamond_data
