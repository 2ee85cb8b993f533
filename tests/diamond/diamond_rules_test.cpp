// The diamond game's rules on wells set up by hand: which cells a landing removes, with the
// chains, the points and the quota; the level progression and the special pieces' countdowns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/diamond/diamond_rules.h"
#include "platform/machine.h"
#include "tests/support/test_support.h"

using namespace diamond;

namespace {

// Runs body as a program with an empty well inside its border.
void InDiamondProgram(const std::function<void()>& body) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([&] {
        DiamondGlobals& g = Game();
        g.options = DiamondOptions{};
        // The whole array becomes border first, and the loops then open only columns and rows
        // 1..kWellSize. What lies outside that square stays kBorder, so a piece standing on row 10
        // finds the cell below it taken.
        for (auto& column : g.well) column.fill(kBorder);
        for (int c = 1; c <= kWellSize; ++c)
            for (int r = 1; r <= kWellSize; ++r) Cell(c, r) = kEmpty;
        BuildCellOffsets();
        body();
    });
}

// Rows 1..10 from the top, '.' empty, '1'-'7' gems; fewer rows stand at the bottom.
void SetWell(const std::vector<std::string>& rows) {
    // Two strings give first = 9 and fill rows 9 and 10. Rows above first keep what they held, so
    // callers pad to kWellSize strings when the whole well has to be rewritten.
    const int first = kWellSize - static_cast<int>(rows.size()) + 1;
    for (size_t i = 0; i < rows.size(); ++i)
        for (int c = 1; c <= kWellSize; ++c) {
            // Each string needs kWellSize characters, because the index is not checked against its
            // length.
            const char ch = rows[i][static_cast<size_t>(c - 1)];
            Cell(c, first + static_cast<int>(i)) = ch == '.' ? kEmpty : static_cast<uint8_t>(ch - '0');
        }
}

// Reads the bottom count rows back in SetWell's notation, upper row first, so that a result
// compares directly with the strings of a case.
std::vector<std::string> WellRows(size_t count) {
    std::vector<std::string> rows;
    for (int r = kWellSize - static_cast<int>(count) + 1; r <= kWellSize; ++r) {
        std::string row;
        for (int c = 1; c <= kWellSize; ++c) row += Cell(c, r) == kEmpty ? '.' : static_cast<char>('0' + Cell(c, r));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

// With a match of three, a gem landing at column 3 of 11.11 lies in the windows 1-3, 2-4 and 3-5,
// which together take all five gems. One landing at column 5 of 1111 lies only in 3-5, so columns
// 1 and 2 stay.
TEST(DiamondLanding, RemovesMarksChainsScoresAndCountsAgainstTheQuota) {
    struct Case {
        const char* what;
        std::vector<std::string> before;  // the bottom rows
        std::vector<uint8_t> piece;       // bottom cell first; all 8 or 9 for a special piece
        int16_t column, row;
        uint8_t matchLength;
        // Ordinary removals lower this by the gems taken, 30 to 25 for five, while the rows with a
        // special piece expect it unchanged. In the quota row six gems go, three at the landing
        // and three in the chain, yet 3 ends at 0 and not at -3.
        int16_t gemsToClear;
        int32_t scoreBefore;
        std::vector<std::string> after;
        // A landing's first removal earns the square of the gems beyond matchLength times the
        // multiplier: 3, 4 and 5 gems give 0, 10 and 40. In the quota row the upper 2 then drops
        // onto two more, and that chain of three earns 3 * 10.
        int32_t points;
        int16_t gemsLeft;
        bool levelDone;
    };
    const std::vector<Case> cases = {
        {"a run of five completed in its middle goes whole",
         {"11.11....."}, {1}, 3, 10, 3, 30, 0, {".........."}, 4 * 10, 25, false},
        {"a run completed at its end loses the landed gem and two beside it",
         {"1111......"}, {1}, 5, 10, 3, 30, 0, {"11........"}, 0, 27, false},
        {"two windows crossing at the landed cell count each cell once",
         {"22.3......"}, {2, 2, 2}, 3, 10, 3, 30, 0, {"..........", "...3......"}, 4 * 10, 25, false},
        {"three on one of the same colour",
         {"1.........", "2........."}, {1, 1, 1}, 1, 8, 3, 30, 0, {"..........", "2........."}, 1 * 10, 26, false},
        {"type 8 turns the gems beside it and takes the run they make",
         {"1213......"}, {8}, 2, 9, 3, 30, 0, {"...3......"}, 0, 30, false},
        {"type 9 takes every gem of one colour; its chain scores nothing",
         {"2.........", "322.3....."}, {9}, 5, 9, 3, 30, 0, {"..........", ".........."}, 0, 30, false},
        {"a special piece on the floor removes only itself",
         {"..1.1....."}, {8, 8, 8}, 4, 10, 3, 30, 0, {"..1.1....."}, 0, 30, false},
        {"a quota met mid-chain lets the chain finish and score",
         {"2.........", "11........", "234.......", "243......."}, {1}, 3, 8, 3, 3, 0,
         {"..........", "..........", ".34.......", ".43......."}, 3 * 10, 0, true},
        {"the score adds its points in wrapping arithmetic",
         {"11.11....."}, {1}, 3, 10, 3, 30, INT32_MAX - 10, {".........."}, 4 * 10, 25, false},
    };
    // Besides the well, each case compares one pixel, (5, 5) inside every cell, with the same
    // pixel of the gem's tile, or with 0 where the cell is empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InDiamondProgram([&] {
            DiamondGlobals& g = Game();
            g.result.pieceLength = static_cast<uint8_t>(c.piece.size());
            g.result.matchLength = c.matchLength;
            g.multiplier = 10;
            g.gemsToClear = c.gemsToClear;
            g.result.score = c.scoreBefore;
            // A special piece fills every slot of the array, also those past pieceLength; an
            // ordinary one leaves the unused slots 0. The gems themselves start at slot 1, the
            // bottom cell.
            g.current.fill(c.piece[0] >= kSpecialAll8 ? c.piece[0] : 0);
            for (size_t i = 0; i < c.piece.size(); ++i) g.current[i + 1] = c.piece[i];
            std::vector<std::string> rows(kWellSize - c.before.size(), "..........");
            rows.insert(rows.end(), c.before.begin(), c.before.end());
            SetWell(rows);
            g.column = c.column;
            g.row = c.row;
            // The landing is resolved where the piece stands, so a case must place it on a gem or
            // on the floor.
            ASSERT_FALSE(CellIsFree(c.column, c.row + 1));
            // Drawing also writes the gems into the well, so it has to come before the landing is
            // resolved.
            DiamondDrawPiece();
            DiamondResolveLanding();
            EXPECT_EQ(WellRows(c.after.size()), c.after);
            // The subtraction is unsigned because the last case passes INT32_MAX: 2147483637 + 40
            // is stored as -2147483619, and the difference modulo 2^32 is still 40.
            EXPECT_EQ(static_cast<uint32_t>(g.result.score) - static_cast<uint32_t>(c.scoreBefore), static_cast<uint32_t>(c.points));
            EXPECT_EQ(g.gemsToClear, c.gemsLeft);
            EXPECT_EQ(g.levelDone, c.levelDone);
            // what stays on screen is what stays in the well
            for (int col = 1; col <= kWellSize; ++col)
                for (int r = 1; r <= kWellSize; ++r)
                    EXPECT_EQ(vpc::Pc().vga[static_cast<size_t>(CellOffset(col, r) + 5 * 320 + 5)],
                              Game().tiles[Cell(col, r)][5 * 16 + 5] * (Cell(col, r) != kEmpty))
                        << col << "," << r;
        });
    }
}

TEST(DiamondLanding, RemovalPointsAreCutToSixteenBits) {
    struct Case {
        uint16_t count;
        uint8_t step;
        uint16_t multiplier;
        uint8_t matchLength;
        uint16_t points;
    };
    // At step 0 the count beyond matchLength is squared: (5 - 3) * (5 - 3) * 36 = 144, and exactly
    // three gems earn 0. From step 1 on the whole count is multiplied by the square of the step,
    // so step 2 gives the factor 4 and step 9 gives 81. The last product keeps only 77760 - 65536
    // = 12224.
    const std::vector<Case> cases = {
        {3, 0, 36, 3, 0},
        {5, 0, 36, 3, 144},
        {7, 2, 19, 4, 7 * 19 * 4},
        {20, 9, 48, 3, static_cast<uint16_t>((20 * 48 * 81) % 65536)},  // 77760 wraps
    };
    for (const Case& c : cases) EXPECT_EQ(RemovalPoints(c.count, c.step, c.multiplier, c.matchLength), c.points) << c.count << " at " << int(c.step);
}

TEST(DiamondLevels, DifficultyRisesInItsOrderAndTheQuotaStopsAtAHundred) {
    InDiamondProgram([] {
        DiamondGlobals& g = Game();
        g.options.specialPiecesOn = true;
        g.options.colours = 7;
        g.options.matchLength = 3;
        g.options.speed = 8;
        g.options.pieceLength = 3;
        DiamondNewGame();
        EXPECT_EQ(g.levelQuota, 30);
        EXPECT_EQ(g.basePeriod, 10);
        struct Level {
            uint8_t speed, colours, match, piece;
            uint16_t quota;
        };
        // The settings advance like the digits of a counter. Speed goes from 8 to 9; the next
        // level puts it back to 8 and raises the match length; when both are at their top they
        // fall back and the piece grows to 4. Colours start at their top of 7 here. Once nothing
        // can rise, the last row simply repeats.
        const std::vector<Level> levels = {
            {9, 7, 3, 3, 40}, {8, 7, 4, 3, 50}, {9, 7, 4, 3, 60},  {8, 7, 3, 4, 70},
            {9, 7, 3, 4, 80}, {8, 7, 4, 4, 90}, {9, 7, 4, 4, 100}, {9, 7, 4, 4, 100},
        };
        for (const Level& l : levels) {
            // A gem is planted before each call so that the check for an emptied well has
            // something to find.
            Cell(4, 10) = 3;
            DiamondNextLevel();
            EXPECT_EQ(g.result.speed, l.speed);
            EXPECT_EQ(g.result.colours, l.colours);
            EXPECT_EQ(g.result.matchLength, l.match);
            EXPECT_EQ(g.result.pieceLength, l.piece);
            EXPECT_EQ(g.levelQuota, l.quota);
            EXPECT_EQ(g.gemsToClear, static_cast<int16_t>(l.quota));
            EXPECT_EQ(g.multiplier, l.speed + l.colours + l.match + l.piece);
            EXPECT_EQ(g.basePeriod, 18 - l.speed);
            EXPECT_TRUE(CellIsFree(4, 10)) << "the well is emptied";
            for (int i = 1; i <= l.piece; ++i) {
                EXPECT_GE(g.current[static_cast<size_t>(i)], 1);
                EXPECT_LE(g.current[static_cast<size_t>(i)], 7) << "a level's first piece is never special";
                EXPECT_LE(g.next[static_cast<size_t>(i)], 7);
            }
        }
    });
}

// Speed climbs 7, 8, 9 over two calls. The third call raises the colours to 6 and returns speed to
// 7, the value in the options, not to a fixed minimum.
TEST(DiamondLevels, LowerSettingsGoBackToTheOptions) {
    InDiamondProgram([] {
        DiamondGlobals& g = Game();
        g.options.colours = 5;
        g.options.speed = 7;
        DiamondNewGame();
        DiamondNextLevel();
        EXPECT_EQ(g.multiplier, 19) << "5 colours, piece 3, match 3, speed 8";
        DiamondNextLevel();
        DiamondNextLevel();
        EXPECT_EQ(g.result.speed, 7);
        EXPECT_EQ(g.result.colours, 6);
    });
}

TEST(DiamondPieces, CountdownsBringType8ThenType9AndNothingSpecialWhenOff) {
    InDiamondProgram([] {
        DiamondGlobals& g = Game();
        g.options.specialPiecesOn = true;
        DiamondNewGame();
        EXPECT_GE(g.countdownTo8, 5);
        EXPECT_LE(g.countdownTo8, 9);
        EXPECT_GE(g.countdownTo9, 7);
        EXPECT_LE(g.countdownTo9, 16);
        // Both countdowns run out on the same spawn. Type 8 wins and its own countdown is drawn
        // anew, while type 9 keeps its 1 and so comes on the following spawn. A special piece
        // appears in next first and reaches current one spawn later.
        g.countdownTo8 = 1;
        g.countdownTo9 = 1;
        ASSERT_TRUE(DiamondSpawnPiece());
        EXPECT_EQ(g.next[1], kSpecialAll8);
        EXPECT_EQ(g.next[3], kSpecialAll8);
        EXPECT_EQ(g.countdownTo9, 1) << "given back";
        EXPECT_GE(g.countdownTo8, 5);
        ASSERT_TRUE(DiamondSpawnPiece());
        EXPECT_EQ(g.current[1], kSpecialAll8);
        EXPECT_EQ(g.next[1], kSpecialAll9);
        EXPECT_GE(g.countdownTo9, 7);
        EXPECT_EQ(g.column, 5);
        EXPECT_EQ(g.row, 1);

        g.options.specialPiecesOn = false;
        DiamondNewGame();
        // Spawning does not put the piece into the well; otherwise the second call would already
        // find the start cell taken.
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(DiamondSpawnPiece());
            for (int k = 1; k <= 3; ++k) ASSERT_LE(g.current[static_cast<size_t>(k)], 5);
        }
        Cell(5, 1) = 2;
        EXPECT_FALSE(DiamondSpawnPiece()) << "the start cell taken";
    });
}

TEST(DiamondPieces, RotationAndDrawingKeepCellsAboveTheWellOut) {
    InDiamondProgram([] {
        DiamondGlobals& g = Game();
        g.result.pieceLength = 4;
        // With its bottom cell on row 1, slots 2 to 4 of this piece belong to rows 0 and above,
        // where the border has to survive.
        g.current = {0, 1, 2, 3, 4};
        g.column = 5;
        g.row = 1;
        DiamondDrawPiece();
        EXPECT_EQ(Cell(5, 1), 1);
        EXPECT_EQ(Cell(5, 0), kBorder) << "cells above row 1 are never written";
        RotatePieceColours();
        // The top gem moves to the bottom slot and the others go up by one; slot 0 takes no part.
        // On row 3 this puts 4, 1 and 2 on rows 3, 2 and 1, and the last gem stays outside the
        // well.
        EXPECT_EQ(g.current, (PieceColours{0, 4, 1, 2, 3}));
        g.row = 3;
        DiamondDrawPiece();
        EXPECT_EQ(Cell(5, 3), 4);
        EXPECT_EQ(Cell(5, 1), 2);
        DiamondErasePiece();
        for (int r = 1; r <= 3; ++r) EXPECT_TRUE(CellIsFree(5, r));
    });
}

TEST(DiamondPieces, SideMovesStopAtGemsAndWallsAndDropsFallToTheStack) {
    struct Case {
        const char* what;
        std::vector<std::string> before;  // the bottom rows
        int16_t column, row;
        uint8_t key;
        int16_t columnAfter, rowAfter;
    };
    // The keys are 75 for left, 77 for right and 80 for the drop. In the second row the piece
    // covers rows 6 to 8 and only its bottom cell meets a gem, which is enough to stop it. In the
    // last row the stack begins at row 9, so the drop ends on row 8.
    const std::vector<Case> cases = {
        {"left into a free column", {"1........."}, 3, 5, 75, 2, 5},
        {"left beside a gem", {".4........", ".44.......", ".44......."}, 3, 8, 75, 3, 8},
        {"left at the wall", {".........."}, 1, 5, 75, 1, 5},
        {"right at the wall", {".........."}, 10, 5, 77, 10, 5},
        {"right over a lower stack", {".....1...."}, 5, 7, 77, 6, 7},
        {"drop onto the stack", {"....1.....", "....2....."}, 5, 3, 80, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InDiamondProgram([&] {
            DiamondGlobals& g = Game();
            g.result.pieceLength = 3;
            g.current = {0, 1, 2, 3, 0};
            std::vector<std::string> rows(kWellSize - c.before.size(), "..........");
            rows.insert(rows.end(), c.before.begin(), c.before.end());
            SetWell(rows);
            g.column = c.column;
            g.row = c.row;
            DiamondDrawPiece();
            DiamondKeyMove(c.key);
            EXPECT_EQ(g.column, c.columnAfter);
            EXPECT_EQ(g.row, c.rowAfter);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(Cell(g.column, g.row - k), k + 1);
            // A drop keeps its column, so this check applies to side moves that succeeded.
            if (g.column != c.column) {
                for (int k = 0; k < 3; ++k) EXPECT_TRUE(CellIsFree(c.column, c.row - k)) << "the old cells emptied";
            }
        });
    }
}
