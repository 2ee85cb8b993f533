#include "games/numbers/numbers_tiles.h"

#include <array>
#include <string_view>

#include "games/numbers/numbers_state.h"
#include "platform/rtl.h"

namespace numbers {

namespace {

// Codes 0-41: empty, the falling digits, operators, relations, brackets, "#" (unequal), the
// bomb, then the level digits and the level signs in the same order.
constexpr std::string_view kSymbols = " 0123456789+-*/<>=()#B0123456789+-*/<>=()#";
static_assert(kSymbols.size() == kTileCodes);

constexpr std::array<uint8_t, kLastFallingTile + 1> kBagCounts = {
    0, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 8, 8, 5, 5, 10, 10, 4, 2, 2, 10, 5};

constexpr unsigned BagTotal() {
    unsigned sum = 0;
    for (uint8_t c : kBagCounts) sum += c;
    return sum;
}
// The bag holds at most 255 codes and its size is a byte.
static_assert(BagTotal() == 209 && BagTotal() <= kBagCapacity);

}  // namespace

char TileSymbol(uint8_t code) { return code < kSymbols.size() ? kSymbols[code] : kBlank; }

uint8_t FallingTileFor(char symbol) {
    for (uint8_t code = 1; code <= kLastFallingTile; ++code) {
        if (kSymbols[code] == symbol) return code;
    }
    return 0;
}

uint8_t LevelTileFor(char symbol) {
    for (uint8_t code = kFirstLevelTile; code <= kLastTile; ++code) {
        if (kSymbols[code] == symbol) return code;
    }
    return 0;
}

uint8_t BagCount(uint8_t code) { return code <= kLastFallingTile ? kBagCounts[code] : 0; }

void BuildTileBag() {
    NumbersGlobals& g = Game();
    unsigned size = 0;
    for (uint8_t code = 1; code <= kLastFallingTile; ++code) {
        for (int i = 0; i < kBagCounts[code]; ++i) g.bag[size++] = code;
    }
    g.bagSize = static_cast<uint8_t>(size);
    for (int i = 0; i < 1000; ++i) {
        const uint16_t p = vpc::Random(static_cast<uint16_t>(g.bagSize - 1));
        std::swap(g.bag[p], g.bag[p + 1u]);
    }
}

uint8_t DrawFromBag() {
    const NumbersGlobals& g = Game();
    if (g.bagSize == 0) return 1;
    return g.bag[vpc::Random(g.bagSize)];
}

}  // namespace numbers
