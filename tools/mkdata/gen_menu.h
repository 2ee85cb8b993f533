// The menu program's data: its glyph font and Big5 index (MENU.BIN, MENU.INX, Main.bin), its
// palette pilado4.plt, the compressed menu screen Menuv.cmp and the result-table picture
// record.pic. The pieces live in gen_menu_*.cpp; GenerateMenu (gen_menu.cpp) puts them together.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/generators.h"
#include "tools/mkdata/palette.h"

namespace mkdata {

// --- the palette pilado4.plt (gen_menu_palette.cpp) -----------------------------------------
// Entries the menu program itself draws with.
constexpr uint8_t kMenuWhite = 15;           // the result table's numbers
constexpr int kFrameFirst = 32;              // 32..47 frame ramp: 32, 35, 39 make the double frame
constexpr int kSelectedFirst = 48;           // 48..55 selected caption and disk prompt
constexpr uint8_t kCaptionShadow = 175;      // glyph drop shadow
constexpr int kCaptionFirst = 192;           // 192..199 normal caption gradient
// Entries of the pictures.
constexpr uint8_t kPlaqueFace = 56, kPlaqueLight = 57, kPlaqueDark = 58, kPlaqueDeep = 59;
constexpr uint8_t kPanelFace = 60, kPanelLight = 61, kPanelDark = 62, kPanelDeep = 63;
constexpr int kSkyFirst = 64;                // 64..111 sky from the top down
constexpr int kSkyCount = 48;
constexpr int kBlockFirst = 112;             // 7 block colours x 4 shades: light, face, dark, deep
constexpr int kBlockColours = 7;
constexpr int kGoldFirst = 140;              // 140..155 title face from the top down
constexpr int kGoldCount = 16;
constexpr uint8_t kTitleOutline = 156, kTitleShadow = 157;
constexpr uint8_t kBalloonRed = 160, kBalloonLight = 161, kBalloonDark = 162, kBalloonString = 163;
constexpr uint8_t kTileFace = 164, kTileInk = 165, kTileEdge = 166;
constexpr uint8_t kCannonFace = 167, kCannonDark = 168, kShotColour = 169;
constexpr uint8_t kTargetFace = 170, kTargetLight = 171;
constexpr uint8_t kTableBack = 176, kTableCell = 177, kTableCellEdge = 178, kTableLabel = 179;
constexpr uint8_t kTableHeading = 180, kTableRowBack = 181;

// The entries the games draw with on every screen under this palette, besides those above:
// caption gradients (a glyph in colour c has its rows in c..c+7) from 56 (game over, the
// duel's result, on the white closing blocks), 88 (the chosen setup item on SETUP.PIC's blue)
// and 136 (column heads, panel captions, the quit question), this one running on darker to
// 155 for the ramp and ridge frames drawn in 139..153; and the blast game's target rings,
// outer to inner. The pictures' colours that lay there at first live at spare entries of the
// same colour now: every picture shown under this palette is drawn in its picture colours and
// written through InMenuPalette.
constexpr int kResultFirst = 56;
constexpr int kChosenFirst = 88;
constexpr int kHeadingFirst = 136, kHeadingRampCount = 20;
constexpr std::array<uint8_t, 4> kTargetRings = {161, 163, 165, 167};

Palette MenuPalette();
// The palette as the pictures were first drawn for: their colours at their first entries.
Palette MenuPictureColours();
// The entry of pilado4.plt that shows a picture colour.
uint8_t MenuPaletteEntry(uint8_t pictureColour);
// The picture with every colour moved to the entry that shows it under pilado4.plt.
Canvas InMenuPalette(Canvas c);

// --- the LZSS form of Menuv.cmp (gen_menu_lzss.cpp) ------------------------------------------
// Compresses for the menu's decoder: a 4096-byte ring starting at 4078, references of 3 to 18
// bytes coded in two bytes, flags least significant bit first, a set flag a literal. Greedy
// longest matches within the data already coded.
Bytes LzssEncode(const Bytes& input);

// --- the pictures (gen_menu_picture.cpp, gen_menu_record.cpp) --------------------------------
struct MenuTexts {
    std::u32string menuTitle, recordTitle;
    std::vector<std::u32string> recordColumns;  // five games, then the total
};
MenuTexts ReadMenuTexts(const DataDir& data);

// The menu screen, 320x200, with the caption places left plain for the program's captions.
Canvas DrawMenuScreen(const Sources& sources, const MenuTexts& texts);
// The result table, 320x200: headings, and six rows with their slot labels and score cells.
Canvas DrawRecordTable(const Sources& sources, const MenuTexts& texts);

// --- the glyphs (gen_menu_glyphs.cpp) ----------------------------------------------------------
struct MenuGlyphFiles {
    Bytes font;        // MENU.BIN
    Bytes index;       // MENU.INX
    Bytes mainGlyphs;  // Main.bin
};
MenuGlyphFiles BuildMenuGlyphs(const Sources& sources);

}  // namespace mkdata
