// The blast game's 52 shapes: piece type t (1-13) in rotation r (0-3) is shape t + 13r. Two
// tables describe them: the 4x4 grid that the collision test and the fixing of a piece read,
// and the pixel offsets of the cells that the drawing reads. Both come from one picture of the
// shapes and are checked against each other when the program is compiled.
#pragma once

#include <array>
#include <cstdint>

namespace blast {

constexpr int kShapes = 52;
constexpr int kPieceTypes = 13;
constexpr int kShapeCells = 6;          // the largest shape has six cells
constexpr uint16_t kNoCellOffset = 255;  // an unused pair of the offset table
constexpr int kStraightType = 5;        // the one piece whose box moves when it turns

// Rows from the top, columns from the left: 1 where the shape has a cell.
using ShapeGrid = std::array<std::array<uint16_t, 4>, 4>;
struct CellOffset {
    uint16_t dx, dy;  // 8 x column, 8 x row; kNoCellOffset, kNoCellOffset: no cell
};
using ShapeCellOffsets = std::array<CellOffset, kShapeCells>;

// Shape k, 1 to 52; any other k is refused with std::out_of_range.
const ShapeGrid& BlastShapeTable(int shape);
const ShapeCellOffsets& BlastShapeCellTable(int shape);

constexpr bool IsShape(int shape) { return shape >= 1 && shape <= kShapes; }
constexpr int ShapeType(int shape) { return (shape - 1) % kPieceTypes + 1; }
// The next rotation: up to 39 gains 13, 40 to 52 go back to rotation 0.
constexpr int NextRotation(int shape) { return shape <= 39 ? shape + 13 : shape - 39; }

}  // namespace blast
