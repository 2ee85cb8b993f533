// The chosen item of a game's own menu: its column of glyph captions on the right of the menu
// picture, the chosen item drawn in the highlight colours (inverted on CGA).
#pragma once

#include <cstdint>

// Five items at y 88, 106, 124, 142, 160 (balloon, numbers, shooting, blast games), or the
// diamond game's four, which stand in the rows of items 2 to 5 (nothing at y 88).
enum class GameMenuLayout : uint8_t {
    kFiveItems,
    kDiamondFourItems,
};

constexpr uint16_t kMenuCaptionColour = 192;
constexpr uint16_t kMenuHighlightColour = 48;

// Redraws oldItem's captions in the normal colour, then newItem's in the highlight colour, so
// newItem == oldItem stays highlighted. An item without a row draws nothing for that argument.
// Without a layout: the five items.
void GameMenuHighlight(int16_t newItem, int16_t oldItem, GameMenuLayout layout);
void GameMenuHighlight(int16_t newItem, int16_t oldItem);
// The same on CGA: oldItem plain, then newItem inverted.
void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem, GameMenuLayout layout);
void CgaGameMenuHighlight(int16_t newItem, int16_t oldItem);
