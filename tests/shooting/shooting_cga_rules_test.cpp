// The shooting game's CGA pattern table: the VGA patterns, ids and widths in the four-colour
// build's colours, two columns a cell longer; and the special clear that follows the table's
// special colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "games/shooting/shooting_field.h"

namespace shooting {
namespace {

// Walks the CGA and VGA pattern tables side by side, then puts the CGA one to work in a field.
// Length counts a column's filled cells from row 0 to the first empty one, and Cell reads a single
// cell; column 0 holds ids, so segments start at column 1. The later tests pass a table to a field
// through its patterns pointer, set before the clear, the set-up or the descent that depends on
// it.
int Length(const PatternRows& rows, int column) {
    int length = 0;
    while (length < kPatternRows && rows[static_cast<std::size_t>(length)][static_cast<std::size_t>(column)] != kEmpty) ++length;
    return length;
}

uint8_t Cell(const PatternRows& rows, int k, int c) { return rows[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]; }

TEST(ShootingCgaPatterns, TheVgaPatternsRecolouredWithTwoCellsMore) {
    for (int n = 0; n < kPatterns; ++n) {
        const PatternRows& vga = VgaPatterns().rows[static_cast<std::size_t>(n)];
        const PatternRows& cga = CgaPatterns().rows[static_cast<std::size_t>(n)];
        for (int k = 0; k < kPatternRows; ++k) EXPECT_EQ(Cell(cga, k, 0), Cell(vga, k, 0)) << n << " id column";
        // Entry 0 is the special pattern, whose widths are looked up under kSpecialId; for the
        // other entries the index is the id.
        const int id = n == 0 ? kSpecialId : n;
        std::set<uint8_t> pair;
        int column = 1;
        for (int s = 1; s <= kSegments; ++s) {
            const int w = SegmentWidth(id, s);
            if (w == 0) continue;
            const uint8_t colour = Cell(cga, 0, column);
            // The special colour stays out of the pair, which gathers ordinary colours only for
            // the check after the loop.
            if (Cell(vga, 0, column) == kSpecialColour) {
                EXPECT_EQ(colour, kCgaSpecialColour) << n;
            } else {
                pair.insert(colour);
                EXPECT_TRUE(colour >= 1 && colour <= 4) << n;
            }
            // The first segment is skipped because its left neighbour is the id column, not a
            // colour.
            if (column > 1) {
                EXPECT_NE(Cell(cga, 0, column - 1), colour) << n << " segment " << s;
            }
            bool differ = false;
            for (int c = column; c < column + w; ++c) {
                EXPECT_EQ(Cell(cga, 0, c), colour) << n << " the widths are the VGA ones";
                const bool longer = (n == 7 && c == 12) || (n == 33 && c == 15);
                EXPECT_EQ(Length(cga, c), Length(vga, c) + (longer ? 1 : 0)) << n << "," << c;
                // Length stops at the first gap, so this also catches a stray cell below it.
                for (int k = 0; k < kPatternRows; ++k) EXPECT_EQ(Cell(cga, k, c), k < Length(cga, c) ? colour : kEmpty) << n << "," << c;
                differ = differ || Length(cga, c) != Length(cga, column);
            }
            // At least one column must differ in length from the segment's first, so that shots
            // are needed to complete the rectangle.
            EXPECT_TRUE(differ) << "pattern " << n << " segment " << s << " comes as a rectangle";
            column += w;
        }
        // the segments alternate between 1 and 2 or between 3 and 4
        const std::set<uint8_t> low{1, 2}, high{3, 4};
        // Entry 0 may show a single ordinary colour, since its special segment was left out.
        EXPECT_TRUE(pair == low || pair == high || (n == 0 && pair.size() == 1)) << n;
    }
    EXPECT_EQ(Length(CgaPatterns().rows[7], 12), 5);
    EXPECT_EQ(Length(CgaPatterns().rows[33], 15), 5);
}

TEST(ShootingCgaPatterns, ASpecialClearIsOneOfTheTablesSpecialColour) {
    // Colours 8 and 9 are each tried with both tables: the two cells clear every time, and only
    // the special flag changes.
    const struct {
        const PatternTable* table;
        uint8_t colour;
        bool special;
    } cases[] = {
        {&CgaPatterns(), 9, true}, {&CgaPatterns(), 8, false}, {&VgaPatterns(), 8, true}, {&VgaPatterns(), 9, false},
    };
    for (const auto& c : cases) {
        ShootingField field;
        field.patterns = c.table;
        // the special pattern's first segment, two wide, filled to a rectangle of one row
        field.At(0, 1) = kSpecialId;
        for (int s = 1; s <= kSegments; ++s) field.Segment(s, 1) = 1;
        field.At(1, 1) = field.At(2, 1) = c.colour;
        const SegmentClear clear = ClearSegments(field);
        EXPECT_TRUE(clear.any);
        EXPECT_EQ(clear.cells, 2);
        EXPECT_EQ(clear.special, c.special) << int(c.colour);
    }
}

TEST(ShootingCgaPatterns, ANewGameKeepsTheFieldsTableAndDescendsWithIt) {
    ShootingField field;
    field.patterns = &CgaPatterns();
    FieldPlay play;
    SetUpField(field, play, 7, 4);
    EXPECT_EQ(field.patterns, &CgaPatterns());
    // Table row 4 lands in field row 5, the fifth cell that the VGA column lacks.
    EXPECT_EQ(field.At(12, 5), CgaPatterns().rows[7][4][12]) << "pattern 7's longer column stands in the field";
    // Without this, the comparison above would also pass if both cells were empty.
    EXPECT_NE(field.At(12, 5), kEmpty);
    // the special pattern comes into staging in the CGA colours
    play.clearCount = 15 * 4 + 16;
    // With 76 clears counted at level 4, the next descent starts the special pattern instead of
    // going on with pattern 7.
    play.newPatternDue = true;
    DescendField(field, play, 4, true);
    EXPECT_EQ(field.At(0, kTopRow), kSpecialId);
    EXPECT_EQ(field.At(1, kTopRow), kCgaSpecialColour);
}

}  // namespace
}  // namespace shooting
