// Key scripts for the diamond game's program tests and benchmark.
#pragma once

#include <cstdint>
#include <string>

namespace diamond_keys {

// Sideways moves of 0 to 3 columns every 23 ticks from tick 60 on, in a fixed pseudo-random
// order from seed: the pieces fall at their own pace and spread over the well.
inline std::string SpreadingMoves(uint32_t seed, int untilTick) {
    std::string keys;
    uint32_t x = seed;
    for (int t = 60; t < untilTick; t += 23) {
        x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
        const int o = static_cast<int>((x >> 16) % 7) - 3;
        for (int k = 0; k < (o < 0 ? -o : o); ++k) keys += std::to_string(t++) + (o < 0 ? " Left\n" : " Right\n");
    }
    return keys;
}

}  // namespace diamond_keys
