// The numbers game's generated data: the level file played level by level with the game's own
// rules along the solutions written beside the levels, the tiles, palettes, title picture,
// voices and the font's additions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "games/balloon/frame/frame.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_checker.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_state.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/bgi.h"
#include "tests/support/numbers_fixture.h"
#include "tests/support/test_support.h"
#include "tools/mkdata/gen_numbers.h"
#include "tools/mkdata/mkdata.h"

using namespace numbers;

namespace {

// An unreadable file comes back as an empty buffer, so it shows up as a wrong size where a caller
// asserts the size.
numbers_fixture::Bytes PackageFile(const std::string& name) {
    return vpc::test::ReadHostFile(vpc::test::PackageDir() + "/" + name).value_or(numbers_fixture::Bytes{});
}

// Parses the text source instead of reading LEVEL.NUM, because the drops that solve a level come
// with the parsed levels, while the packaged file holds only 225 cell bytes per level.
std::vector<mkdata::numbers_data::NumbersLevel> SourceLevels() {
    const std::string source = "numbers/levels.txt";
    return mkdata::numbers_data::ParseNumbersLevels(
        source, mkdata::ReadSourceText(mkdata::DataDir{vpc::test::SourceDir() + "/data"}, source));
}

// The record as the game loads it: into both grids, the level tiles counted.
void LoadRecord(const numbers_fixture::Bytes& record) {
    NumbersGlobals& g = Game();
    // Blanks the whole character grid first, so nothing dropped in an earlier level survives in a
    // cell the loops below do not write.
    for (auto& row : g.charGrid) row.fill(kBlank);
    g.levelTileCount = 0;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) {
            // The record is row by row and counts from 0, while the grid counts from 1: row 4,
            // column 1 is byte 45.
            const uint8_t v = record[static_cast<size_t>((r - 1) * kColumns + c - 1)];
            LevelCell(r, c) = v;
            CharCell(r, c) = TileSymbol(v);
            if (v != 0) ++g.levelTileCount;
        }
    }
}

}  // namespace

TEST(NumbersData, TheLevelFileHoldsNinetyNineLevelsOfLevelTilesBelowRow3) {
    const auto file = PackageFile("LEVEL.NUM");
    // 99 records of 15 rows by 15 columns, one byte a cell: 99 * 225 = 22275.
    ASSERT_EQ(file.size(), 22275u);
    for (int level = 1; level <= 99; ++level) {
        int tiles = 0;
        for (int i = 0; i < 225; ++i) {
            const uint8_t v = file[static_cast<size_t>((level - 1) * 225 + i)];
            EXPECT_TRUE(v == 0 || (v >= 22 && v <= 41)) << "level " << level;
            if (v != 0) {
                ++tiles;
                // i / 15 + 1 turns the offset into a row counted from 1: byte 44 is the last of
                // row 3, byte 45 the first of row 4.
                EXPECT_GE(i / 15 + 1, 4) << "level " << level << ": rows 1-3 stay empty";
            }
        }
        EXPECT_GT(tiles, 0) << "level " << level;
    }
    // Free play grows harder: more level tiles to clear in its last levels than in its first.
    auto tilesOf = [&](int first, int last) {
        // Both level numbers are inclusive: 41 to 50 covers bytes 9000 up to, but not including,
        // 11250.
        long n = 0;
        for (size_t i = static_cast<size_t>(first - 1) * 225; i < static_cast<size_t>(last) * 225; ++i) n += file[i] != 0;
        return n;
    };
    EXPECT_GT(tilesOf(41, 50), 3 * tilesOf(1, 10));
    // The spans are 49 and 10 levels long, so each sum is multiplied by the other's length. This
    // compares the averages without integer division.
    EXPECT_GT(tilesOf(51, 99) * 10, tilesOf(11, 20) * 49) << "a contest level holds more than an early one";
}

TEST(NumbersData, EveryLevelIsWonByItsSolutionAndNoneStartsWithATrueRelation) {
    const auto levels = SourceLevels();
    const auto file = PackageFile("LEVEL.NUM");
    ASSERT_EQ(levels.size(), 99u);
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([&] {
        BuildCellAddresses();
        BuildTileBag();
        std::set<char> dropped;
        for (size_t n = 0; n < levels.size(); ++n) {
            const auto& level = levels[n];
            // Ties the solutions to the shipped file: they are played on the parsed record, so
            // they prove something about LEVEL.NUM only while both are equal. A mismatch leaves
            // the lambda, and the remaining levels are not played.
            ASSERT_EQ(numbers_fixture::Bytes(file.begin() + static_cast<long>(n * 225), file.begin() + static_cast<long>(n * 225 + 225)),
                      level.record);
            LoadRecord(level.record);
            for (int r = 1; r <= kRows; ++r) {
                for (int c = 1; c <= kColumns; ++c) {
                    uint8_t length = 0;
                    int32_t points = 0;
                    // Passes the row's text from column c to its end, so a relation is looked for
                    // from each starting column. The length and points are required by the call
                    // but not used here.
                    EXPECT_FALSE(CheckRelation(RowText(r).substr(static_cast<size_t>(c - 1)), length, points))
                        << "level " << n + 1 << ", row " << r << ", column " << c;
                }
            }
            NumbersGlobals& g = Game();
            // LoadRecord leaves these flags alone, and the level before this one ended with
            // levelDone set. Without the reset the first drop's check would fail from the second
            // level on.
            g.gameOver = false;
            g.levelDone = false;
            for (size_t i = 0; i < level.drops.size(); ++i) {
                const auto [symbol, column] = level.drops[i];
                // Checked before each drop, so a solution may hold no surplus drops: the win has
                // to come with the last one.
                EXPECT_FALSE(g.levelDone) << "level " << n + 1 << " won before drop " << i + 1;
                numbers_fixture::DropInto(symbol, column);
                dropped.insert(symbol);
            }
            EXPECT_TRUE(g.levelDone) << "level " << n + 1 << " is not won by its solution";
            EXPECT_FALSE(g.gameOver) << "level " << n + 1;
        }
        // The set gathers the symbols of all the levels' drops, so this holds for the solutions as
        // a whole.
        EXPECT_FALSE(dropped.count('=')) << "the bag's few \"=\" are left to the level tiles";
    });
}

TEST(NumbersData, TilesAreElevenByElevenAndLevelTilesLookUnlikeFallingOnes) {
    const auto blocks = PackageFile("BLOCK.NUM");
    // Each block is a 4-byte header and 11 * 11 = 121 pixel bytes. Code 0 has no block here, so
    // code n starts at (n - 1) * 125.
    ASSERT_EQ(blocks.size(), 41u * 125u);
    for (int code = 1; code <= 41; ++code) {
        const uint8_t* b = blocks.data() + (code - 1) * 125;
        // The header's two little-endian words hold the extents less one, so 10 means 11 pixels.
        EXPECT_EQ(b[0] | (b[1] << 8), 10) << code;
        EXPECT_EQ(b[2] | (b[3] << 8), 10) << code;
    }
    const auto palette = PackageFile("PALETTE.NUM");
    ASSERT_EQ(palette.size(), 768u);
    const auto balloonPalette = PackageFile("PALETTE.KID");
    ASSERT_EQ(balloonPalette.size(), 768u);
    EXPECT_TRUE(std::equal(palette.begin() + 3 * 160, palette.begin() + 3 * 175, balloonPalette.begin() + 3 * 160))
        << "the shared background tiles look alike in both games";
    for (int code = 1; code <= 20; ++code) {
        const uint8_t* falling = blocks.data() + (code - 1) * 125 + 4;
        // Falling tile n pairs with level tile n + 21, whose block starts at (n + 20) * 125: code
        // 1 is compared with code 22 at byte 2625. Code 21 has no partner and is left out.
        const uint8_t* level = blocks.data() + (code + 20) * 125 + 4;
        int differing = 0, shimmering = 0;
        for (int i = 0; i < 121; ++i) {
            differing += falling[i] != level[i];
            shimmering += level[i] >= 208 && level[i] <= 223;
        }
        EXPECT_GT(differing, 60) << "code " << code << " and its level tile";
        EXPECT_GE(shimmering, 5) << "level tile " << code + 21 << " draws its sign in the turning colours";
    }
}

TEST(NumbersData, TheTitleKeepsOutOfTheTurnedColoursAndTheVoicesAreShort) {
    const auto title = PackageFile("T2.DAT");
    // A 768-byte palette, then 320 * 200 pixels of one byte each.
    ASSERT_EQ(title.size(), 768u + 64000u);
    for (size_t i = 768; i < title.size(); ++i) {
        const uint8_t v = title[i];
        // Fatal on purpose in effect: the first bad pixel ends the test instead of reporting up to
        // 64000 of them.
        ASSERT_TRUE(v < 80 || v > 239) << "pixel " << i - 768;
    }
    std::set<uint8_t> underCaptions;
    for (int y = 85; y <= 180; ++y)
        for (int x = 225; x <= 295; ++x) underCaptions.insert(title[768 + static_cast<size_t>(y * 320 + x)]);
    EXPECT_LE(underCaptions.size(), 2u) << "calm under the captions";
    for (const char* name : {"T21.Voc", "T22.Voc", "T23.Voc", "T24.Voc"}) {
        const auto voc = PackageFile(name);
        ASSERT_GT(voc.size(), 27u) << name;
        EXPECT_EQ(std::string(voc.begin(), voc.begin() + 19), "Creative Voice File") << name;
    }
    // The VOC file header takes 26 bytes and the sound block's header 6. With 11111 * 3 / 2 =
    // 16666 sample bytes, the size must stay below 16698.
    EXPECT_LT(PackageFile("T21.Voc").size(), 26u + 6u + 11111u * 3 / 2);
    EXPECT_LT(PackageFile("T24.Voc").size(), 26u + 6u + 11111u * 3 / 2);
    const auto font = PackageFile("WORDNUM.BIN");
    ASSERT_EQ(font.size(), 3840u);
    // the play screen's, the game over's, and the level editor's legend, messages and prompt
    for (int glyph : {75,  76,  77,  78,  121, 122, 123, 124, 125, 126, 127, 128, 79,  80,  81,  82,  83,  84,  85,
                      86,  87,  89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99,  100, 108, 109, 110, 111, 112,
                      113, 114, 115, 117, 118, 119, 120}) {
        int ink = 0;
        // Glyphs count from 1 and take 30 bytes each, so glyph 75 starts at byte 2220 and glyph
        // 128 ends the 3840-byte file.
        for (int i = 0; i < 30; ++i) ink += font[static_cast<size_t>((glyph - 1) * 30 + i)] != 0;
        EXPECT_GT(ink, 0) << "glyph " << glyph;
    }
}

TEST(NumbersData, TheCgaTilesAreFortyTwoBlocksOfTheDriversImageSizeAndTheCgaTitleIsCalmUnderTheCaptions) {
    const auto file = PackageFile("CBLOCK.NUM");
    vpc::test::InCgaProgram([&](const std::string&) {
        const uint16_t block = vpc::ImageSize(0, 0, 10, 10);
        // Four header bytes and 11 rows of 3 bytes: 11 pixels of 2 bits need 22 bits, rounded up
        // to 24.
        EXPECT_EQ(block, 37);
        ASSERT_EQ(file.size(), 42u * block);
        for (size_t at = 0; at < file.size(); at += block) {
            EXPECT_EQ(file[at] | (file[at + 1] << 8), 10) << at;
            EXPECT_EQ(file[at + 2] | (file[at + 3] << 8), 10) << at;
            // put and taken back with the driver, each block is itself
            vpc::PutImage(30, 40, file.data() + at, vpc::CopyPut);
            std::vector<uint8_t> back(block);
            // The corners are inclusive, so 30 to 40 and 40 to 50 take back the same 11 by 11
            // pixels. The comparison after it covers the header and each row's spare bits as well.
            vpc::GetImage(30, 40, 40, 50, back.data());
            EXPECT_TRUE(std::equal(back.begin(), back.end(), file.begin() + static_cast<long>(at))) << at;
        }
    });
    EXPECT_TRUE(std::all_of(file.begin() + 4, file.begin() + 37, [](uint8_t b) { return b == 0; })) << "image 0 erases";
    // Only the 33 bytes after each header go into the set, so 42 entries mean that no two images,
    // the erasing one included, share their pixels.
    std::set<numbers_fixture::Bytes> looks;
    for (size_t code = 0; code < 42; ++code)
        looks.insert(numbers_fixture::Bytes(file.begin() + static_cast<long>(37 * code + 4), file.begin() + static_cast<long>(37 * code + 37)));
    EXPECT_EQ(looks.size(), 42u) << "every tile code looks different";

    const auto title = PackageFile("T2C.DAT");
    ASSERT_EQ(title.size(), 16384u);
    std::set<int> colours;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // CGA memory keeps even rows in the first 8 KB and odd rows from 0x2000, 80 bytes a
            // row and four pixels a byte. Pixel (225, 85) is in byte 8192 + 42 * 80 + 56 = 11608.
            const uint8_t byte = title[static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2))];
            // The leftmost pixel sits in the top two bits: x = 225 has x & 3 = 1 and is shifted
            // down by 4.
            const int v = (byte >> (6 - 2 * (x & 3))) & 3;
            colours.insert(v);
            if (x >= 225 && x <= 295 && y >= 85 && y <= 180) {
                ASSERT_EQ(v, 0) << "black under the captions: " << x << "," << y;
            }
        }
    }
    // Requires all four colours somewhere in the picture, so an all-black title cannot pass on its
    // calm panel alone.
    EXPECT_EQ(colours.size(), 4u);
}
