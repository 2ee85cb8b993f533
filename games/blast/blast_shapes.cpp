#include "games/blast/blast_shapes.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace blast {

namespace {

// Each shape as its four rows from the top: '#' a cell, '.' an empty place.
constexpr std::string_view kPictures[kShapes] = {
    // rotation 0: shapes 1 to 13
    ".##." "##.." "...." "....",  // 1
    "##.." ".##." "...." "....",  // 2
    "###." "#..." "...." "....",  // 3
    "###." "..#." "...." "....",  // 4
    "####" "...." "...." "....",  // 5
    "##.." "##.." "...." "....",  // 6
    ".#.." "###." "...." "....",  // 7
    ".#.." "#..." "...." "....",  // 8
    ".#.." "#.#." "...." "....",  // 9
    "##.." "#..." "...." "....",  // 10
    "..#." ".#.." "#..." "....",  // 11
    "###." "##.." "#..." "....",  // 12
    "###." "#.#." "...." "....",  // 13
    // rotation 1: shapes 14 to 26
    "#..." "##.." ".#.." "....",  // 14
    ".#.." "##.." "#..." "....",  // 15
    "#..." "#..." "##.." "....",  // 16
    "##.." "#..." "#..." "....",  // 17
    "#..." "#..." "#..." "#...",  // 18
    "##.." "##.." "...." "....",  // 19
    ".#.." "##.." ".#.." "....",  // 20
    "#..." ".#.." "...." "....",  // 21
    ".#.." "#..." ".#.." "....",  // 22
    "#..." "##.." "...." "....",  // 23
    "#..." ".#.." "..#." "....",  // 24
    "#..." "##.." "###." "....",  // 25
    "##.." "#..." "##.." "....",  // 26
    // rotation 2: shapes 27 to 39
    ".##." "##.." "...." "....",  // 27
    "##.." ".##." "...." "....",  // 28
    "..#." "###." "...." "....",  // 29
    "#..." "###." "...." "....",  // 30
    "####" "...." "...." "....",  // 31
    "##.." "##.." "...." "....",  // 32
    "###." ".#.." "...." "....",  // 33
    ".#.." "#..." "...." "....",  // 34
    "#.#." ".#.." "...." "....",  // 35
    ".#.." "##.." "...." "....",  // 36
    "..#." ".#.." "#..." "....",  // 37
    "..#." ".##." "###." "....",  // 38
    "#.#." "###." "...." "....",  // 39
    // rotation 3: shapes 40 to 52
    "#..." "##.." ".#.." "....",  // 40
    ".#.." "##.." "#..." "....",  // 41
    "##.." ".#.." ".#.." "....",  // 42
    ".#.." ".#.." "##.." "....",  // 43
    "#..." "#..." "#..." "#...",  // 44
    "##.." "##.." "...." "....",  // 45
    "#..." "##.." "#..." "....",  // 46
    "#..." ".#.." "...." "....",  // 47
    "#..." ".#.." "#..." "....",  // 48
    "##.." ".#.." "...." "....",  // 49
    "#..." ".#.." "..#." "....",  // 50
    "###." ".##." "..#." "....",  // 51
    "##.." ".#.." "##.." "....",  // 52
};

constexpr bool Set(int shape, int row, int column) {
    return kPictures[shape - 1][static_cast<size_t>(4 * row + column)] == '#';
}

constexpr std::array<ShapeGrid, kShapes> MakeGrids() {
    std::array<ShapeGrid, kShapes> grids{};
    for (int k = 1; k <= kShapes; ++k)
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                grids[static_cast<size_t>(k - 1)][static_cast<size_t>(row)][static_cast<size_t>(column)] = Set(k, row, column) ? 1 : 0;
    return grids;
}

// Row by row, left to right; the pairs after the last cell hold 255, 255.
constexpr std::array<ShapeCellOffsets, kShapes> MakeOffsets() {
    std::array<ShapeCellOffsets, kShapes> offsets{};
    for (int k = 1; k <= kShapes; ++k) {
        ShapeCellOffsets& cells = offsets[static_cast<size_t>(k - 1)];
        cells.fill({kNoCellOffset, kNoCellOffset});
        size_t n = 0;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if (Set(k, row, column) && n < cells.size()) cells[n++] = {static_cast<uint16_t>(8 * column), static_cast<uint16_t>(8 * row)};
    }
    return offsets;
}

constexpr std::array<ShapeGrid, kShapes> kGrids = MakeGrids();
constexpr std::array<ShapeCellOffsets, kShapes> kOffsets = MakeOffsets();

constexpr int kCellsOfType[kPieceTypes + 1] = {0, 4, 4, 4, 4, 4, 4, 4, 2, 3, 3, 3, 6, 5};

// The checks the game relies on: every picture is 16 places of '#' and '.', every shape has the
// cells of its type and a cell in its top row and in its left column, each rotation is the
// previous one turned a quarter anticlockwise on the screen and moved back to the top left,
// and the offset table names exactly the grid's cells, in order.
constexpr bool PicturesAreWellFormed() {
    for (const std::string_view p : kPictures) {
        if (p.size() != 16) return false;
        for (char c : p)
            if (c != '#' && c != '.') return false;
    }
    return true;
}

constexpr int CellCount(int shape) {
    int n = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) n += Set(shape, row, column);
    return n;
}

constexpr bool TouchesTopAndLeft(int shape) {
    bool top = false, left = false;
    for (int i = 0; i < 4; ++i) {
        top = top || Set(shape, 0, i);
        left = left || Set(shape, i, 0);
    }
    return top && left;
}

// The cell (row, column) of `from` turned anticlockwise lands at (3 - column, row); the result
// is shifted so that it touches the top and the left again.
constexpr bool IsQuarterTurnOf(int to, int from) {
    bool turned[4][4] = {};
    int top = 4, left = 4;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            if (Set(from, row, column)) {
                turned[3 - column][row] = true;
                top = 3 - column < top ? 3 - column : top;
                left = row < left ? row : left;
            }
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const int r = row + top, c = column + left;
            const bool want = r < 4 && c < 4 && turned[r][c];
            if (want != Set(to, row, column)) return false;
        }
    return true;
}

constexpr bool OffsetsMatchGrid(int shape) {
    const ShapeGrid& grid = kGrids[static_cast<size_t>(shape - 1)];
    const ShapeCellOffsets& cells = kOffsets[static_cast<size_t>(shape - 1)];
    size_t n = 0;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            if (grid[static_cast<size_t>(row)][static_cast<size_t>(column)] == 0) continue;
            if (n >= cells.size() || cells[n].dx != 8 * column || cells[n].dy != 8 * row) return false;
            ++n;
        }
    for (; n < cells.size(); ++n)
        if (cells[n].dx != kNoCellOffset || cells[n].dy != kNoCellOffset) return false;
    return true;
}

constexpr bool ShapesAgree() {
    if (!PicturesAreWellFormed()) return false;
    for (int k = 1; k <= kShapes; ++k) {
        if (CellCount(k) != kCellsOfType[ShapeType(k)] || !TouchesTopAndLeft(k) || !OffsetsMatchGrid(k)) return false;
        if (!IsQuarterTurnOf(NextRotation(k), k)) return false;
    }
    return true;
}
static_assert(ShapesAgree(), "the shape pictures, grids and offsets disagree");

size_t Index(int shape) {
    if (!IsShape(shape)) throw std::out_of_range("no blast shape " + std::to_string(shape));
    return static_cast<size_t>(shape - 1);
}

}  // namespace

const ShapeGrid& BlastShapeTable(int shape) { return kGrids[Index(shape)]; }
const ShapeCellOffsets& BlastShapeCellTable(int shape) { return kOffsets[Index(shape)]; }

}  // namespace blast
