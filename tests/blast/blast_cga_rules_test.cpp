// The blast game's CGA drawing: cells as fill patterns with an outline (none for an empty
// cell), the target's flash through the four fills, rows moved as strips that equal a fresh
// drawing, and the level change without fade or picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "games/blast/blast_cga.h"
#include "games/blast/blast_display.h"
#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_cga_frame.h"
#include "games/shooting/frame/shooting_program.h"
#include "platform/bgi.h"
#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

namespace blast {
namespace {

int Pixel(int x, int y) { return vpc::GetPixel(static_cast<int16_t>(x), static_cast<int16_t>(y)); }

std::vector<int> Box(int x1, int y1, int x2, int y2) {
    std::vector<int> px;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) px.push_back(Pixel(x, y));
    return px;
}
std::vector<int> CellAt(int x, int y) { return Box(CellPixelX(x), CellPixelY(y), CellPixelX(x) + 7, CellPixelY(y) + 7); }
std::vector<int> WellPixels() { return Box(120, 10, 199, 169); }

// A game's state in a CGA graphics program, without its start-up.
void SetUpCgaGame() {
    UseBlastDisplay(kCgaBlastDisplay);
    shootingframe::Frame().form = &BlastCgaFrameForm();
    shootingframe::Resources().ScreenBuffer.assign(shootingframe::kCgaScreenBytes, 0);
    BuildWalls(Game().well);
    Game().play.pieceCount = 7;
}

TEST(BlastCgaRules, CellsAreFillsByValueModuloFourWithAnOutlineUnlessEmptyAndTheFlashRunsThroughTheFourFills) {
    vpc::test::TestMachine machine;
    vpc::test::RunInCgaProgram([] {
        SetUpCgaGame();
        // Row 20: values 1-8 and 9, 12, 13 (taken modulo 4), 0 in row 19.
        const int values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13};
        for (int x = 1; x <= 10; ++x) BlastDrawCell(CellPixelX(x), CellPixelY(20), static_cast<int16_t>(values[x - 1]));
        BlastDrawCell(CellPixelX(1), CellPixelY(19), 12);
        BlastCgaFillBox(CellPixelX(2), CellPixelY(19), CellPixelX(2) + 7, CellPixelY(19) + 7, 1);
        BlastDrawCell(CellPixelX(2), CellPixelY(19), 0);
        for (int x = 1; x <= 3; ++x) EXPECT_EQ(CellAt(x, 20), CellAt(x + 4, 20)) << "values " << x << " and " << x + 4;
        EXPECT_EQ(CellAt(1, 20), CellAt(9, 20));
        EXPECT_EQ(CellAt(1, 20), CellAt(10, 20));
        EXPECT_EQ(CellAt(4, 20), CellAt(1, 19)) << "12 is drawn as 4";
        EXPECT_NE(CellAt(1, 20), CellAt(2, 20));
        EXPECT_NE(CellAt(2, 20), CellAt(3, 20));
        EXPECT_NE(CellAt(1, 20), CellAt(3, 20));
        const std::vector<int> four = CellAt(4, 20), solid = CellAt(8, 20), empty = CellAt(2, 19);
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 8; ++dx) {
                const size_t i = static_cast<size_t>(8 * dy + dx);
                EXPECT_EQ(four[i], dx == 0 || dy == 0 || dx == 7 || dy == 7 ? 1 : 0) << "value 4: its outline alone";
                EXPECT_EQ(solid[i], 1) << "the target block is solid";
                EXPECT_EQ(empty[i], 0) << "an empty cell has no outline";
            }

        // The flash after a level load (counter 1): fills 2, 3, 0, 1, 2, ... without an outline.
        BlastPlayState& p = Game().play;
        p.targetX = 5;
        p.targetY = 10;
        p.flashColour = 1;
        for (const int16_t fill : {int16_t{2}, int16_t{3}, int16_t{0}, int16_t{1}, int16_t{2}}) {
            BlastFlashTarget();
            EXPECT_EQ(p.flashColour, fill);
            BlastCgaFillBox(CellPixelX(6), CellPixelY(10), CellPixelX(6) + 7, CellPixelY(10) + 7, fill);
            EXPECT_EQ(CellAt(5, 10), CellAt(6, 10)) << "fill " << fill;
        }
        // The preview's colour after a piece of colour 1-7.
        const int16_t preview[] = {2, 3, 4, 5, 1, 1, 1};
        for (int16_t c = 1; c <= 7; ++c) EXPECT_EQ(BlastScreen().previewColour(c), preview[c - 1]) << c;
    });
}

TEST(BlastCgaRules, RowsMoveAsStripsThatEqualAFreshDrawingAndTheLevelChangeDrawsOnlyTheNextPile) {
    vpc::test::InCgaProgram([](const std::string& dir) {
        SetUpCgaGame();
        BlastGlobals& g = Game();
        shootingframe::FrameGlobals& f = shootingframe::Frame();
        // A pile of rows 8-20 with rows 14, 17 and 20 full, the target at (3, 15).
        for (int y = 8; y <= kWellRows; ++y) {
            for (int x = 1; x <= kWellColumns; ++x) g.well.At(x, y) = static_cast<uint8_t>(1 + (x * 3 + y) % 7);
            if (y != 14 && y != 17 && y != 20) g.well.At(1 + y % kWellColumns, y) = 0;
        }
        g.well.At(3, 15) = kTargetCell;
        for (int x = 1; x <= kWellColumns; ++x)
            for (int y = 1; y <= kWellRows; ++y) BlastDrawCell(CellPixelX(x), CellPixelY(y), g.well.At(x, y));
        f.GameScore = 0;
        BlastClearRows();
        EXPECT_EQ(f.GameScore, 270);
        const std::vector<int> moved = WellPixels();
        for (int x = 1; x <= kWellColumns; ++x)
            for (int y = 1; y <= kWellRows; ++y) BlastDrawCell(CellPixelX(x), CellPixelY(y), g.well.At(x, y));
        EXPECT_EQ(moved, WellPixels());

        // The level change: no background picture even when one is there, the panel's level
        // shown, the next record drawn; a contest's 2000.
        vpc::test::WriteHostFile(dir + "/Pilado4.dat", std::vector<uint8_t>(64000, 0x55));
        std::vector<uint8_t> levels(200 * 3, 0);
        for (int n = 0; n < 3; ++n) levels[static_cast<size_t>(200 * n + 20 * n + 19)] = kTargetCell;  // (n + 1, 20)
        vpc::test::WriteHostFile(dir + "/T4B.LLL", levels);
        g.levelFileName = "T4B.LLL";
        BlastCgaFillBox(0, 0, 319, 199, 2);
        // Everything but the well and the level's panel box.
        const auto outside = [] {
            return std::vector<std::vector<int>>{Box(0, 0, 319, 9),      Box(0, 170, 319, 199),  Box(0, 10, 119, 169), Box(200, 10, 254, 169),
                                                 Box(296, 10, 319, 169), Box(255, 10, 295, 64), Box(255, 75, 295, 169)};
        };
        const std::vector<std::vector<int>> before = outside();
        f.GameLevel = 29;
        BlastNextLevel();
        EXPECT_EQ(f.GameLevel, 1);
        EXPECT_EQ(f.GameScore, 270);
        EXPECT_EQ(g.play.targetX, 2);
        EXPECT_EQ(CellAt(2, 20), std::vector<int>(64, 1));
        EXPECT_EQ(outside(), before);
        f.ContestMode = 1;
        BlastNextLevel();
        EXPECT_EQ(f.GameLevel, 2);
        EXPECT_EQ(f.GameScore, 2270);
        EXPECT_EQ(g.play.targetX, 3);
        EXPECT_EQ(outside(), before);
    });
}

}  // namespace
}  // namespace blast
