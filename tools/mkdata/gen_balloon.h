// The balloon game's data: where its colours lie in its two palettes, shared by the generators
// of its pictures, cells, tiles and palettes.
//
// PALETTE.KID, the play palette (play screen, level editor, top-ten entry after a game):
//   0 black, 1-15 the standard sixteen (12 score and level text, 13 editor level, 15 clock)
//   16-23 yellow to orange (editor messages, level box), 24-31 green (next-block caption,
//   place digits), 32-47 gold (clock ridge 32/36/40, ramp 2, score caption 40-47),
//   48-55 highlight yellow to orange (well frame 48-54), 56-63 and 64-71 the game-over lines
//   (64, dark, is also the editor's legend panel), 72-79 legend keys, 88-102 pink ramp,
//   96-122 a cyclic wave the timer handler turns every tick, 123-132 level blocks,
//   133-159 a cyclic rainbow it turns too (the side panel's rings 139-149 lie in it),
//   160-174 background tiles, 175 glyph shadow, 176-191 and 224-231 piece cells,
//   192 name box, 200-216 the purple ramp of the dialog boxes (202 their face),
//   217-223 tough and fixed blocks, 232-235 the balloon, 240-254 the fireworks, 255 white.
// PALETTE1.KID, the menu palette (title menu, settings, top-ten view, quit question): the
// same standard colours, highlight 48-55, heads 64-71, pink ramp 88-102, quit question
// 136-143, shadow 175, captions 192-199, dialog ramp 200-216 and the top-ten view's cycled
// range 224-239; the title picture's own colours fill the rest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/palette.h"

namespace mkdata::balloon_data {

constexpr int kWaveFirst = 96, kWaveLast = 122;        // turned by the play timer
constexpr int kRainbowFirst = 133, kRainbowLast = 159; // turned by the play timer
constexpr int kLevelBlockFace = 123;   // 123-127: faces of values 9-13
constexpr int kLevelBlockEdge = 128;   // 128-132: their edges
constexpr int kTileFirst = 160, kTileCount = 15;
constexpr int kPieceFace = 176;        // 176-183: faces of piece colours 1-8
constexpr int kPieceLight = 184;       // 184-191
constexpr int kPieceDark = 224;        // 224-231
constexpr uint8_t kToughFace = 217, kToughEdge = 218;
constexpr uint8_t kTougherFace = 219, kTougherEdge = 220;
constexpr uint8_t kFixedFace = 221, kFixedLight = 222, kFixedDark = 223;
constexpr uint8_t kBalloonRed = 232, kBalloonLight = 233, kBalloonDark = 234, kBalloonString = 235;
constexpr uint8_t kGlyphShadow = 175;

// Menu palette: the title picture's colours.
constexpr int kMenuSkyFirst = 16, kMenuSkyCount = 32;  // 16-47
constexpr int kMenuHillFirst = 72, kMenuHillCount = 16; // 72-87
constexpr int kMenuTitleFirst = 104, kMenuTitleCount = 16;  // 104-119 the big title's face
constexpr uint8_t kMenuTitleOutline = 120, kMenuTitleShadow = 121;
constexpr int kMenuBlockFirst = 144;   // 144-171: 7 block colours x 4 shades
constexpr int kMenuBalloonFirst = 176; // 176-191: 4 balloons x (face, light, dark, string)
constexpr uint8_t kMenuCloud = 122, kMenuCloudShade = 123;
constexpr int kMenuCycleFirst = 224, kMenuCycleCount = 16;

Palette PlayPalette();
Palette MenuPalette();

// The colours every menu screen of the balloon, numbers and diamond games draws its frames,
// captions and dialogs in: the standard sixteen, highlight 48-55, pink ramp 88-102, shadow
// 175, dialog ramp 200-216 (202 the face) and white 255.
void SetInterfaceColours(Palette& p);

// The dark plaque behind a title menu's captions: eight rings of the dialog ramp (216 down to
// 202) round its face, colour 202, drawn over the title picture in c.
void DrawCaptionPlaque(Canvas& c, int x, int y, int w, int h);

// Levels: 216 cells each, row 1 first; values 0, 9-16 and 255 (the balloon).
constexpr size_t kLevelBytes = 216;
// Throws a DataError naming `where` unless the level is one the game can play and win.
void CheckBalloonLevel(const std::string& where, const Bytes& level);
// The levels of the text source, checked, in order.
std::vector<Bytes> ParseBalloonLevels(const std::string& sourceName, const std::string& text);

}  // namespace mkdata::balloon_data
