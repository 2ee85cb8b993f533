// The field's rules: descent, shot step, segment check, wipe and the game-over test.
#include <algorithm>

#include "games/shooting/shooting_field.h"

namespace shooting {
namespace {

// The first row may be negative: the rows from kTopRow to -1 stage the next pattern above the
// field. field.patterns must be set before the call.
void LoadPattern(ShootingField& field, int n, int firstRow) {
    const PatternRows& rows = field.patterns->rows.at(static_cast<std::size_t>(n));
    for (int k = 0; k < kPatternRows; ++k)
        for (int c = 0; c < kColumns; ++c) field.At(c, firstRow + k) = rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
}

bool RowFullOf(const ShootingField& field, int x, int w, int row, uint8_t colour) {
    for (int c = x; c < x + w; ++c)
        if (field.At(c, row) != colour) return false;
    return true;
}

bool RowHolds(const ShootingField& field, int x, int w, int row, uint8_t colour) {
    for (int c = x; c < x + w; ++c)
        if (field.At(c, row) == colour) return true;
    return false;
}

}  // namespace

// Timer ticks between descents: level 0 gives 54, level 4 gives 34, level 10 gives 4.
int16_t BaseInterval(uint16_t level) { return static_cast<int16_t>(54 - 5 * static_cast<int>(level)); }

// The cycle wraps to 1, not 0, because pattern 0 is the special one that DescendField loads on its
// own terms.
uint16_t NextPatternNumber(uint16_t n) { return n + 1 >= kPatterns ? 1 : static_cast<uint16_t>(n + 1); }

void SetUpField(ShootingField& field, FieldPlay& play, uint16_t firstPattern, uint16_t level) {
    // The reset of the field clears the pattern table's pointer too, and LoadPattern reads through
    // it, so it is carried across.
    const PatternTable* patterns = field.patterns;
    field = ShootingField{};
    field.patterns = patterns;
    for (int s = 1; s <= kSegments; ++s) field.Segment(s, 1) = 1;
    play = FieldPlay{};
    play.rowsLeft = 5;
    play.cannonColumn = 7;
    play.patternCounter = NextPatternNumber(firstPattern);
    LoadPattern(field, firstPattern, 1);
    LoadPattern(field, play.patternCounter, kTopRow);
    play.stagingPattern = play.patternCounter;
    play.descentInterval = BaseInterval(level);
    play.clearCount = 0;
}

void DescendField(ShootingField& field, FieldPlay& play, uint16_t level, bool specialAllowed) {
    // Goes from the bottom up, so that a cell is copied down before the one above overwrites it.
    // Shots do not descend: one with an empty cell above stays where it is, while one under a
    // filled cell takes that cell's value and sinks with it. With a shot in row 8 under colour 3
    // in row 7, rows 8 and 9 both end up 3, unless row 9 holds a shot.
    for (int r = kLastFieldRow; r >= 1; --r) {
        for (int c = 0; c < kColumns; ++c) {
            uint8_t& cell = field.At(c, r);
            if (cell == kShot && field.At(c, r - 1) != kEmpty) cell = field.At(c, r - 1);
            if (cell != kShot && field.At(c, r + 1) != kShot) field.At(c, r + 1) = cell;
        }
    }
    for (int r = kLastFieldRow; r >= 1; --r)
        for (int s = 1; s <= kSegments; ++s) field.Segment(s, r) = field.Segment(s, r - 1);
    // Column 0 holds a row's segment id. Row -1 is the row about to enter, so this test has to
    // come before the staged rows move.
    if (field.At(0, -1) != kEmpty)
        for (int s = 1; s <= kSegments; ++s) field.Segment(s, 1) = 1;
    for (int c = 0; c < kColumns; ++c) {
        field.At(c, 1) = field.At(c, -1);  // row 0 is passed over
        for (int r = -1; r > kTopRow; --r) field.At(c, r) = field.At(c, r - 1);
    }
    play.rowsLeft = static_cast<uint16_t>(play.rowsLeft - 1);
    // After WipeField rowsLeft is 0 and the subtraction wraps it to 65535, so it is newPatternDue
    // that brings the next pattern then.
    if (play.rowsLeft == 0 || play.newPatternDue) {
        play.newPatternDue = false;
        play.patternCounter = NextPatternNumber(play.patternCounter);
        play.stagingPattern = play.patternCounter;
        play.rowsLeft = 5;
        LoadPattern(field, play.stagingPattern, kTopRow);
        // At level 4 the limit is 75, so the 76th counted clear opens the way. The special pattern
        // overwrites the numbered one just staged, which is thereby skipped, as the counter has
        // already moved on.
        if (15 * static_cast<uint32_t>(level) + 15 < play.clearCount && !play.specialInjected && specialAllowed) {
            play.specialInjected = true;
            LoadPattern(field, 0, kTopRow);
        }
    }
}

// The shot starts in the cannon row and enters the field with the next StepShots. A filled bottom
// cell refuses it and changes nothing.
bool FireShot(ShootingField& field, uint16_t column) {
    if (field.At(column, kLastFieldRow) != kEmpty) return false;
    field.At(column, kCannonRow) = kShot;
    return true;
}

void StepShots(ShootingField& field) {
    // Going from the top down moves each shot one row a call, since the row it moves into has
    // already been visited. A shot that meets a filled cell becomes a copy of it, which is how a
    // block grows downwards. Column 0 is left out because it holds segment ids.
    for (int r = 1; r <= kCannonRow; ++r) {
        for (int c = 1; c < kColumns; ++c) {
            uint8_t& cell = field.At(c, r);
            if (cell != kShot) continue;
            uint8_t& above = field.At(c, r - 1);
            if (above == kEmpty) {
                above = kShot;
                cell = kTrail;
            } else {
                cell = above;
            }
        }
    }
    // Row 0 catches the shots that flew out at the top, and the cannon row keeps the trail of the
    // one just fired; both are emptied here.
    for (int c = 1; c < kColumns; ++c) {
        field.At(c, 0) = kEmpty;
        field.At(c, kCannonRow) = kEmpty;
    }
}

SegmentClear ClearSegments(ShootingField& field) {
    SegmentClear result;
    for (int r = 1; r <= kLastFieldRow; ++r) {
        const uint8_t id = field.At(0, r);
        if (id == kEmpty) continue;
        int x = 1;
        for (int s = 1; s <= kSegments; ++s) {
            const int w = SegmentWidth(id, s);
            if (w == 0 || x + w > kColumns) continue;
            const uint8_t colour = field.At(x, r);
            if (field.Segment(s, r) == 1 && colour >= 1 && colour <= 15) {
                // The scan stops at the cannon row: a full row there would leave nothing to
                // tell the segment's bottom edge by, so nothing vanishes.
                int i = r;
                while (i <= kCannonRow && RowFullOf(field, x, w, i, colour)) ++i;
                // A segment vanishes only when its lower edge is even. With width 3 and colour 4,
                // rows 5 and 6 full and row 7 holding two 4s, nothing goes; once row 7 is full and
                // row 8 has no 4, all 9 cells go.
                if (i <= kCannonRow && !RowHolds(field, x, w, i, colour)) {
                    field.Segment(s, r) = 0;
                    result.any = true;
                    if (colour == field.patterns->specialColour) result.special = true;
                    for (int row = r; row < i; ++row)
                        for (int c = x; c < x + w; ++c) {
                            field.At(c, row) = kEmpty;
                            ++result.cells;
                        }
                }
            }
            x += w;
        }
    }
    return result;
}

bool ScoreClear(const SegmentClear& clear, FieldPlay& play, uint32_t& score, uint16_t& level) {
    if (clear.any) {
        score += static_cast<uint32_t>(kPointsPerCell) * clear.cells;
        // Counts one for the call, however many segments vanished in it.
        play.clearCount = static_cast<uint16_t>(play.clearCount + 1);
    }
    if (!clear.special) return false;
    if (level < kTopLevel) ++level;
    // A level gained in play shortens the wait by one tick, not by BaseInterval's five: from level
    // 4 it goes from 34 to 33. This goes on at the top level too, down to 1.
    play.descentInterval = static_cast<int16_t>(std::max(1, play.descentInterval - 1));
    return true;
}

// The staged rows are wiped as well, so the next descent brings in an empty row and stages a fresh
// pattern behind it.
void WipeField(ShootingField& field, FieldPlay& play) {
    play.rowsLeft = 0;
    for (int c = 0; c < kColumns; ++c)
        for (int r = kTopRow; r <= kCannonRow; ++r)
            if (r != 0) field.At(c, r) = kEmpty;
    for (int s = 1; s <= kSegments; ++s)
        for (int r = 1; r <= kLastFieldRow; ++r) field.Segment(s, r) = 0;
    play.specialInjected = false;
    play.newPatternDue = true;
}

bool RowTwentyHoldsBlock(const ShootingField& field) {
    for (int c = 1; c < kColumns; ++c) {
        const uint8_t cell = field.At(c, kLastFieldRow);
        if (cell != kEmpty && cell != kShot) return true;
    }
    return false;
}

}  // namespace shooting
