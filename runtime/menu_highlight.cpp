/*
 * Draws the menu captions and moves the highlight between items, for VGA and CGA. The public calls
 * fetch a game's rows from its traits, or take the five-item rows when no game is given, and pass
 * them to one VGA and one CGA helper. RowOf maps an item number to its row, and the row drawers
 * skip a null row, so callers need not check the item.
 */
#include "runtime/menu_highlight.h"

#include "runtime/cga_kit.h"
#include "runtime/game_traits.h"
#include "runtime/glyph.h"

namespace {

// Each row is y, the number of glyphs used, then glyph and x pairs; with a count of 2 the third
// pair stays zero and is not drawn.
constexpr MenuItemRow kItem1 = {88, 2, {{1, 232}, {2, 272}}};
constexpr MenuItemRow kItem2 = {106, 2, {{3, 232}, {4, 272}}};
constexpr MenuItemRow kItem3 = {124, 2, {{5, 232}, {6, 272}}};
constexpr MenuItemRow kItem4 = {142, 3, {{7, 232}, {8, 252}, {9, 272}}};
constexpr MenuItemRow kItem5 = {160, 3, {{10, 232}, {11, 252}, {12, 272}}};
// The diamond game has no level editor: its "play" glyphs stand in the second row.
constexpr MenuItemRow kDiamondItem1 = {106, 2, {{1, 232}, {2, 272}}};

constexpr MenuItemRow kFiveItems[] = {kItem1, kItem2, kItem3, kItem4, kItem5};
// Items are numbered by position here, so the diamond game's item 2 is kItem3 at y 124.
constexpr MenuItemRow kDiamondItems[] = {kDiamondItem1, kItem3, kItem4, kItem5};

// Items count from 1 and the array from 0. Item 0 or one past the count gives null, which lets a
// caller pass 0 for no old item.
const MenuItemRow* RowOf(int16_t item, const GameMenuRows& menu) {
    return item >= 1 && item <= menu.count ? &menu.rows[item - 1] : nullptr;
}

void DrawRowVga(const MenuItemRow* row, uint16_t colour) {
    if (!row) return;
    for (int i = 0; i < row->count; ++i) DrawGlyphShadow(row->glyphs[i].x, row->y, row->glyphs[i].glyph, colour);
}

void DrawRowCga(const MenuItemRow* row, bool inverse) {
    if (!row) return;
    for (int i = 0; i < row->count; ++i) {
        if (inverse) CgaDrawGlyphInverse(row->glyphs[i].x, row->y, row->glyphs[i].glyph);
        else CgaDrawGlyph(row->glyphs[i].x, row->y, row->glyphs[i].glyph);
    }
}

void Highlight(int16_t newItem, int16_t oldItem, const GameMenuRows& menu) {
    // The old item goes first: with equal arguments the highlight is drawn last and remains.
    DrawRowVga(RowOf(oldItem, menu), kMenuCaptionColour);
    DrawRowVga(RowOf(newItem, menu), kMenuHighlightColour);
}

void CgaHighlight(int16_t newItem, int16_t oldItem, const GameMenuRows& menu) {
    DrawRowCga(RowOf(oldItem, menu), false);
    DrawRowCga(RowOf(newItem, menu), true);
}

}  // namespace

// The count must match the array's length, because RowOf and the caption loops have no other
// bound.
const GameMenuRows kFiveItemMenuRows = {kFiveItems, 5};
const GameMenuRows kDiamondMenuRows = {kDiamondItems, 4};

void DrawGameMenuCaptions(GameId game) {
    const GameMenuRows& menu = *TraitsOf(game).menuRows;
    for (int i = 0; i < menu.count; ++i) DrawRowVga(&menu.rows[i], kMenuCaptionColour);
}

void CgaDrawGameMenuCaptions(GameId game) {
    const GameMenuRows& menu = *TraitsOf(game).menuRows;
    for (int i = 0; i < menu.count; ++i) DrawRowCga(&menu.rows[i], false);
}

void GameMenuHighlight(int16_t newItem, int16_t oldItem, GameId game) {
    Highlight(newItem, oldItem, *TraitsOf(game).menuRows);
}

void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem, GameId game) {
    CgaHighlight(newItem, oldItem, *TraitsOf(game).menuRows);
}

void GameMenuHighlight(int16_t newItem, int16_t oldItem) { Highlight(newItem, oldItem, kFiveItemMenuRows); }

void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem) { CgaHighlight(newItem, oldItem, kFiveItemMenuRows); }
