// The numbers game's board rules on small boards set up by hand: the fall, the push-up of a
// column, floating tiles, bombs, the overflow test, the row scan with its removals, and level
// loading with the level file's odd records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "games/balloon/frame/frame.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_game.h"
#include "games/numbers/numbers_state.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/dos.h"
#include "tests/support/numbers_fixture.h"
#include "tests/support/test_support.h"

using namespace numbers;
using numbers_fixture::DropInto;

namespace {

// Runs body as a numbers program on a blank board, the bag built.
void InNumbersProgram(const std::function<void()>& body) {
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([&] {
        NumbersGlobals& g = Game();
        // Empty has two values: kBlank in charGrid, which holds symbols, and 0 in levelGrid, which
        // holds tile codes. Both grids must start empty, since the column helpers below read each
        // one on its own.
        for (auto& row : g.charGrid) row.fill(kBlank);
        for (auto& row : g.levelGrid) row.fill(0);
        for (TileImage& image : g.tileImages) image.fill(0);
        BuildCellAddresses();
        BuildTileBag();
        body();
    });
}

// Places symbols in a row from a column: level tiles (counted) or falling tiles.
void Put(int row, int column, const std::string& symbols, bool level) {
    // A '.' skips its cell and leaves what was there, so "3.7" in row 15 from column 6 sets
    // columns 6 and 8 only.
    for (size_t i = 0; i < symbols.size(); ++i) {
        if (symbols[i] == '.') continue;
        const int c = column + static_cast<int>(i);
        CharCell(row, c) = symbols[i];
        if (level) {
            LevelCell(row, c) = LevelTileFor(symbols[i]);
            // The count has to agree with the cells set in levelGrid: the level is won when
            // removals bring it down to 0. Falling tiles are left out of both.
            ++Game().levelTileCount;
        }
    }
}

// The symbols of a column from row 1 to 15.
std::string Column(int c) {
    std::string s;
    for (int r = 1; r <= kRows; ++r) s += CharCell(r, c) == kBlank ? '.' : CharCell(r, c);
    return s;
}
std::string LevelColumn(int c) {
    std::string s;
    // Level cells hold codes, so they are turned back into symbols here. That lets a test compare
    // this string directly with the one from Column and see whether both grids moved alike.
    for (int r = 1; r <= kRows; ++r) s += LevelCell(r, c) == 0 ? '.' : TileSymbol(LevelCell(r, c));
    return s;
}

}  // namespace

TEST(NumbersBoard, ATileFallsElevenTicksARowAndStopsInRow15OfAnEmptyColumn) {
    InNumbersProgram([] {
        NumbersGlobals& g = Game();
        g.currentTile = FallingTileFor('7');
        // At one pixel a step, eleven steps carry the tile from y 18 to 29 and from row 1 to row
        // 2.
        for (int i = 0; i < 11; ++i) StepFall();
        EXPECT_EQ(g.tileRow, 2);
        EXPECT_EQ(g.tileY, 29);
        EXPECT_EQ(Column(8), ".7.............") << "written into the grid when it moves";
        DropTile();
        EXPECT_EQ(Column(8), "..............7");
        EXPECT_EQ(g.tileRow, 1) << "the next tile at its start";
        EXPECT_EQ(g.tileY, 18) << "the landing step's pixel brings the next tile to y 18";
        EXPECT_EQ(g.tileColumn, 8);
        EXPECT_FALSE(g.gameOver);
    });
}

TEST(NumbersBoard, ALandedTileEntersAtTheBottomAndPushesTheStackUp) {
    InNumbersProgram([] {
        Put(12, 3, "1", true);
        Put(13, 3, "2", false);
        Put(14, 3, "3", true);
        Put(15, 3, "4", false);
        // The stack in rows 12 to 15 moves to rows 11 to 14 and the 5 takes row 15. The level
        // tiles 1 and 3 therefore go from rows 12 and 14 to rows 11 and 13, and the count stays 2
        // because the 5 is a falling tile.
        DropInto('5', 3);
        EXPECT_EQ(Column(3), "..........12345");
        EXPECT_EQ(LevelColumn(3), "..........1.3..") << "the level tiles move with their cells";
        EXPECT_EQ(Game().levelTileCount, 2);
    });
}

TEST(NumbersBoard, ATileUnderFloatingTilesIsPlacedInRow15) {
    InNumbersProgram([] {
        // Row 15 is empty here, so nothing is pushed: the 9 keeps its place in row 6 although a
        // tile lands in its column.
        Put(6, 4, "9", true);
        DropInto('2', 4);
        EXPECT_EQ(Column(4), ".....9........2");
        EXPECT_EQ(LevelColumn(4), ".....9.........");
    });
}

TEST(NumbersBoard, ABombAlwaysDestroysRow15OfItsColumn) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> cells;  // row and level symbol in column 5
        std::string after;
        uint16_t levelTilesLeft;  // a level tile elsewhere included
    };
    // Whatever lies above row 15 moves down one row, even when row 15 was empty: the floating 1
    // and 2 go from rows 9 and 10 to 10 and 11. In the last case the 8 is destroyed, 3 and 4 move
    // to rows 14 and 15, and the count goes from 4 to 3.
    const std::vector<Case> cases = {
        {"empty column", {}, "...............", 1},
        {"a level tile at the bottom", {{15, "7"}}, "...............", 1},
        {"floating tiles over an empty bottom", {{9, "1"}, {10, "2"}}, ".........12....", 3},
        {"a stack on a level tile", {{13, "3"}, {14, "4"}, {15, "8"}}, ".............34", 3},
    };
    for (const Case& c : cases) {
        InNumbersProgram([&] {
            for (const auto& [row, s] : c.cells) Put(row, 5, s, true);
            // This tile in another column keeps the count above 0, so that levelDone stays false
            // in each of these cases. The separate run after the loop leaves it out to see the
            // level won.
            Put(2, 9, "6", true);
            DropInto('B', 5);
            EXPECT_EQ(Column(5), c.after) << c.name;
            EXPECT_EQ(LevelColumn(5), c.after) << c.name;
            EXPECT_EQ(Game().levelTileCount, c.levelTilesLeft) << c.name;
            EXPECT_FALSE(Game().levelDone) << c.name;
        });
    }
    InNumbersProgram([] {
        Put(15, 5, "7", true);
        DropInto('B', 5);
        EXPECT_TRUE(Game().levelDone) << "the bomb took the last level tile";
        EXPECT_EQ(Game().levelTileCount, 0);
    });
}

TEST(NumbersBoard, OnlyALandingThatFillsRow1OfItsColumnEndsTheGame) {
    InNumbersProgram([] {
        // Both columns are filled from row 2 down, which leaves only row 1 free. The landing in
        // column 6 then pushes its fourteen 1s to rows 1 to 14, above the 3 in row 15.
        for (int r = 2; r <= kRows; ++r) {
            CharCell(r, 2) = '1';
            CharCell(r, 6) = '1';
        }
        DropInto('2', 10);
        EXPECT_FALSE(Game().gameOver) << "full columns elsewhere do not end the game";
        DropInto('3', 6);
        EXPECT_TRUE(Game().gameOver) << "the landing pushed column 6 up to row 1";
        EXPECT_EQ(Column(6), "111111111111113");
    });
}

// Row r with '.' for empty cells.
std::string Row(int r) {
    std::string t = RowText(r);
    for (char& ch : t) ch = ch == kBlank ? '.' : ch;
    return t;
}

TEST(NumbersBoard, TheRowScanRemovesTrueRelationsFromTheLeftAndScansTheRowAgain) {
    struct Case {
        const char* name;
        std::string row14, row15;  // from column 1; level tiles
        char drop;
        int column;
        int32_t score;
        std::string row14After, row15After;
        uint16_t levelTilesLeft;  // with the one kept in row 2
    };
    // The first two cases differ by 615 - 115 = 500, which is ten more counts of "+" at 50 each,
    // one for each blank in columns 6 to 15. In "12=2" the try from column 1 is false, but 2=2
    // from column 2 is true, so the 1 stays. Each score holds one 9 for its single drop, and the
    // 25 appears only where that drop removes two relations.
    const std::vector<Case> cases = {
        // The blanks to the row's end make the longer tries count "+" ten times more.
        {"5>3+4 at the left", "", "5>3.4", '+', 4, 615 + 9, "", "...+4", 2},
        {"5>3+4 at the right end", "", "..........5>3.4", '+', 14, 115 + 9, "", ".............+4", 2},
        {"a start column inside a number", "", "12.2", '=', 3, 200 + 9, "", "1", 2},
        {"the cells above drop one row", "3.7", "1.8", '<', 2, 15 + 9, "", "3.7", 3},
        {"a relation dropping into the row", "3<4", "1+1.2", '=', 4, 250 + 25 + 15 + 9, "", "", 1},
        {"two relations side by side", "", "1+1.2.3<4", '=', 4, 250 + 25 + 15 + 9, "", "", 1},
    };
    // Expected rows may be written without their empty tail: "3.7" gets twelve dots, and an empty
    // string stands for a row with no tiles.
    auto padded = [](std::string t) { return t + std::string(15 - t.size(), '.'); };
    for (const Case& c : cases) {
        InNumbersProgram([&] {
            Put(14, 1, c.row14, true);
            Put(15, 1, c.row15, true);
            Put(2, 15, "9", true);  // the level goes on
            DropInto(c.drop, c.column);
            EXPECT_EQ(Game().GameScore, c.score) << c.name;
            EXPECT_EQ(Row(14), padded(c.row14After)) << c.name;
            EXPECT_EQ(Row(15), padded(c.row15After)) << c.name;
            EXPECT_EQ(Game().levelTileCount, c.levelTilesLeft) << c.name;
            EXPECT_FALSE(Game().levelDone) << c.name;
        });
    }
}

TEST(NumbersBoard, RemovingTheLastLevelTileWinsTheLevel) {
    InNumbersProgram([] {
        Put(15, 6, "3.7", true);
        // The # completes 3#7 in columns 6 to 8. The 3 and the 7 are the only level tiles on the
        // board, so removing the relation takes the count from 2 to 0.
        DropInto('#', 7);
        EXPECT_EQ(Game().levelTileCount, 0);
        EXPECT_TRUE(Game().levelDone);
        EXPECT_EQ(Game().GameScore, 10 + 9);
    });
}

namespace {

// Body run with the level file given open as the game's LEVEL.NUM.
void WithLevelFile(const std::string& tag, const numbers_fixture::Bytes& file, const std::function<void()>& body) {
    const std::string dir = vpc::test::MakeTempDir(tag);
    vpc::test::WriteHostFile(dir + "/LEVEL.NUM", file);
    InNumbersProgram([&] {
        vpc::MapDrive(vpc::Pc(), 'C', dir);
        gameframe::FrameGlobals& f = gameframe::Frame();
        f.form = &NumbersVgaForm();  // the game's rules for its levels, as in the program
        vpc::Assign(f.levelFile, "LEVEL.NUM");
        // A failed assertion returns from this lambda only, so body and the Close after it are
        // skipped and WithLevelFile still returns normally to its test.
        ASSERT_TRUE(vpc::Reset(f.levelFile, 1));
        body();
        vpc::Close(f.levelFile);
    });
}

}  // namespace

TEST(NumbersBoard, LevelsLoadWithTheirTilesAndUnknownBytesAsEmptyCells) {
    numbers_fixture::Bytes file = numbers_fixture::NumbersLevel({"3.7"});
    // A record is 15 rows of 15 bytes, so row r, column c is at (r - 1) * 15 + c - 1. This offset,
    // 215, is row 15, column 6, the cell checked for 0 below.
    file[14 * 15 + 5] = 42;   // no symbol, no image
    file[14 * 15 + 6] = 255;
    file[13 * 15 + 0] = 5;    // a falling tile's code counts as a level tile
    WithLevelFile("numbers-load", file, [] {
        NumbersGlobals& g = Game();
        g.GameLevel = 1;
        NumbersLoadLevel();
        EXPECT_EQ(Row(15), "3.7............");
        EXPECT_EQ(Row(14), "4..............");
        // Counted are the 3, the 7 and the 4 that comes from code 5; the bytes 42 and 255 add
        // nothing.
        EXPECT_EQ(g.levelTileCount, 3);
        EXPECT_EQ(LevelCell(15, 6), 0);
        DrawLevelGrid();  // draws from the 42 images only
    });
}

TEST(NumbersBoard, AfterTheLastRecordTheWonLevelIsPlayedAgain) {
    using numbers_fixture::NumbersLevel;
    numbers_fixture::Bytes file = NumbersLevel({"1.2"});
    const numbers_fixture::Bytes second = NumbersLevel({"4.4.4"});
    file.insert(file.end(), second.begin(), second.end());
    // The file holds two records, so going on from level 1 finds record 2, while going on from
    // level 2 finds no more and must load record 2 again.
    WithLevelFile("numbers-next", file, [] {
        NumbersGlobals& g = Game();
        g.GameLevel = 1;
        NumbersNextLevel();
        EXPECT_EQ(g.GameLevel, 2);
        EXPECT_EQ(Row(15), "4.4.4..........");
        // Level 2 won: no record 3, the grid keeps its empty cells and level 2 comes again.
        for (auto& row : g.levelGrid) row.fill(0);
        NumbersNextLevel();
        EXPECT_EQ(g.GameLevel, 2);
        EXPECT_EQ(g.levelTileCount, 3);
        // No level 256: the 8-bit level number never wraps to a record 0.
        g.GameLevel = 255;
        for (auto& row : g.levelGrid) row.fill(0);
        for (auto& row : g.charGrid) row.fill(kBlank);
        Put(15, 1, "8", true);
        // Put has just counted the 8, so the count is set back to 0 by hand to look like a won
        // level. In 8 bits 255 + 1 would be 0; instead the level stays 255 and the 8 stays on the
        // board.
        g.levelTileCount = 0;
        NumbersNextLevel();
        EXPECT_EQ(g.GameLevel, 255);
        EXPECT_FALSE(g.levelDone);
        EXPECT_EQ(Row(15), "8..............");
    });
}

TEST(NumbersBoard, ALevelTileInTheStartCellEndsTheGameAtOnce) {
    numbers_fixture::Bytes file(225, 0);
    file[7] = LevelTileFor('5');  // row 1, column 8
    file[14 * 15] = LevelTileFor('1');
    WithLevelFile("numbers-start-cell", file, [] {
        // The start level has to be set before NumbersNewGame, which takes its first level from
        // it; the file has just the one record.
        gameframe::Settings().StartLevel = 1;
        NumbersNewGame();
        EXPECT_TRUE(Game().gameOver);
        EXPECT_EQ(Game().levelTileCount, 2);
    });
}

TEST(NumbersBoard, TileImagesAreBlankBlocksUnlessBlockNumHoldsThemWithTheirSize) {
    // Two records: code 1 with its 11x11 header, code 2 claiming 21x21.
    numbers_fixture::Bytes file(250, 7);
    // The header words hold width and height less one, so 10 means 11 pixels. A record is 4 + 11 *
    // 11 = 125 bytes, which puts the second header at offset 125; its 20 does not match the size
    // of a tile image.
    file[0] = 10, file[1] = 0, file[2] = 10, file[3] = 0;
    file[125] = 20, file[126] = 0, file[127] = 20, file[128] = 0;
    const std::string dir = vpc::test::MakeTempDir("numbers-block");
    vpc::test::WriteHostFile(dir + "/BLOCK.NUM", file);
    InNumbersProgram([&] {
        vpc::MapDrive(vpc::Pc(), 'C', dir);
        LoadTileImages();
        const NumbersGlobals& g = Game();
        EXPECT_EQ(g.tileImages[1][4], 7) << "read";
        // Code 0 has no record, code 2 has the wrong size, and codes 3 and 41 lie past the end of
        // the file. The images start as all zeros, so the header checks matter: the count of 121
        // zero pixels alone would pass without any loading.
        for (int code : {0, 2, 3, 41}) {
            const TileImage& image = g.tileImages[static_cast<size_t>(code)];
            EXPECT_EQ(image[0], 10) << code;
            EXPECT_EQ(image[2], 10) << code;
            EXPECT_EQ(std::count(image.begin() + 4, image.end(), 0), 121) << code << " is blank";
        }
    });
}
