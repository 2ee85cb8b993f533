// The shooting game's field and the rules that change it. Patterns of coloured segments
// descend row by row over 15 columns and 20 rows; shots rise from the cannon row one row a
// step and become a block of the colour they run into; a segment filled into a solid
// rectangle with nothing of its colour right below it vanishes. The rules work on one field
// and its play state and draw nothing, so the duel's two fields use them as the solo game's
// one does; the game's drawing and sounds follow from what they return.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace shooting {

constexpr int kColumns = 16;      // column 0 holds the id of the pattern whose top row is there
constexpr int kTopRow = -5;       // rows -5..-1 stage the next pattern, unseen
constexpr int kCannonRow = 21;    // a fired shot starts here
constexpr int kLastFieldRow = 20;
constexpr int kRows = kCannonRow - kTopRow + 1;  // 27
constexpr int kSegments = 5;
constexpr int kPatternRows = 5;
constexpr int kPatterns = 100;    // pattern 0 is the special one

constexpr uint8_t kEmpty = 0;
constexpr uint8_t kSpecialColour = 8;
constexpr uint8_t kCgaSpecialColour = 9;  // the special pattern's segments in the CGA table
constexpr uint8_t kShot = 100;
constexpr uint8_t kTrail = 101;   // the cell a shot has just left; the drawing erases it
constexpr uint8_t kSpecialId = 101;

constexpr uint16_t kTopLevel = 10;
constexpr int kPointsPerCell = 5;

using PatternRows = std::array<std::array<uint8_t, kColumns>, kPatternRows>;

// The hundred patterns in one build's colours, and the colour whose clear is a special clear.
struct PatternTable {
    std::array<PatternRows, kPatterns> rows;
    uint8_t specialColour;
};
// The VGA table: colours 1-7 and 9-15, the special pattern's two segments 8.
const PatternTable& VgaPatterns();
// The same patterns, ids and widths in CGA colours: the segments of a pattern alternate
// between 1 and 2 or between 3 and 4, the special pattern's two are 9; pattern 7's column 12
// and pattern 33's column 15 are a cell longer.
const PatternTable& CgaPatterns();

struct ShootingField {
    // The patterns this field takes its rows from; a new game keeps them.
    const PatternTable* patterns = &VgaPatterns();
    std::array<std::array<uint8_t, kRows>, kColumns> cells{};
    // segments[s][r] (s 1..5, r 0..20): segment s of the pattern whose top row is row r stands.
    std::array<std::array<uint8_t, kLastFieldRow + 1>, kSegments + 1> segments{};

    uint8_t& At(int column, int row) { return cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row - kTopRow)]; }
    uint8_t At(int column, int row) const { return cells[static_cast<std::size_t>(column)][static_cast<std::size_t>(row - kTopRow)]; }
    uint8_t& Segment(int s, int row) { return segments[static_cast<std::size_t>(s)][static_cast<std::size_t>(row)]; }
    uint8_t Segment(int s, int row) const { return segments[static_cast<std::size_t>(s)][static_cast<std::size_t>(row)]; }
};

// What a field's own game keeps besides its cells.
struct FieldPlay {
    uint16_t patternCounter = 1;   // the last pattern taken from the sequence, 1..99
    uint16_t stagingPattern = 1;   // the pattern last loaded into the staging rows
    uint16_t rowsLeft = 5;         // descents before the staging rows take the next pattern
    uint16_t cannonColumn = 7;
    int16_t descentInterval = 44;  // ticks
    uint16_t clearCount = 0;       // shot steps whose segment check removed something
    bool specialInjected = false;  // the special pattern went into staging since the last wipe
    bool newPatternDue = false;    // the next descent loads a pattern whatever rowsLeft says
};

// Pattern n (0..99) of the VGA table, row k (0 the top row), byte c: byte 0 of row 0 is the id,
// 1..15 the cells.
const PatternRows& Pattern(int n);
// Width of segment s (1..5) of the pattern with that id (1..101): the runs of equal colour of
// its top row from column 1, 0 for the segments it has not. Id 100 repeats id 1.
uint8_t SegmentWidth(int id, int s);

// 54 - 5 x level ticks.
int16_t BaseInterval(uint16_t level);
// 100 wraps to 1.
uint16_t NextPatternNumber(uint16_t n);

// A new game: the first pattern stands in rows 1..5 at once, the one after it in staging.
void SetUpField(ShootingField& field, FieldPlay& play, uint16_t firstPattern, uint16_t level);

// One descent: every cell one row down, bottom row first, except that a shot stays where it
// is and a block coming onto it gives it its colour; the staging rows take the next pattern
// when due, or the special pattern instead when specialAllowed and clearCount has passed
// 15 x level + 15 (once between wipes; the pattern number due is used up all the same).
void DescendField(ShootingField& field, FieldPlay& play, uint16_t level, bool specialAllowed);

// Fires a shot from the cannon's column unless row 20 there holds something; true when fired.
bool FireShot(ShootingField& field, uint16_t column);

// One shot step, top row first: a shot rises into an empty cell above (leaving a trail) or
// becomes a block of the colour above it; rows 0 and 21 are emptied.
void StepShots(ShootingField& field);

struct SegmentClear {
    uint16_t cells = 0;    // cells removed
    bool any = false;      // a segment vanished
    bool special = false;  // one of them had the special colour
};
// Removes every segment that has become a rectangle of its top-left cell's colour with no
// cell of that colour right below it; a special clear is one of the field's table's special
// colour. Trails must have been erased (set to 0) first.
SegmentClear ClearSegments(ShootingField& field);

// The score, clear count, level and interval after a segment check: 5 points a cell and one
// more scoring step when anything vanished; a special clear raises the level up to 10 and
// shortens the descent interval by a tick, never below 1 (the pace never depends on how fast
// the play loop runs). True when the field is to be wiped.
bool ScoreClear(const SegmentClear& clear, FieldPlay& play, uint32_t& score, uint16_t& level);

// Empties every row but row 0 and the segment flags; the next descent loads the next pattern.
void WipeField(ShootingField& field, FieldPlay& play);

// A block (not a shot) in row 20.
bool RowTwentyHoldsBlock(const ShootingField& field);

}  // namespace shooting
