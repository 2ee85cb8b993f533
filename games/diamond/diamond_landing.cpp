// What happens when a piece comes to rest: runs of match-length equal colours through its
// cells are marked (or the special piece's effect), flashed and removed, the gems above fall,
// and the columns that moved are tested again until a test finds nothing. Only windows through
// a tested cell count, so a run longer than the match length goes only as far as it lies within
// that length less one of a tested cell.
//
// Points are worked out in 32 bits and cut to 16 as the game always did ((count - L)^2 x m
// for the first removal, count x m x k^2 for chain step k); they are added to the 32-bit score
// in unsigned arithmetic, so a long free game wraps instead of overflowing.
#include <array>

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/panels.h"
#include "games/diamond/diamond_display.h"
#include "games/diamond/diamond_rules.h"

namespace diamond {

namespace {

constexpr int kClearVoice = 1;
constexpr int kFlashes = 10;

struct CellPlace {
    uint8_t column, row;
};

// One call's context.
struct MatchMarks {
    bool special = false;
    uint8_t chainStep = 0;
    std::array<std::array<bool, kWellSize + 1>, kWellSize + 1> marks{};  // [row][column]
    uint16_t count = 0;
    std::array<CellPlace, kWellSize * kWellSize> list{};
};

bool& Mark(MatchMarks& m, int row, int column) { return m.marks[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

void ClearMarks(MatchMarks& m) {
    for (auto& row : m.marks) row.fill(false);
}

struct Direction {
    int dx, dy;
};
constexpr std::array<Direction, 4> kDirections{{{0, 1}, {1, 0}, {1, 1}, {-1, 1}}};

void MarkMatchesAt(MatchMarks& m, int x, int y) {
    if (Cell(x, y) == kEmpty) return;
    const int length = MatchLength();
    for (const Direction& d : kDirections) {
        for (int s = 0; s < length; ++s) {
            const int x0 = x - s * d.dx, y0 = y - s * d.dy;
            const uint8_t first = Cell(x0, y0);
            bool full = true;
            for (int t = 1; t < length && full; ++t) full = Cell(x0 + t * d.dx, y0 + t * d.dy) == first;
            // A window reaching into the border meets 255 and is never full; a full one holds
            // the tested cell, so it marks playable cells only.
            if (!full) continue;
            for (int t = 0; t < length; ++t) Mark(m, y0 + t * d.dy, x0 + t * d.dx) = true;
        }
    }
}

void CollectMarkedCells(MatchMarks& m) {
    m.count = 0;
    for (int r = kWellSize; r >= 1; --r) {
        for (int c = 1; c <= kWellSize; ++c) {
            if (Mark(m, r, c)) m.list[m.count++] = {static_cast<uint8_t>(c), static_cast<uint8_t>(r)};
        }
    }
}

void FlashMarkedCells(const MatchMarks& m) {
    for (int i = 0; i < kFlashes; ++i) {
        for (uint16_t k = 0; k < m.count; ++k) DiamondScreen().invertCell(m.list[k].column, m.list[k].row);
        gameframe::WaitHundredths(2);
    }
    for (uint16_t k = 0; k < m.count; ++k) Cell(m.list[k].column, m.list[k].row) = kEmpty;
}

void CollapseColumns(MatchMarks& m) {
    uint16_t kept = m.count > 0 ? 1 : 0;
    for (uint16_t i = 1; i < m.count; ++i) {
        bool seen = false;
        for (uint16_t j = 0; j < kept && !seen; ++j) seen = m.list[j].column == m.list[i].column;
        if (!seen) m.list[kept++].column = m.list[i].column;
    }
    m.count = kept;
    for (uint16_t i = 0; i < m.count; ++i) {
        const int c = m.list[i].column;
        bool moved = true;
        while (moved) {
            moved = false;
            for (int r = kWellSize - 1; r >= 1; --r) {
                if (Cell(c, r + 1) == kEmpty && Cell(c, r) != kEmpty) {
                    Cell(c, r + 1) = Cell(c, r);
                    Cell(c, r) = kEmpty;
                    moved = true;
                }
            }
        }
        for (int r = kWellSize; r >= 1; --r) {
            if (Cell(c, r) != kEmpty) DrawTileInCell(Cell(c, r), c, r);
            else BlackenCell(c, r);
        }
    }
}

void CountAgainstQuota(uint16_t count) {
    DiamondGlobals& g = Game();
    const int32_t left = static_cast<int32_t>(g.gemsToClear) - count;
    if (left < 1) {
        g.gemsToClear = 0;
        g.levelDone = true;
    } else {
        g.gemsToClear = static_cast<int16_t>(left);
    }
}

// The special piece's own cells, then what its type does to the gem it rests on; on the floor
// only the piece itself goes.
void MarkSpecialPiece(MatchMarks& m) {
    const DiamondGlobals& g = Game();
    const int column = g.column, row = g.row;
    for (int k = 0; k < PieceLength() && row - k >= 1; ++k) Mark(m, row - k, column) = true;
    const uint8_t landedOn = Cell(column, row + 1);
    if (landedOn == kBorder) return;
    if (g.current[1] == kSpecialAll8) {
        const std::array<CellPlace, 4> sides{{{static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row + 1)},
                                              {static_cast<uint8_t>(column + 1), static_cast<uint8_t>(row + 1)},
                                              {static_cast<uint8_t>(column + 1), static_cast<uint8_t>(row)},
                                              {static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row)}}};
        for (const CellPlace& p : sides) {
            if (p.column < 1 || p.column > kWellSize || Cell(p.column, p.row) == kEmpty) continue;
            Cell(p.column, p.row) = landedOn;
            DiamondDrawCell(p.row, p.column);
            MarkMatchesAt(m, p.column, p.row);
        }
        MarkMatchesAt(m, column, row + 1);
    } else {
        for (int r = kWellSize; r >= 1; --r) {
            for (int c = 1; c <= kWellSize; ++c) {
                if (Cell(c, r) == landedOn) Mark(m, r, c) = true;
            }
        }
    }
}

}  // namespace

void AddToScore(uint32_t points) {
    int32_t& score = Game().result.score;
    score = static_cast<int32_t>(static_cast<uint32_t>(score) + points);
}

uint16_t RemovalPoints(uint16_t count, uint8_t chainStep, uint16_t multiplier, uint8_t matchLength) {
    uint32_t points;
    if (chainStep == 0) {
        const int32_t over = static_cast<int32_t>(count) - matchLength;
        points = static_cast<uint32_t>(over * over) * multiplier;
    } else {
        points = static_cast<uint32_t>(count) * multiplier * chainStep * chainStep;
    }
    return static_cast<uint16_t>(points & 0xFFFFu);
}

void DiamondResolveLanding() {
    const DiamondGlobals& g = Game();
    MatchMarks m;
    m.special = g.current[1] >= kSpecialAll8;
    if (m.special) {
        MarkSpecialPiece(m);
    } else {
        for (int k = 0; k < PieceLength() && g.row - k >= 1; ++k) MarkMatchesAt(m, g.column, g.row - k);
    }
    CollectMarkedCells(m);
    while (m.count > 0) {
        if (!m.special) {
            AddToScore(RemovalPoints(m.count, m.chainStep, g.multiplier, MatchLength()));
            CountAgainstQuota(m.count);
        }
        gameframe::PlayVoice(kClearVoice);
        FlashMarkedCells(m);
        CollapseColumns(m);
        const MatchMarks columns = m;
        ClearMarks(m);
        for (uint16_t i = 0; i < columns.count; ++i) {
            for (int r = kWellSize; r >= 1; --r) MarkMatchesAt(m, columns.list[i].column, r);
        }
        CollectMarkedCells(m);
        m.chainStep = static_cast<uint8_t>(m.chainStep + 1);
    }
}

}  // namespace diamond
