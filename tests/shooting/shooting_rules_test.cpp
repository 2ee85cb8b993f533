/*
 * Checks the shooting game's pattern tables and field rules by calling them directly, with no
 * screen or keyboard. The pattern tests read the tables; the rule tests fire and step shots, move
 * the blocks down or feed the scoring, then compare cells and play state. Cells are addressed by
 * column, then row: column 0 carries pattern ids, columns 1 to 15 the blocks, rows from 1 down are
 * the field, and the negative rows stage the next pattern. What a segment check removes is handed
 * to the scoring, which updates score, level and descent interval.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "games/shooting/shooting_field.h"

namespace shooting {
namespace {

// A shot step as the game makes it: the drawing erases the trails of the shown cells before
// the segment check (column 0's id 101 is no trail).
SegmentClear Step(ShootingField& field) {
    StepShots(field);
    for (int c = 1; c < kColumns; ++c)
        for (int r = 1; r <= kLastFieldRow; ++r)
            if (field.At(c, r) == kTrail) field.At(c, r) = kEmpty;
    return ClearSegments(field);
}

// Fires in a column and steps until the shot has come to rest or gone; what the checks
// removed on the way is added up.
SegmentClear FireAndSettle(ShootingField& field, uint16_t column) {
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(FireShot(field, column));
    SegmentClear total;
    // A shot needs 20 steps from the cannon to row 1 and a 21st to leave the field, so 22 settle
    // it wherever it ends.
    for (int step = 0; step < 22; ++step) {
        const SegmentClear clear = Step(field);
        total.cells = static_cast<uint16_t>(total.cells + clear.cells);
        total.any = total.any || clear.any;
        total.special = total.special || clear.special;
    }
    return total;
}

// Counts the filled cells of a column from the top row down to the first empty one: column 2 of
// pattern 1 gives 3, column 5 gives 1. The bound is tested first, so a full column never reads
// past the last row.
int Length(const PatternRows& rows, int column) {
    int length = 0;
    while (length < kPatternRows && rows[static_cast<std::size_t>(length)][static_cast<std::size_t>(column)] != kEmpty) ++length;
    return length;
}

TEST(ShootingPatterns, TheTwoGivenPatternsAndTheWidthsOfTheirTopRows) {
    const std::array<std::array<int, 16>, 5> one{{{1, 7, 7, 4, 4, 4, 4, 6, 6, 6, 6, 5, 5, 5, 5, 5},
                                                  {0, 7, 7, 4, 4, 0, 4, 6, 0, 6, 0, 0, 5, 5, 5, 0},
                                                  {0, 7, 7, 4, 4, 0, 4, 6, 0, 6, 0, 0, 5, 0, 5, 0},
                                                  {0, 7, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0},
                                                  {0, 7, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0}}};
    for (int k = 0; k < 5; ++k)
        for (int c = 0; c < 16; ++c) {
            const int v = one[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
            EXPECT_EQ(Pattern(1)[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], v) << k << "," << c;
            // The special pattern has pattern 1's shape: colours 7 and 6 become 8, the others
            // stay, and the id cell holds 101 instead of 1.
            const int special = c == 0 ? (k == 0 ? 101 : 0) : (v == 7 || v == 6 ? 8 : v);
            EXPECT_EQ(Pattern(0)[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], special) << k << "," << c;
        }
    const std::array<uint8_t, 15> two{9, 9, 15, 15, 15, 15, 14, 14, 14, 14, 14, 13, 13, 13, 13};
    const std::array<uint8_t, 15> three{4, 4, 3, 3, 3, 5, 5, 5, 5, 5, 2, 2, 6, 6, 6};
    for (int c = 1; c < 16; ++c) {
        // The lists leave out the id column, hence c - 1: column 1 is compared with entry 0.
        EXPECT_EQ(Pattern(2)[0][static_cast<std::size_t>(c)], two[static_cast<std::size_t>(c - 1)]);
        EXPECT_EQ(Pattern(3)[0][static_cast<std::size_t>(c)], three[static_cast<std::size_t>(c - 1)]);
    }
    // A width of 0 marks a segment the pattern does not have. The widths add up to the 15 block
    // columns, as in 2 + 4 + 4 + 5; ids 100 and 101 share pattern 1's widths.
    const struct {
        int id;
        std::array<int, 5> widths;
    } cases[] = {{1, {2, 4, 4, 5, 0}}, {100, {2, 4, 4, 5, 0}}, {101, {2, 4, 4, 5, 0}},
                 {2, {2, 4, 5, 4, 0}}, {3, {2, 3, 5, 2, 3}}};
    for (const auto& c : cases)
        for (int s = 1; s <= 5; ++s) EXPECT_EQ(SegmentWidth(c.id, s), c.widths[static_cast<std::size_t>(s - 1)]) << c.id << "," << s;
}

TEST(ShootingPatterns, EveryPatternKeepsTheRulesAndItsWidths) {
    for (int n = 0; n < kPatterns; ++n) {
        const PatternRows& p = Pattern(n);
        const int id = n == 0 ? 101 : n;
        EXPECT_EQ(p[0][0], id);
        for (int k = 1; k < 5; ++k) EXPECT_EQ(p[static_cast<std::size_t>(k)][0], 0);
        // The walk starts right of the id column and moves on by each segment's width, so it must
        // end at 16 if the widths cover the row exactly.
        int column = 1, specials = 0, segments = 0;
        for (int s = 1; s <= 5; ++s) {
            const int w = SegmentWidth(id, s);
            if (w == 0) continue;
            ++segments;
            EXPECT_TRUE(w >= 2 && w <= 5) << n;
            const uint8_t colour = p[0][static_cast<std::size_t>(column)];
            EXPECT_TRUE(colour >= 1 && colour <= 15) << n;
            if (colour == kSpecialColour) ++specials;
            // Neighbouring segments must differ in colour; the first one has only the id cell to
            // its left, so it is not compared.
            if (column > 1) {
                EXPECT_NE(p[0][static_cast<std::size_t>(column - 1)], colour) << n;
            }
            bool differ = false;
            for (int c = column; c < column + w; ++c) {
                const int length = Length(p, c);
                EXPECT_GE(length, 1) << n;
                // Length stops at the first gap, so requiring empty cells from there down rules
                // out holes and loose cells as well as a wrong colour.
                for (int k = 0; k < 5; ++k)
                    EXPECT_EQ(p[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)], k < length ? colour : 0) << n << "," << c;
                // One column of another length is enough to make the lower edge uneven, which
                // leaves gaps for shots to fill.
                differ = differ || length != Length(p, column);
            }
            EXPECT_TRUE(differ) << "pattern " << n << " segment " << s << " comes as a rectangle";
            column += w;
        }
        EXPECT_EQ(column, 16) << n;
        EXPECT_TRUE(segments >= 3 && segments <= 5) << n;
        EXPECT_EQ(specials, n == 0 ? 2 : 0) << n;
    }
    // The CGA table adds a cell under these columns.
    EXPECT_EQ(Length(Pattern(7), 12), 4);
    EXPECT_EQ(Length(Pattern(33), 15), 4);
}

TEST(ShootingRules, AShotRisesARowAStepAndLeavesTheFieldPastRowOne) {
    ShootingField field;
    ASSERT_TRUE(FireShot(field, 5));
    EXPECT_EQ(field.At(5, kCannonRow), kShot);
    for (int step = 1; step <= 20; ++step) {
        Step(field);
        EXPECT_EQ(field.At(5, 21 - step), kShot) << step;
        EXPECT_EQ(field.At(5, 22 - step), kEmpty) << step;
    }
    Step(field);
    // Starts at the staging rows, so a shot that went on above row 1 instead of vanishing would be
    // found.
    for (int r = kTopRow; r <= kCannonRow; ++r) EXPECT_EQ(field.At(5, r), kEmpty) << r;
    // While a shot is in row 20 the cannon cannot fire there.
    ASSERT_TRUE(FireShot(field, 5));
    Step(field);
    EXPECT_FALSE(FireShot(field, 5));
}

TEST(ShootingRules, PatternOnesFirstSegmentFilledByTwoShotsVanishesForFiftyPoints) {
    ShootingField field;
    FieldPlay play;
    // Pattern 1 at level 2: column 1 is filled in rows 1 to 5, column 2 only in rows 1 to 3, so
    // two shots in column 2 complete the segment, 2 x 5 = 10 cells.
    SetUpField(field, play, 1, 2);
    EXPECT_EQ(FireAndSettle(field, 2).cells, 0);
    EXPECT_EQ(field.At(2, 4), 7);  // stopped under the third cell
    const SegmentClear clear = FireAndSettle(field, 2);
    EXPECT_EQ(clear.cells, 10);
    EXPECT_FALSE(clear.special);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(field.At(1, r) | field.At(2, r), 0) << r;
    // The segment's entry for row 1 falls to 0 once it is cleared, while its untouched neighbour
    // keeps 1.
    EXPECT_EQ(field.Segment(1, 1), 0);
    EXPECT_EQ(field.Segment(2, 1), 1);
    uint32_t score = 0;
    uint16_t level = 2;
    // False means that no special segment was cleared; the level then stays as it is.
    EXPECT_FALSE(ScoreClear(clear, play, score, level));
    EXPECT_EQ(score, 50u);
    EXPECT_EQ(play.clearCount, 1);
}

TEST(ShootingRules, ACellOfTheSegmentsColourBelowKeepsItUntilThatRowIsFullToo) {
    ShootingField field;
    FieldPlay play;
    SetUpField(field, play, 1, 2);
    FireAndSettle(field, 1);  // under column 1's fifth cell: row 6
    EXPECT_EQ(field.At(1, 6), 7);
    FireAndSettle(field, 2);
    EXPECT_EQ(FireAndSettle(field, 2).cells, 0);  // rows 1-5 full, row 6 holds a 7
    // The third shot fills row 6 of column 2, so six full rows of two cells go together.
    EXPECT_EQ(FireAndSettle(field, 2).cells, 12);
}

TEST(ShootingRules, ADescentMovesEverythingButShotsAndABlockComingOntoAShotTakesIt) {
    ShootingField field;
    FieldPlay play;
    play.rowsLeft = 3;
    // The block stands directly above the shot, so one descent brings it into the shot's cell.
    field.At(3, 20) = kShot;
    field.At(3, 19) = 9;
    field.At(6, 20) = kShot;  // nothing above: stays
    field.At(6, 18) = 4;
    field.At(10, 12) = 2;
    DescendField(field, play, 2, true);
    EXPECT_EQ(field.At(3, 20), 9);
    EXPECT_EQ(field.At(6, 20), kShot);
    EXPECT_EQ(field.At(6, 19), 4);
    EXPECT_EQ(field.At(10, 13), 2);
    EXPECT_EQ(field.At(10, 12), 0);
    EXPECT_TRUE(RowTwentyHoldsBlock(field));
    // With the block replaced, row 20 holds shots alone, and these do not count as blocks.
    field.At(3, 20) = kShot;
    EXPECT_FALSE(RowTwentyHoldsBlock(field));
}

TEST(ShootingRules, StagingFeedsTheNextPatternBottomRowFirstAndNinetyNineWrapsToOne) {
    ShootingField field;
    FieldPlay play;
    SetUpField(field, play, 98, 2);
    for (int k = 0; k < 5; ++k)
        for (int c = 0; c < 16; ++c) {
            EXPECT_EQ(field.At(c, 1 + k), Pattern(98)[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
            // The staged pattern lies in rows -5 to -1 in the same order as on the field, its top
            // row at -5.
            EXPECT_EQ(field.At(c, -5 + k), Pattern(99)[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)]);
        }
    EXPECT_EQ(play.descentInterval, 44);
    for (int d = 1; d <= 5; ++d) {
        DescendField(field, play, 2, true);
        // Row 0 is passed over: the first descent brings row -1, the pattern's index 4, straight
        // to row 1, and the fifth brings index 0.
        for (int c = 1; c < 16; ++c) EXPECT_EQ(field.At(c, 1), Pattern(99)[static_cast<std::size_t>(5 - d)][static_cast<std::size_t>(c)]) << d;
    }
    // Ids move down with their top rows, so after five descents 98 has gone from row 1 to row 6
    // and 99 stands in row 1.
    EXPECT_EQ(field.At(0, 1), 99);
    EXPECT_EQ(field.At(0, 6), 98);
    EXPECT_EQ(field.Segment(3, 1), 1);
    EXPECT_EQ(field.Segment(3, 6), 1);
    EXPECT_EQ(play.stagingPattern, 1);
    EXPECT_EQ(field.At(0, -5), 1);
}

TEST(ShootingRules, TheSpecialPatternComesAtLevelTwoAfterTheFortySixthScoringStep) {
    // One case meets the conditions; each of the others breaks a single one: too few scoring
    // steps, not allowed, or already injected.
    const struct {
        uint16_t clearCount;
        bool allowed, injectedBefore, special;
    } cases[] = {{45, true, false, false}, {46, true, false, true}, {46, false, false, false}, {46, true, true, false}};
    for (const auto& c : cases) {
        ShootingField field;
        FieldPlay play;
        SetUpField(field, play, 10, 2);
        play.clearCount = c.clearCount;
        play.specialInjected = c.injectedBefore;
        // The setup stages 11, so the fifth descent uses it up and stages what would be 12.
        for (int d = 0; d < 5; ++d) DescendField(field, play, 2, c.allowed);
        EXPECT_EQ(field.At(0, -5), c.special ? 101 : 12) << c.clearCount;
        EXPECT_EQ(play.patternCounter, 12);  // the number is used up all the same
        EXPECT_EQ(play.specialInjected, c.special || c.injectedBefore);
    }
}

TEST(ShootingRules, ASpecialClearWipesTheFieldKeepingRowZeroAndLoadsTheNextPattern) {
    ShootingField field;
    FieldPlay play;
    SetUpField(field, play, 1, 2);
    // Overwrites only rows 1 to 5, so pattern 2 remains staged. The special pattern has pattern
    // 1's shape, so again two shots in column 2 complete the first segment.
    for (int k = 0; k < 5; ++k)
        for (int c = 0; c < 16; ++c) field.At(c, 1 + k) = Pattern(0)[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
    FireAndSettle(field, 2);
    const SegmentClear clear = FireAndSettle(field, 2);
    EXPECT_TRUE(clear.special);
    uint32_t score = 0;
    uint16_t level = 2;
    ASSERT_TRUE(ScoreClear(clear, play, score, level));
    EXPECT_EQ(level, 3);
    EXPECT_EQ(play.descentInterval, 43);
    // Set by hand, as the special pattern was written in directly rather than injected; otherwise
    // the wipe's reset of the flag would not show.
    play.specialInjected = true;
    // A marker in row 0, the one row the wipe must keep.
    field.At(4, 0) = 3;
    WipeField(field, play);
    for (int c = 0; c < 16; ++c)
        for (int r = kTopRow; r <= kCannonRow; ++r) EXPECT_EQ(field.At(c, r), r == 0 && c == 4 ? 3 : 0) << c << "," << r;
    EXPECT_FALSE(play.specialInjected);
    DescendField(field, play, level, true);
    EXPECT_EQ(field.At(0, -5), 3);  // pattern 2 was in staging: the sequence goes on with 3
    EXPECT_EQ(play.rowsLeft, 5);
}

TEST(ShootingRules, LevelTenStaysAndTheIntervalNeverFallsBelowOneTick) {
    // A special clear takes one tick off the interval and adds a level, with limits of 1 tick and
    // level 10: from level 9 at 9 ticks to level 10 at 8.
    const struct {
        uint16_t level;
        int16_t interval;
        uint16_t levelAfter;
        int16_t intervalAfter;
    } cases[] = {{10, 4, 10, 3}, {9, 9, 10, 8}, {10, 1, 10, 1}};
    for (const auto& c : cases) {
        FieldPlay play;
        play.descentInterval = c.interval;
        uint32_t score = 7;
        uint16_t level = c.level;
        // Ten cells add 50 points to the 7 already there, so the score is added to and not
        // replaced.
        EXPECT_TRUE(ScoreClear({10, true, true}, play, score, level));
        EXPECT_EQ(level, c.levelAfter);
        EXPECT_EQ(play.descentInterval, c.intervalAfter);
        EXPECT_EQ(score, 57u);
    }
}

}  // namespace
}  // namespace shooting
