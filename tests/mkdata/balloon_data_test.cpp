// The balloon game's generated data: the level checker that guards LEVEL.KID, the files'
// sizes and layouts, and the rotating palette ranges.
#include <gtest/gtest.h>

#include "tests/support/balloon_fixture.h"
#include "tests/support/test_support.h"
#include "tools/mkdata/gen_balloon.h"

using namespace balloon_fixture;
using mkdata::DataError;

namespace {

// Eighteen strings of twelve cells each. The balloon fills rows[14] and rows[15] at indexes 2 and
// 3, and rows[13] has '3' and '4' right above it, so it cannot rise at the start. Every bad case
// below is this level with one or two rows replaced.
std::vector<std::string> GoodLevelRows() {
    std::vector<std::string> rows(18, "............");
    rows[13] = "1234.1234123";
    rows[14] = "12BB.123.123";
    rows[15] = "..BB..1.....";
    rows[17] = "X..2........";
    return rows;
}

// Copies through iterators, so it works whether or not the two Bytes names stand for the same
// vector type.
mkdata::Bytes ToMkdata(const Bytes& b) { return mkdata::Bytes(b.begin(), b.end()); }

}  // namespace

// The unchanged level must pass first; otherwise the refusals below could come from a fault in the
// shared base level.
TEST(BalloonData, TheLevelCheckerRefusesLevelsTheGameCannotPlayOrWin) {
    EXPECT_NO_THROW(mkdata::balloon_data::CheckBalloonLevel("good", ToMkdata(LevelRecord(GoodLevelRows()))));
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> rows;  // row number, new text
    };
    // Row numbers count from 1 here. The walled-in case leaves one gap, in the last cell of row
    // 13, too narrow for a balloon two cells wide.
    const Case cases[] = {
        {"no balloon", {{15, "12...123.123"}, {16, "......1....."}}},
        {"a three-cell balloon", {{16, "...B..1....."}}},
        {"a spawn cell taken", {{1, ".....1......"}}},
        {"a row of fixed blocks", {{17, "XXXXXXXXXXXX"}}},
        {"a row full before play", {{17, "123451234512"}}},
        {"a balloon free to rise at once", {{14, "12..1.234123"}}},
        {"a balloon walled in by fixed blocks", {{13, "XXXXXXXXXXX."}}},
    };
    // Each case starts from a new copy, so no change carries over into the next one.
    for (const Case& c : cases) {
        auto rows = GoodLevelRows();
        for (const auto& [row, text] : c.rows) rows[static_cast<size_t>(row - 1)] = text;
        EXPECT_THROW(mkdata::balloon_data::CheckBalloonLevel(c.what, ToMkdata(LevelRecord(rows))), DataError) << c.what;
    }
    // Sets a byte of the finished record directly, which tests the check on cell values apart from
    // the text rows.
    auto odd = ToMkdata(LevelRecord(GoodLevelRows()));
    odd[0] = 200;
    EXPECT_THROW(mkdata::balloon_data::CheckBalloonLevel("value 200", odd), DataError);
}

TEST(BalloonData, TheFilesHaveTheSizesAndLayoutsTheGameReads) {
    const std::string dir = vpc::test::PackageDir();
    struct Case {
        const char* file;
        size_t size;
    };
    for (const Case& c : {Case{"BLOCK.KID", 1661}, Case{"PATTERN", 1600}, Case{"PALETTE.KID", 768},
                          Case{"PALETTE1.KID", 768}, Case{"T1.DAT", 64768}, Case{"WORDKID.BIN", 3840}}) {
        EXPECT_EQ(vpc::test::ReadHostBytes(dir + "/" + c.file).size(), c.size) << c.file;
    }
    // The block header holds width minus one and height minus one, so 18 means 19. Four header
    // bytes and 19 * 19 pixels make 365, and 1296 + 365 = 1661, the end of the file.
    const Bytes block = vpc::test::ReadHostBytes(dir + "/BLOCK.KID");
    EXPECT_EQ(block[1296], 18);
    EXPECT_EQ(block[1298], 18) << "the balloon is a 19x19 ImageBlock";
    const Bytes levels = vpc::test::ReadHostBytes(dir + "/LEVEL.KID");
    // A record is 18 rows of 12 cells, 216 bytes, so a remainder would mean a cut-off level.
    EXPECT_EQ(levels.size() % 216, 0u);
    EXPECT_GE(levels.size() / 216, 100u);
    EXPECT_LE(levels.size() / 216, 254u);
    // every glyph of the font has ink: every number is some caption's
    const Bytes font = vpc::test::ReadHostBytes(dir + "/WORDKID.BIN");
    // Counts non-zero bytes, not pixels. A glyph takes 30 bytes, and 128 of them make the 3840
    // bytes checked above.
    for (size_t g = 0; g < 128; ++g) {
        int ink = 0;
        for (size_t i = 0; i < 30; ++i) ink += font[30 * g + i] != 0;
        EXPECT_GT(ink, 0) << "glyph " << g + 1;
    }
    for (int k = 1; k <= 4; ++k) {
        const Bytes voc = vpc::test::ReadHostBytes(dir + "/T1" + std::to_string(k) + ".Voc");
        // Must stop the test on failure, because the lines below read the first 19 bytes and the
        // last one.
        ASSERT_GT(voc.size(), 26u + 1000u) << k;
        EXPECT_EQ(std::string(voc.begin(), voc.begin() + 19), "Creative Voice File");
        EXPECT_EQ(voc.back(), 0) << "ends on a terminator";
    }
}

TEST(BalloonData, TheRotatedPaletteRangesAreSmoothLoops) {
    const Bytes p = vpc::test::ReadHostBytes(vpc::test::PackageDir() + "/PALETTE.KID");
    ASSERT_EQ(p.size(), 768u);
    // Neighbouring entries of each range, the last and the first included, differ little, so
    // the turning ranges shimmer instead of jumping.
    for (auto [first, last] : {std::pair{96, 122}, std::pair{133, 159}}) {
        for (int i = first; i <= last; ++i) {
            // Closes the loop: entry 122 is compared with 96, and 159 with 133.
            const int j = i == last ? first : i + 1;
            int d = 0;
            // The bytes are widened to int before the subtraction, so a falling component gives a
            // negative difference and not a wrapped one.
            for (int c = 0; c < 3; ++c) d += std::abs(p[static_cast<size_t>(3 * i + c)] - p[static_cast<size_t>(3 * j + c)]);
            EXPECT_LE(d, 24) << i << " to " << j;
        }
    }
}
