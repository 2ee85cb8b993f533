// The chosen item of a game's own menu: its column of glyph captions on the right of the menu
// picture, the chosen item drawn in the highlight colours (inverted on CGA).
#pragma once

#include <cstdint>

#include "runtime/game_id.h"

struct MenuCaptionGlyph {
    int16_t glyph;
    int16_t x;
};

// One item's captions: up to three glyphs in a row at y.
struct MenuItemRow {
    int16_t y;
    int count;
    MenuCaptionGlyph glyphs[3];
};

// A game's items 1..count, each in its row.
struct GameMenuRows {
    const MenuItemRow* rows;
    int count;
};

// Five items at y 88, 106, 124, 142, 160 (balloon, numbers, shooting, blast games), or the
// diamond game's four, which stand in the rows of items 2 to 5 (nothing at y 88). The game's
// traits say which a game has.
extern const GameMenuRows kFiveItemMenuRows;
extern const GameMenuRows kDiamondMenuRows;

constexpr uint16_t kMenuCaptionColour = 192;
constexpr uint16_t kMenuHighlightColour = 48;

// Every item's captions in the normal colour (CGA: plain), for the game's title screen.
void DrawGameMenuCaptions(GameId game);
void CgaDrawGameMenuCaptions(GameId game);

// Redraws oldItem's captions in the normal colour, then newItem's in the highlight colour, so
// newItem == oldItem stays highlighted, in the game's menu. An item without a row draws
// nothing for that argument. Without a game: the five items.
void GameMenuHighlight(int16_t newItem, int16_t oldItem, GameId game);
void GameMenuHighlight(int16_t newItem, int16_t oldItem);
// The same on CGA: oldItem plain, then newItem inverted.
void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem, GameId game);
void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem);
