// The blast game's rules: the shape tables, where a piece fits (row 0 and the walls
// occupied), the turns with the straight piece's moving box, the lock delay, full rows with the
// matching move of the screen, and the pixels of blocks, target blocks and the flash.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/screen.h"
#include "runtime/frames.h"
#include "sound/recorder.h"
#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

namespace blast {
namespace {

uint8_t Pixel(int x, int y) { return vpc::Pc().vga[static_cast<size_t>(320 * y + x)]; }

std::vector<uint8_t> WellPixels() {
    std::vector<uint8_t> px;
    for (int y = 10; y <= 169; ++y)
        for (int x = 120; x <= 199; ++x) px.push_back(Pixel(x, y));
    return px;
}

// A game's state in a graphics program, without its start-up: the blast frame, the buffers,
// the walls, no voice.
void SetUpGame() {
    shootingframe::Frame().form = &shootingframe::BlastFrameForm();
    shootingframe::Resources().ScreenBuffer.assign(vpc::kScreenBytes, 0);
    BuildWalls(Game().well);
    Game().play.pieceCount = 7;
}

void Type(uint8_t ch, uint8_t scan) {
    ASSERT_TRUE(vpc::BiosRingAppend(vpc::Pc(), ch, scan));
    BlastPlayKeys();
}
void TypeUp() { Type(0, 72); }

void Place(int16_t shape, int16_t x, int16_t y) {
    BlastPlayState& p = Game().play;
    p.shape = p.drawnShape = shape;
    p.pieceX = p.drawnX = x;
    p.pieceY = p.drawnY = y;
    p.colour = 3;
    LoadShapeGrid(shape);
}

TEST(BlastRules, FourTurnsBringEveryShapeBackAndTheStraightAndSquarePiecesRepeatTheirGrids) {
    for (int k = 1; k <= kShapes; ++k) {
        int s = k;
        for (int r = 0; r < 4; ++r) s = NextRotation(s);
        EXPECT_EQ(s, k);
        EXPECT_EQ(ShapeType(k), ShapeType(NextRotation(k)));
    }
    const auto distinct = [](int type) {
        std::set<std::vector<uint16_t>> grids;
        for (int r = 0; r < 4; ++r) {
            std::vector<uint16_t> cells;
            for (const auto& row : BlastShapeTable(type + 13 * r)) cells.insert(cells.end(), row.begin(), row.end());
            grids.insert(cells);
        }
        return grids.size();
    };
    EXPECT_EQ(distinct(5), 2u);
    EXPECT_EQ(distinct(6), 1u);
    EXPECT_EQ(distinct(3), 4u);
    EXPECT_THROW(BlastShapeTable(0), std::out_of_range);
    EXPECT_THROW(BlastShapeCellTable(53), std::out_of_range);
}

TEST(BlastRules, RowZeroAndEveryCellOutsideTheArrayAreOccupiedAndNeverWritten) {
    BlastWell well;
    BuildWalls(well);
    const PieceGrid upright = GridOfShape(18), flat = GridOfShape(5);
    EXPECT_FALSE(ShapeCollides(well, upright, 1, 1));
    EXPECT_TRUE(ShapeCollides(well, upright, 5, 0)) << "row 0";
    EXPECT_TRUE(ShapeCollides(well, flat, 0, 5)) << "the left wall";
    EXPECT_TRUE(ShapeCollides(well, flat, 8, 5)) << "the right wall";
    EXPECT_TRUE(ShapeCollides(well, upright, 5, 18)) << "the floor";
    EXPECT_TRUE(ShapeCollides(well, flat, -5, 5)) << "beyond the array";
    EXPECT_TRUE(ShapeCollides(well, upright, 5, 22));
    const BlastWell before = well;
    FixPiece(well, upright, 5, -2, 4);  // rows -2 to 1: only row 1 is in the array
    FixPiece(well, flat, 12, 30, 4);
    BlastWell expected = before;
    expected.At(5, 1) = 4;
    EXPECT_EQ(well.cells, expected.cells);
}

TEST(BlastRules, FullRowsCloseUpAndTheRowsBetweenMoveByTheFullRowsBelowThem) {
    const struct {
        const char* what;
        std::vector<int> full;  // rows made full
        int count, top, bottom;
    } cases[] = {
        {"the bottom row", {20}, 1, 20, 20},
        {"two rows apart", {18, 20}, 2, 18, 20},
        {"four rows", {12, 14, 15, 17}, 4, 12, 17},
        {"row 1", {1}, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BlastWell well;
        BuildWalls(well);
        // every other row gets one block of its row number's colour in a column of its own
        for (int y = 1; y <= kWellRows; ++y) well.At(1 + y % kWellColumns, y) = static_cast<uint8_t>(1 + y % 7);
        for (int y : c.full)
            for (int x = 1; x <= kWellColumns; ++x) well.At(x, y) = 2;
        const BlastWell before = well;
        const FullRows rows = FindFullRows(well);
        EXPECT_EQ(rows.count, c.count);
        EXPECT_EQ(rows.top, c.top);
        EXPECT_EQ(rows.bottom, c.bottom);
        CompactRows(well, rows);
        for (int y = 1; y <= kWellRows; ++y) {
            int below = 0;
            for (int f : c.full) below += f > y;
            const bool isFull = std::find(c.full.begin(), c.full.end(), y) != c.full.end();
            if (isFull || y > c.bottom) continue;
            for (int x = 1; x <= kWellColumns; ++x) EXPECT_EQ(well.At(x, y + below), before.At(x, y)) << x << "," << y;
        }
        for (int y = 1; y <= c.count; ++y)
            for (int x = 1; x <= kWellColumns; ++x) EXPECT_EQ(well.At(x, y), 0) << x << "," << y;
        for (int y = c.bottom + 1; y <= kLastArrayRow; ++y)
            for (int x = kFirstArrayColumn; x <= kLastArrayColumn; ++x) EXPECT_EQ(well.At(x, y), before.At(x, y));
    }
}

TEST(BlastRules, TheStraightPieceTurnsWithItsBoxAndIsRefusedAtRowOneAndColumnOne) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([] {
        SetUpGame();
        BlastPlayState& p = Game().play;
        // Flat in row 1: upright would need row 0.
        Place(5, 5, 1);
        TypeUp();
        EXPECT_EQ(p.shape, 5);
        EXPECT_EQ(p.pieceX, 5);
        EXPECT_EQ(p.pieceY, 1);
        // One row lower it stands up one column right and one row up.
        Place(5, 5, 2);
        TypeUp();
        EXPECT_EQ(p.shape, 18);
        EXPECT_EQ(p.pieceX, 6);
        EXPECT_EQ(p.pieceY, 1);
        // Upright in column 1: lying down would need column 0.
        Place(18, 1, 5);
        TypeUp();
        EXPECT_EQ(p.shape, 18);
        EXPECT_EQ(p.pieceX, 1);
        EXPECT_EQ(p.pieceY, 5);
        Place(44, 2, 5);
        Type(' ', 57);  // Space turns too
        EXPECT_EQ(p.shape, 5);
        EXPECT_EQ(p.pieceX, 1);
        EXPECT_EQ(p.pieceY, 6);
        // Any other piece turns in place, or not at all: against the right wall the T piece's
        // flat rotation does not fit, and there is no kick.
        Place(7 + 13, 9, 5);  // rotation 1, two columns wide, at columns 9-10
        TypeUp();
        EXPECT_EQ(p.shape, 20);
        EXPECT_EQ(p.pieceX, 9);
        Place(7 + 39, 8, 5);
        TypeUp();
        EXPECT_EQ(p.shape, 7);
        EXPECT_EQ(p.pieceX, 8);
        // A typed capital P drops like Down, a typed K moves left.
        Place(6, 5, 5);
        p.fallCountdown = 10;
        p.pieceInterval = 19;
        Type('P', 25);
        EXPECT_EQ(p.fallCountdown, 0);
        EXPECT_EQ(p.pieceInterval, 0);
        Type('K', 37);
        EXPECT_EQ(p.pieceX, 4);
    });
}

TEST(BlastRules, ADroppedPieceStillWaitsTheLockDelayAndIsFixedAtItsSecondBlockedStep) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([] {
        SetUpGame();
        BlastPlayState& p = Game().play;
        Place(6, 5, 18);  // the square on the floor
        p.pieceInterval = 0;
        p.lockPending = false;
        StepDown();
        EXPECT_FALSE(BlastLockPiece());
        EXPECT_TRUE(p.lockPending);
        EXPECT_EQ(p.pieceInterval, kLockDelayTicks);
        EXPECT_EQ(Game().well.At(5, 19), 0);
        // Still resting: the second blocked step fixes it.
        StepDown();
        EXPECT_TRUE(BlastLockPiece());
        EXPECT_FALSE(p.lockPending);
        for (int x : {5, 6})
            for (int y : {19, 20}) EXPECT_EQ(Game().well.At(x, y), 3) << x << "," << y;
        // A piece that slides off its support falls on and loses the pending lock.
        Place(6, 5, 17);
        p.lockPending = true;
        StepDown();
        EXPECT_EQ(p.pieceY, 17) << "resting on the fixed square";
        Place(6, 7, 17);
        p.lockPending = true;
        StepDown();
        EXPECT_EQ(p.pieceY, 18);
        EXPECT_FALSE(p.lockPending);
    });
}

// Row 1 lacks only columns 5 and 6 and row 2 only column 1: the square coming in at (5, 1)
// meets row 2, and written where it stands it would have filled row 1.
TEST(BlastRules, APieceThatDoesNotFitWhereItComesInEndsTheGameAndIsNeverWrittenIntoTheWell) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([] {
        SetUpGame();
        BlastGlobals& g = Game();
        BlastPlayState& p = g.play;
        for (int x = 1; x <= kWellColumns; ++x) {
            if (x != 5 && x != 6) g.well.At(x, 1) = 2;
            if (x != 1) g.well.At(x, 2) = 4;
        }
        const BlastWell before = g.well;
        shootingframe::Frame().GameScore = 100;
        p.colour = 1;
        p.nextShape = 6;
        p.gameOverFlag = false;
        BlastSpawnPiece();
        EXPECT_TRUE(p.gameOverFlag);
        EXPECT_EQ(shootingframe::Frame().GameScore, 100) << "not scored";
        EXPECT_EQ(Pixel(CellPixelX(5) + 1, CellPixelY(1) + 1), 0) << "not drawn";
        // Its fall steps still come: the first blocked one, then the fix, which writes nothing.
        StepDown();
        EXPECT_FALSE(BlastLockPiece());
        StepDown();
        EXPECT_TRUE(BlastLockPiece());
        EXPECT_EQ(g.well.cells, before.cells);
        EXPECT_EQ(shootingframe::Frame().GameScore, 100) << "no row cleared";
    });
}

TEST(BlastRules, RowsMoveAsPixelStripsThatEqualAFreshDrawingOfTheCompactedWell) {
    const struct {
        std::vector<int> full;  // rows left full in a pile of rows 8-20
        int32_t score;
        int16_t targetRow;      // the target at (3, 15) afterwards
    } cases[] = {
        {{17, 20}, 120, 17},
        {{14, 17, 20}, 270, 17},
        {{9, 10, 11, 12}, 480, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        vpc::test::TestMachine machine;
        vpc::test::RunInVgaProgram([&] {
            SetUpGame();
            BlastGlobals& g = Game();
            shootingframe::Frame().GameScore = 0;
            for (int y = 8; y <= kWellRows; ++y) {
                for (int x = 1; x <= kWellColumns; ++x) g.well.At(x, y) = static_cast<uint8_t>(1 + (x * 3 + y) % 7);
                if (std::find(c.full.begin(), c.full.end(), y) == c.full.end()) g.well.At(1 + y % kWellColumns, y) = 0;
            }
            g.well.At(3, 15) = kTargetCell;
            for (int x = 1; x <= kWellColumns; ++x)
                for (int y = 1; y <= kWellRows; ++y) BlastDrawCell(CellPixelX(x), CellPixelY(y), g.well.At(x, y));
            BlastClearRows();
            EXPECT_EQ(shootingframe::Frame().GameScore, c.score);
            EXPECT_EQ(g.play.targetX, 3);
            EXPECT_EQ(g.play.targetY, c.targetRow);
            const std::vector<uint8_t> moved = WellPixels();
            for (int x = 1; x <= kWellColumns; ++x)
                for (int y = 1; y <= kWellRows; ++y) BlastDrawCell(CellPixelX(x), CellPixelY(y), g.well.At(x, y));
            EXPECT_EQ(moved, WellPixels());
        });
    }
}

// The level change shows the background whole and then the saved play screen: nothing of the
// background stays behind outside the well and the level's panel value.
TEST(BlastRules, ALevelChangeGoesFromTwentyNineToOneAndBringsThePlayScreenBackWhole) {
    vpc::test::InVgaProgram([](const std::string& dir) {
        SetUpGame();
        vpc::test::WriteHostFile(dir + "/Pilado4.dat", std::vector<uint8_t>(vpc::kScreenBytes, 9));
        std::vector<uint8_t> levels(200 * 3, 0);
        for (int n = 0; n < 3; ++n) levels[static_cast<size_t>(200 * n + 20 * n + 19)] = kTargetCell;  // (n + 1, 20)
        vpc::test::WriteHostFile(dir + "/T4B.LLL", levels);
        Game().levelFileName = "T4B.LLL";
        shootingframe::FrameGlobals& f = shootingframe::Frame();
        FillBox(0, 0, 319, 199, 5);
        const auto outside = [] {
            std::vector<uint8_t> px;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) {
                    const bool well = x >= 120 && x <= 199 && y >= 10 && y <= 169;
                    const bool levelBox = x >= 255 && x <= 295 && y >= 65 && y <= 74;
                    if (!well && !levelBox) px.push_back(Pixel(x, y));
                }
            return px;
        };
        const std::vector<uint8_t> before = outside();
        f.GameLevel = 29;
        f.GameScore = 0;
        BlastNextLevel();
        EXPECT_EQ(f.GameLevel, 1);
        EXPECT_EQ(f.GameScore, 0);
        EXPECT_EQ(Game().play.targetX, 2);
        EXPECT_EQ(Pixel(CellPixelX(2), CellPixelY(20)), 161);
        EXPECT_EQ(outside(), before);
        f.ContestMode = 1;
        BlastNextLevel();
        EXPECT_EQ(f.GameLevel, 2);
        EXPECT_EQ(f.GameScore, 2000);
        EXPECT_EQ(Game().play.targetX, 3);
        EXPECT_EQ(outside(), before);
    });
}

// The user levels come from T4B.UUU (the built-in file is not there at all): their full bottom
// row clears under the first piece, no target is left, and the game ends there, not at a next
// level nor at a game over.
TEST(BlastRules, AUserLevelGameReadsTheUserLevelsAndEndsWhenItsLevelIsDone) {
    vpc::test::InVgaProgram([](const std::string& dir) {
        SetUpGame();
        std::vector<uint8_t> levels(6000, 0);
        for (int n = 0; n < 30; ++n)
            for (int x = 1; x <= kWellColumns; ++x) levels[static_cast<size_t>(200 * n + 20 * (x - 1) + 19)] = 6;
        vpc::test::WriteHostFile(dir + "/T4B.UUU", levels);
        shootingframe::HookTimer(BlastTimerTick);
        BlastGlobals& g = Game();
        g.levelFileName = "T4B.LLL";
        g.options.speed = 10;
        g.play.userLevelMode = true;
        shootingframe::FrameGlobals& f = shootingframe::Frame();
        f.GameLevel = 4;
        BlastPlayUserLevel();
        EXPECT_TRUE(g.play.quitFlag);
        EXPECT_FALSE(g.play.gameOverFlag);
        EXPECT_EQ(f.GameLevel, 4);
        EXPECT_EQ(g.play.levelsPlayed, 1);
        EXPECT_EQ(f.GameScore, 15 + 30);
    });
}

// However long the start-up takes, the contest clock neither counts nor logs a mark before the
// contest game sets it to 5:00; then a mark comes every 18 ticks.
TEST(BlastRules, TheContestClockCountsAndLogsOnlyOnceTheContestGameHasSetIt) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([] {
        SetUpGame();
        shootingframe::FrameGlobals& f = shootingframe::Frame();
        f.ContestMode = 1;
        f.clock = {5, 0, 255};
        RecorderOpen("");
        shootingframe::Resources().logOpen = true;
        shootingframe::HookTimer(BlastTimerTick);
        vpc::Delay(20000);  // some 360 ticks
        EXPECT_EQ(RecorderCount(), 0);
        EXPECT_EQ(f.clock.seconds, 0);
        EXPECT_EQ(f.clock.minutes, 5);
        {
            vpc::InterruptsOff off;
            f.clock = {5, 0, shootingframe::kClockSecondTicks};
            Game().clockRunning = true;
        }
        vpc::Delay(18 * 55 * 3 + 30);  // three seconds of 18 ticks
        EXPECT_EQ(RecorderCount(), 3);
        EXPECT_EQ(f.clock.minutes, 4);
        EXPECT_EQ(f.clock.seconds, 57);
        EXPECT_TRUE(Game().play.clockChanged);
        shootingframe::Resources().logOpen = false;
        RecorderClose();
    });
}

TEST(BlastRules, ABlockIsRingedInItsColoursATargetInTheRingsAndTheFlashStepsThroughThePalette) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([] {
        SetUpGame();
        for (int16_t v = 1; v <= 7; ++v) {
            const int16_t px = CellPixelX(v), py = CellPixelY(3);
            BlastDrawCell(px, py, v);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool corner = (x == 0 || x == 7) && (y == 0 || y == 7);
                    const bool centre = x >= 3 && x <= 4 && y >= 3 && y <= 4;
                    const bool inner = (x >= 2 && x <= 5 && y >= 2 && y <= 5) || ((x == 1 || x == 6) && (y == 1 || y == 6));
                    const int want = corner || centre ? 0 : inner ? v + 8 : v;
                    EXPECT_EQ(Pixel(px + x, py + y), want) << v << ": " << x << "," << y;
                }
        }
        const int16_t px = CellPixelX(4), py = CellPixelY(9);
        BlastDrawCell(px, py, kTargetCell);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const int ring = std::min(std::min(x, 7 - x), std::min(y, 7 - y));
                EXPECT_EQ(Pixel(px + x, py + y), 161 + 2 * ring) << x << "," << y;
            }
        BlastPlayState& p = Game().play;
        p.targetX = 4;
        p.targetY = 9;
        p.flashColour = 1;  // as a level load leaves it
        std::vector<int> seen;
        for (int i = 0; i < 256; ++i) {
            BlastFlashTarget();
            seen.push_back(Pixel(px + 3, py + 3));
            EXPECT_EQ(Pixel(px, py), Pixel(px + 7, py + 7)) << "the whole cell";
        }
        EXPECT_EQ(seen[0], 2);
        EXPECT_EQ(seen[252], 254);
        EXPECT_EQ(seen[253], 0);
        EXPECT_EQ(seen[254], 1);
        EXPECT_EQ(seen[255], 2);
    });
}

}  // namespace
}  // namespace blast
