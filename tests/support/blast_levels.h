// Blast level files for the tests: 100 records of 200 bytes, each cell (x, y) given by one
// function, stored column by column at byte 20 (x - 1) + (y - 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/support/level_files.h"

namespace vpc::test {

inline size_t BlastCell(int x, int y) { return static_cast<size_t>(20 * (x - 1) + (y - 1)); }

template <class CellValue>
std::vector<uint8_t> BlastLevels(CellValue value) {
    return LevelFileOf(100, [&](int) {
        std::vector<uint8_t> r(200, 0);
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 20; ++y) r[BlastCell(x, y)] = static_cast<uint8_t>(value(x, y));
        return r;
    });
}

}  // namespace vpc::test
