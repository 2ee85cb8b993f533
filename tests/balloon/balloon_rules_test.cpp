// The balloon game's rules on a board set up by hand: locking and scoring with cascades and
// tough blocks, the balloon's rise and the won level, the next level after the last one, and
// every level of the shipped level file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "programs/entries.h"
#include "runtime/palette.h"
#include "tests/support/balloon_fixture.h"
#include "tests/support/test_support.h"

using namespace balloon;
using balloon_fixture::LevelRecord;

namespace {

// Runs body as a balloon program with an empty well, walls around it and no level file.
void InBalloonProgram(const std::function<void()>& body) {
    // Each call builds its own machine, so a test that calls this in a loop starts every case from
    // a new one.
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([&] {
        gameframe::Frame().form = &BalloonVgaForm();
        BalloonGlobals& g = Game();
        // The whole board is made wall first and only rows 1 to kWellRows and columns 1 to
        // kWellColumns are emptied afterwards, so the border cells stay wall and board indices in
        // the well count from 1.
        for (auto& row : g.board) row.fill(kWall);
        for (int r = 1; r <= kWellRows; ++r)
            for (int c = 1; c <= kWellColumns; ++c) g.board[static_cast<size_t>(r)][static_cast<size_t>(c)] = kEmpty;
        BuildCellOffsets();
        body();
    });
}

// Puts the rows given (as in the fixture's level records) at the bottom of the well.
void SetBottomRows(const std::vector<std::string>& rows) {
    // Rows missing at the top are padded with empty ones. The subtraction is unsigned, so rows
    // must hold at most kWellRows strings, each 12 characters wide.
    std::vector<std::string> all(kWellRows - rows.size(), "............");
    all.insert(all.end(), rows.begin(), rows.end());
    const auto record = LevelRecord(all);
    // The record is row by row, 12 bytes a row and counted from 0, while the board counts from 1:
    // cell (18, 1) comes from byte 17 * 12 + 0 = 204. Every cell of the well is overwritten, so
    // blocks placed by hand must be set after this call.
    for (int r = 1; r <= kWellRows; ++r)
        for (int c = 1; c <= kWellColumns; ++c)
            Game().board[static_cast<size_t>(r)][static_cast<size_t>(c)] = record[static_cast<size_t>((r - 1) * 12 + c - 1)];
}

// Takes the row first, unlike LockAt and PieceFits, which take the column before the row.
uint8_t Cell(int row, int column) { return Game().board[static_cast<size_t>(row)][static_cast<size_t>(column)]; }

// Drops the piece at (column, row) and locks it there, as the play loop does.
void LockAt(uint8_t shape, uint8_t rotation, int16_t column, int16_t row) {
    BalloonGlobals& g = Game();
    g.shape = shape;
    g.rotation = rotation;
    // The colour is the value the piece's cells have on the board once locked, so tests recognise
    // them there as 3.
    g.colour = 3;
    g.column = column;
    g.row = row;
    // A failed ASSERT leaves only this function: the piece is then not locked, but the calling
    // test runs on to its own checks.
    ASSERT_TRUE(PieceFits(shape, rotation, column, row));
    BalloonDrawPiece(shape, rotation);
    BalloonLockPiece();
}

}  // namespace

TEST(BalloonRules, LockingScoresTheRowsItCompletesAndTheCascadesAfter) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // the bottom of the well
        uint8_t shape, rotation;
        int16_t column, row;
        int32_t points;
    };
    // Locking alone gives 25 points. Rows completed together add 10 times the square of their
    // number: 10 for one, 40 for two, 160 for four. Shape 1 in rotation 1 is an upright bar
    // reaching from one row above the given row to two below it, so at row 16 it fills column 1 of
    // rows 15 to 18. In the cascade case it stands at row 15 and completes row 17 for 10; the cell
    // that then drops into row 18 completes that row for another 10 plus 100.
    const std::vector<Case> cases = {
        {"no row", {"..1111111111"}, 2, 0, 5, 16, 25},
        {"one row", {".11111111111"}, 1, 1, 1, 16, 25 + 10},
        {"two rows", {".11111111111", ".11111111111"}, 1, 1, 1, 16, 25 + 40},
        {"four rows", {".11111111111", ".11111111111", ".11111111111", ".11111111111"}, 1, 1, 1, 16, 25 + 160},
        // clearing row 17 lets the piece cell in row 16 settle into row 18's gap: a cascade
        {"cascade", {"...........p", ".11111111111", "11111111111."}, 1, 1, 1, 15, 25 + 10 + 10 + 100},
    };
    for (const Case& c : cases) {
        InBalloonProgram([&] {
            SetBottomRows(c.rows);
            // Starting from a score other than 0 shows that points are added to the score and do
            // not replace it.
            Game().GameScore = 1000;
            LockAt(c.shape, c.rotation, c.column, c.row);
            EXPECT_EQ(Game().GameScore, 1000 + c.points) << c.what;
        });
    }
}

TEST(BalloonRules, ToughBlocksLoseAStepPerClearAndFixedBlocksStay) {
    struct Case {
        char block;
        uint8_t after;
    };
    // 'T' outlasts two clears: the first leaves kToughBlock, and the next, shown by 't', leaves
    // 13, the value of an ordinary level block. 'X' is unchanged by a clear, and '3' is an
    // ordinary block that goes at once.
    for (const Case& c : {Case{'T', kToughBlock}, Case{'t', 13}, Case{'X', kFixedBlock}, Case{'3', kEmpty}}) {
        InBalloonProgram([&] {
            std::string row = "1111.1111111";
            // String index 4 is column 5, where the block under test closes the row; index 0 is
            // opened instead, so that column 1 is the only gap for the bar.
            row[4] = c.block;
            row[0] = '.';
            SetBottomRows({row});
            LockAt(1, 1, 1, 16);  // the bar fills column 1 of row 18
            EXPECT_EQ(Cell(18, 5), c.after) << c.block;
            EXPECT_EQ(Cell(18, 2), kEmpty) << "the row's other blocks are cleared";
            // 25 for the lock and 10 for the row, the same in all four cases: a row counts as
            // cleared even when a tough or fixed block stays behind in it.
            EXPECT_EQ(Game().GameScore, 35);
            // the bar's three cells above have come down into the cleared row and above it
            EXPECT_EQ(Cell(18, 1), 3);
            // The bar stood in rows 15 to 18. Its cell in row 18 went with the row, and the other
            // three moved down by one, to rows 16 to 18, which leaves row 15 empty.
            EXPECT_EQ(Cell(16, 1), 3);
            EXPECT_EQ(Cell(15, 1), kEmpty);
        });
    }
}

TEST(BalloonRules, PieceCellsFallOnlyIntoEmptyCellsAndLevelBlocksStay) {
    InBalloonProgram([&] {
        // The letter 'p' is a cell left by an earlier piece, stored as 1, and '5' is a level
        // block, stored as 13. Both columns lose their support in row 18, so the difference in
        // what falls comes from the kind of cell alone.
        SetBottomRows({".p..........", ".5p.........", ".11111111111"});
        LockAt(1, 1, 1, 16);  // completes row 18 only
        EXPECT_EQ(Cell(17, 2), 13) << "a level block above a cleared row stays in place";
        EXPECT_EQ(Cell(16, 2), 1) << "a piece cell resting on a block stays";
        EXPECT_EQ(Cell(18, 3), 1) << "a piece cell above an emptied cell falls into it";
        EXPECT_EQ(Cell(17, 3), kEmpty);
    });
}

TEST(BalloonRules, ARowThatCanNeverBeClearedEndsTheCascade) {
    InBalloonProgram([&] {
        SetBottomRows({"............", "XXXXXXXXXXXX"});
        // The flat bar lies in row 17 and does not complete it, but the scan reaches the row
        // below. Row 18 is still full after its clear, so a cascade that went on for as long as it
        // found a full row would never end.
        LockAt(1, 0, 3, 17);  // the scan of the piece's rows finds row 18 full
        EXPECT_EQ(Game().GameScore, 25) << "a clear that changes nothing scores nothing, and ends";
        for (int c = 1; c <= 12; ++c) EXPECT_EQ(Cell(18, c), kFixedBlock);
    });
}

TEST(BalloonRules, TheBalloonRisesFivePixelsAStepAndWinsAtTheTop) {
    InBalloonProgram([&] {
        BalloonGlobals& g = Game();
        g.balloonImageUsable = false;  // no picture loaded: nothing to draw
        g.balloonColumn = 5;
        g.balloonRow = 3;
        g.balloonDx = g.balloonDy = 0;
        // The offset reaches -10 before the row number changes: row 3 with -10 is followed by row
        // 2 with -5, an even rise of 5 pixels if a row is 10 pixels high. Two rows therefore take
        // four steps, and the fifth brings the row number to 1.
        const int16_t rows[] = {3, 3, 2, 2, 1};
        const int16_t dys[] = {-5, -10, -5, -10, 0};
        for (int step = 0; step < 5; ++step) {
            // Checked before each step, so a win that came earlier than the fifth step would fail
            // here.
            EXPECT_FALSE(g.levelWon) << step;
            BalloonStep();
            EXPECT_EQ(g.balloonRow, rows[step]) << step;
            if (step < 4) {
                EXPECT_EQ(g.balloonDy, dys[step]) << step;
            }
        }
        EXPECT_TRUE(g.levelWon) << "row 1 wins at the fifth step from row 3";
    });
}

TEST(BalloonRules, ABlockedBalloonDriftsOnlyTowardsFreeSides) {
    InBalloonProgram([&] {
        BalloonGlobals& g = Game();
        g.balloonImageUsable = false;
        // The balloon covers two by two cells. The three blocks in row 16 lie over columns 1 to 3,
        // so it cannot rise from column 1, nor from column 2 after drifting there.
        SetBottomRows({"111.........", "BB..........", "BB.........."});
        for (size_t r = 17; r <= 18; ++r)
            for (size_t c = 1; c <= 2; ++c) g.board[r][c] = kEmpty;  // as the board's first drawing leaves them
        g.balloonColumn = 1;
        g.balloonRow = 17;
        bool movedRight = false;
        // Stops at the first step that brings the balloon to column 2; 60 is only a bound, so that
        // a balloon that never moves fails the test and does not hang it.
        for (int step = 0; step < 60 && g.balloonColumn == 1; ++step) {
            BalloonStep();
            movedRight = g.balloonColumn == 2;
            if (!movedRight) {
                EXPECT_GE(g.balloonDx, 0) << "the wall on its left is never free";
            }
        }
        EXPECT_TRUE(movedRight) << "it drifts right, where its top row has room";
        EXPECT_EQ(g.balloonRow, 17);
    });
}

TEST(BalloonRules, AfterTheLastLevelTheGameGoesOnAtLevel1OrReplaysTheLevelWon) {
    const std::string dir = vpc::test::MakeTempDir("balloon-wrap");
    std::vector<std::string> rows(18, "............");
    // Indices 14 and 15 are rows 15 and 16, and the markers stand in columns 2 and 3, so the
    // balloon's top left cell is row 15, column 2, as checked after the level change.
    rows[14] = rows[15] = ".BB.........";
    const auto withBalloon = LevelRecord(rows);
    const auto withoutBalloon = LevelRecord(std::vector<std::string>(18, "............"));
    struct Case {
        const char* what;
        balloon_fixture::Bytes file;
        int expectedLevel;
    };
    for (const Case& c : {Case{"level 1 has a balloon", balloon_fixture::Repeat(withBalloon, 3), 1},
                          Case{"level 1 has none", [&] {
                                   auto b = balloon_fixture::Repeat(withBalloon, 3);
                                   // Overwrites the first record only; levels 2 and 3 keep their
                                   // balloon, so the game has level 3 to fall back on.
                                   std::copy(withoutBalloon.begin(), withoutBalloon.end(), b.begin());
                                   return b;
                               }(), 3}}) {
        vpc::test::WriteHostFile(dir + "/LEVEL.KID", c.file);
        InBalloonProgram([&] {
            vpc::MapDrive(vpc::Pc(), 'C', dir);
            gameframe::FrameGlobals& f = gameframe::Frame();
            vpc::Assign(f.levelFile, "LEVEL.KID");
            ASSERT_TRUE(vpc::Reset(f.levelFile, 1));
            // With the limit at 3 and the current level also 3, the next level lies past the last
            // one.
            gameframe::Settings().LevelLimit = 3;
            Game().GameLevel = 3;
            BalloonNextLevel();
            EXPECT_EQ(Game().GameLevel, c.expectedLevel) << c.what;
            EXPECT_EQ(Game().balloonColumn, 2) << c.what;
            EXPECT_EQ(Game().balloonRow, 15) << c.what;
            vpc::Close(f.levelFile);
        });
    }
}

TEST(BalloonRules, EveryShippedLevelLoadsWithItsBalloonAndStartsPlayable) {
    InBalloonProgram([&] {
        vpc::MapDrive(vpc::Pc(), 'C', vpc::test::PackageDir());
        gameframe::FrameGlobals& f = gameframe::Frame();
        vpc::Assign(f.levelFile, "LEVEL.KID");
        ASSERT_TRUE(vpc::Reset(f.levelFile, 1));
        const int records = gameframe::LevelFileRecords();
        EXPECT_GE(records, 100);
        // GameLevel is a byte, so the number of records must fit in one for the cast in the loop
        // to keep each level number.
        EXPECT_LE(records, 254);
        for (int level = 1; level <= records; ++level) {
            BalloonGlobals& g = Game();
            g.GameLevel = static_cast<uint8_t>(level);
            BalloonLoadLevel();
            // Column 0 is a wall column and stands for no balloon found in the level.
            ASSERT_NE(g.balloonColumn, 0) << "level " << level;
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c)
                    EXPECT_EQ(Cell(g.balloonRow + r, g.balloonColumn + c), kBalloonMarker) << "level " << level;
            for (int r = 1; r <= kWellRows; ++r)
                for (int c = 1; c <= kWellColumns; ++c) EXPECT_TRUE(IsLevelCellValue(Cell(r, c))) << "level " << level;
            // A piece of any shape, unturned, must find its starting cells free, or the level
            // could not be begun.
            for (uint8_t shape = 1; shape <= kShapes; ++shape)
                EXPECT_TRUE(PieceFits(shape, 0, kStartColumn, StartRow(shape))) << "level " << level;
        }
        vpc::Close(f.levelFile);
    });
}

TEST(BalloonRules, CellValuesWithoutAPictureAreTakenAsFixedBlocks) {
    const std::string dir = vpc::test::MakeTempDir("balloon-values");
    auto record = LevelRecord(std::vector<std::string>(18, "............"));
    // Byte 17 * 12 is row 18, column 1. The values 17 and 254 are to be replaced on loading, while
    // 1 beside them is kept, which shows that valid values pass through unchanged.
    record[17 * 12 + 0] = 17;
    record[17 * 12 + 1] = 254;
    record[17 * 12 + 2] = 1;
    vpc::test::WriteHostFile(dir + "/LEVEL.KID", record);
    InBalloonProgram([&] {
        vpc::MapDrive(vpc::Pc(), 'C', dir);
        gameframe::FrameGlobals& f = gameframe::Frame();
        vpc::Assign(f.levelFile, "LEVEL.KID");
        ASSERT_TRUE(vpc::Reset(f.levelFile, 1));
        Game().GameLevel = 1;
        BalloonLoadLevel();
        EXPECT_EQ(Cell(18, 1), kFixedBlock);
        EXPECT_EQ(Cell(18, 2), kFixedBlock);
        EXPECT_EQ(Cell(18, 3), 1);
        EXPECT_EQ(Game().balloonColumn, 0) << "no balloon in this record";
        Game().GameLevel = 2;  // past the end of the file: nothing read, still no balloon
        BalloonLoadLevel();
        EXPECT_EQ(Game().balloonColumn, 0);
        vpc::Close(f.levelFile);
    });
}

TEST(BalloonRules, TheTimerHandlerCountsTurnsTwoPaletteRangesAndMovesTheBalloonEveryThirdTick) {
    InBalloonProgram([&] {
        BalloonGlobals& g = Game();
        Palette& p = gameframe::Frame().PlayPalette;
        // The values stay within 0 to 63, the range of a VGA DAC component. Neighbouring entries
        // differ by 21 modulo 64, so no two entries of a 27-entry range have the same colour and a
        // turn by the wrong amount shows.
        for (size_t i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>((i * 7) % 64);
        const Palette before = p;
        g.balloonImageUsable = false;
        g.balloonColumn = 5;
        g.balloonRow = 10;
        g.fallPeriod = 18;
        g.gravityCounter = 16;
        vpc::Regs r;
        g.tickerOn = false;
        BalloonTimerTick(r);
        EXPECT_EQ(g.gravityCounter, 16) << "the ticker off: nothing moves";
        g.tickerOn = true;
        // The fall counter goes 17, 0, 1 over these ticks, while the balloon waits for the third.
        for (int tick = 1; tick <= 3; ++tick) {
            BalloonTimerTick(r);
            EXPECT_EQ(g.balloonDy, tick < 3 ? 0 : -5) << "the balloon steps at the third tick";
        }
        EXPECT_EQ(g.gravityCounter, 1) << "16 + 3 taken modulo the fall period 18";
        EXPECT_EQ(g.balloonTicks, 3);
        // each range turned up by three entries, the top ones coming round to the bottom
        for (auto [first, last] : {std::pair{133, 159}, std::pair{96, 122}}) {
            // Both ranges hold 27 entries. With three ticks, entry 133 moves to 136, and entry 157
            // comes round to 133 + (24 + 3) % 27 = 133.
            const int n = last - first + 1;
            for (int i = first; i <= last; ++i) {
                const int to = first + (i - first + 3) % n;
                for (int c = 0; c < 3; ++c)
                    EXPECT_EQ(p[static_cast<size_t>(3 * to + c)], before[static_cast<size_t>(3 * i + c)]) << i;
            }
            for (int i = 3 * first; i < 3 * last + 3; ++i)
                EXPECT_EQ(vpc::Pc().dac[static_cast<size_t>(i)], p[static_cast<size_t>(i)]) << "written to the DAC";
        }
        // Entries 132 and 160 border the upper range on either side, where a turn one entry too
        // wide would show first.
        EXPECT_EQ(p[3 * 132], before[3 * 132]) << "entries outside the ranges stay";
        EXPECT_EQ(p[3 * 160], before[3 * 160]);
    });
}

TEST(BalloonRules, AGameCutShortStillGivesTheTimerVectorBack) {
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), vpc::test::MakeTempDir("balloon-cut"));
    vpc::test::WriteHostFile(dir + "/LEVEL.KID", balloon_fixture::Repeat(balloon_fixture::OpenSkyLevel(), 120));
    vpc::test::TestMachine machine;
    vpc::MapDrive(machine.m, 'C', dir);
    // Taken before the program starts, so it is the vector the game has to put back.
    const vpc::Vector before = machine.m.vectors[0x1C];
    machine.m.maxNs = machine.m.now + vpc::TicksToNs(80);  // stops the machine in the middle of play
    // Stays false if the exit procedure never runs, so the test cannot pass without the comparison
    // having been made.
    bool givenBack = false;
    const int code = vpc::test::RunAsProgram(
        [&] {
            // runs after the game's own exit procedures, before the machine's backstop
            vpc::AddExitProc([&] { givenBack = vpc::Pc().vectors[0x1C] == before; });
            programs::Blokan1VMain();
        },
        "RACE 3 C:");
    // The stop code shows that the run ended at the time limit and not by the program finishing on
    // its own.
    EXPECT_EQ(code, machine.m.stopCode);
    EXPECT_TRUE(givenBack) << "the program itself put interrupt 1Ch back";
}
