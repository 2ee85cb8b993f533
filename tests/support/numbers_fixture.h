// Test data for the numbers game's tests: level records written as text and small files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_state.h"
#include "games/numbers/numbers_tiles.h"

namespace numbers_fixture {

using Bytes = std::vector<uint8_t>;

// One 225-byte level record from rows given bottom first (the last row given is row 15):
// '.' an empty cell, any other symbol its level tile.
inline Bytes NumbersLevel(const std::vector<std::string>& bottomRows) {
    Bytes b(225, 0);
    const int first = 16 - static_cast<int>(bottomRows.size());
    for (size_t i = 0; i < bottomRows.size(); ++i) {
        const std::string& row = bottomRows[i];
        for (size_t c = 0; c < row.size() && c < 15; ++c) {
            if (row[c] == '.') continue;
            b[static_cast<size_t>((first + static_cast<int>(i) - 1) * 15) + c] = numbers::LevelTileFor(row[c]);
        }
    }
    return b;
}

inline Bytes Repeat(const Bytes& record, int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.insert(b.end(), record.begin(), record.end());
    return b;
}

// Pixel (x, y), colour 0-3, of a picture of CGA memory (even rows from 0, odd rows from 2000h).
inline uint8_t CgaMemoryPixel(const uint8_t* memory, int x, int y) {
    const uint8_t byte = memory[static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2))];
    return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

// A falling tile of the symbol ('B' the bomb) started at the top of the column and dropped
// with the game's own fall, as the drop key does.
inline void DropInto(char symbol, int column) {
    numbers::NumbersGlobals& g = numbers::Game();
    g.currentTile = numbers::FallingTileFor(symbol);
    g.tileColumn = static_cast<int16_t>(column);
    g.tileX = static_cast<int16_t>(25 + 11 * (column - 1));
    g.tileRow = 1;
    g.tileY = 18;
    g.fallStep = 0;
    numbers::DropTile();
}

}  // namespace numbers_fixture
