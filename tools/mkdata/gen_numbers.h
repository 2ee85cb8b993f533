// The numbers game's data: where its colours lie in its two palettes, shared by the generators
// of its tiles, title picture and palettes, and its levels with their solutions.
//
// PALETTE.NUM, the play palette (play screen and level editor):
//   0-15 the standard sixteen (12 score and level text, 13 editor level, 15 clock),
//   16-23 the side panel's rings (16, 18, 20; 20 also the top strip), 24-31 spare blues,
//   32-47 the board's rings (32-40) and the game-over line 1 (32-39), 48-55 the level caption,
//   game-over line 2 and the clock's ridge, 64 the editor legend, 72-79 editor keys,
//   88-103 pink ramp (score caption 96-103), 104-111 the level tiles' stone, 150 typed text,
//   160-174 the background tiles (as in PALETTE.KID), 175 glyph shadow, 192-207 the preview
//   and editor captions (192 the name box), 208-223 a smooth loop the timer turns, in which
//   the level tiles' signs shimmer, 224-239 the falling tiles, 240-254 the fireworks.
// PALETTE1.NUM, the menu palette (title menu, settings, quit question, top-ten view and entry):
//   0-15 the standard sixteen, 16-23, 56-79 the title picture, 24-31 and 40-47 the top-ten glyphs,
//   32-46 and 48-55 the view's frames (48-55 also the highlight); 80-239 a loop the top-ten
//   view turns under T2.Hi's bands, except the menu's own entries within it: pink ramp 88-102,
//   quit question 136-143, typed text 150, shadow 175, captions 192-199, dialogs 200-216;
//   240-254 the fireworks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/palette.h"

namespace mkdata::numbers_data {

constexpr int kShimmerFirst = 208, kShimmerCount = 16;
constexpr uint8_t kStoneFace = 104, kStoneLight = 105, kStoneDark = 106, kStoneDeep = 107;
// Falling tiles: face, light edge, dark edge and sign for digits, operators, relations and
// brackets, from 224 on, four entries each.
constexpr uint8_t kFallingFirst = 224;
constexpr int kTileRampFirst = 160, kTileRampCount = 15;
constexpr uint8_t kGlyphShadow = 175;
// Menu palette: the title picture's colours.
constexpr int kTitleSkyFirst = 56, kTitleSkyCount = 8;  // 56-63

// A falling tile's 11x11 picture; its kind's four colours (face, light, dark, sign) lie at
// kindColours + 4 * kind (digits, operators, relations, brackets).
Canvas FallingTilePicture(char symbol, uint8_t kindColours);
// The bomb (code 21) and a level tile's picture (codes 22-41), in the play palette.
Canvas BombPicture();
Canvas LevelTilePicture(char symbol);
// The signs of codes 1-20 and of 22-41, in code order.
constexpr std::string_view kSignOrder = "0123456789+-*/<>=()#";

Palette PlayPalette();
Palette MenuPalette();

constexpr size_t kLevelBytes = 225;
constexpr int kLevelCount = 99;

// A level and its solution: falling tiles (by symbol) dropped into columns, in turn.
struct NumbersLevel {
    Bytes record;
    std::vector<std::pair<char, int>> drops;
};
// The levels of the text source, checked, in order.
std::vector<NumbersLevel> ParseNumbersLevels(const std::string& sourceName, const std::string& text);

}  // namespace mkdata::numbers_data
