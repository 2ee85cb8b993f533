// The numbers game's tile codes and their symbols, and the weighted bag the falling tiles are
// drawn from.
#pragma once

#include <cstdint>

namespace numbers {

// The symbol of a tile code; a space for 0 and for codes outside 0-41.
char TileSymbol(uint8_t code);
// The falling tile (1-21) that carries the symbol, or 0 when none does.
uint8_t FallingTileFor(char symbol);
// The level tile (22-41) that carries the symbol, or 0 when none does.
uint8_t LevelTileFor(char symbol);
// How many of each falling code the bag holds (index 1-21).
uint8_t BagCount(uint8_t code);

// Fills the bag from the counts and shuffles it by 1000 swaps of neighbours.
void BuildTileBag();
// A tile drawn from the bag, which keeps it (drawn with replacement).
uint8_t DrawFromBag();

}  // namespace numbers
