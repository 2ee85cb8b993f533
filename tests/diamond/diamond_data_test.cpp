// The diamond game's generated data: the files' sizes, the cells' colours against the palette
// entries the timer turns and the flash inverts, the title palette that the shared pictures
// are shown under, the calm places the programs draw over, the glyphs of its captions, and the
// CGA cells and title picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;

namespace {

struct Rgb {
    int r, g, b;
};

// A palette holds three bytes an entry and `at` is where it starts in the file, so entry 48 of a
// palette at 0 is bytes 144 to 146. Nothing here checks the range: the bytes up to at + 3 * i + 2
// must exist.
Rgb Entry(const Bytes& palette, size_t at, int i) {
    const size_t k = at + 3 * static_cast<size_t>(i);
    return {palette[k], palette[k + 1], palette[k + 2]};
}

// The sum of the three channel differences, 0 only for equal colours: (10, 20, 30) and (12, 20,
// 25) are 2 + 0 + 5 = 7 apart.
int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
// The strongest channel alone, so a pure blue counts as much as a white of the same level, and 0
// means black.
int Brightness(Rgb a) { return std::max({a.r, a.g, a.b}); }

Bytes Package(const char* name) { return vpc::test::ReadHostBytes(vpc::test::PackageDir() + "/" + name); }

}  // namespace

TEST(DiamondData, TheFilesHaveTheSizesTheGameReads) {
    struct Case {
        const char* file;
        size_t size;
    };
    for (const Case& c : {Case{"BLOCK.BAL", 2560}, Case{"PATTERN.BAL", 2000}, Case{"PALETTE.BAL", 768},
                          Case{"Palette1.BAL", 768}, Case{"T3.DAT", 64768}, Case{"T3.Hi", 64000},
                          Case{"WORDBAL.BIN", 2880}, Case{"TopTen.Bal", 190}}) {
        EXPECT_EQ(Package(c.file).size(), c.size) << c.file;
    }
    for (const char* voice : {"T31.Voc", "T32.Voc", "T33.Voc"}) {
        const Bytes v = Package(voice);
        EXPECT_GT(v.size(), 26u) << voice;
        EXPECT_LT(v.size(), 65280u) << voice;
    }
    // The product is taken before the integer division: 66666 / 10 = 6666, so the largest size
    // that passes is 6665 bytes.
    EXPECT_LT(Package("T31.Voc").size(), 11111u * 6 / 10) << "a chain restarts the clear sound every half second";
}

TEST(DiamondData, CellsKeepOutOfTheTurnedColoursAndFlashToTheirInverse) {
    const Bytes block = Package("BLOCK.BAL"), palette = Package("PALETTE.BAL");
    ASSERT_EQ(block.size(), 2560u);
    ASSERT_EQ(palette.size(), 768u);
    std::set<int> colours;
    for (uint8_t p : block) colours.insert(p);
    for (int i : colours) {
        EXPECT_FALSE(i >= 192 && i <= 239) << "cell colour " << i << " would turn with the timer";
        // The inverse of an index is 255 - i, so colour 2 flashes to entry 253; two entries too
        // close together would make the flash hard to see.
        EXPECT_GE(Distance(Entry(palette, 0, i), Entry(palette, 0, 255 - i)), 40) << "cell colour " << i;
    }
    // 1-3 the most distinct: each pair of their faces far apart
    auto face = [&](int k) { return Entry(palette, 0, block[static_cast<size_t>(256 * k + 8 * 16 + 8)]); };
    // A face is judged by one sample, the pixel at column 8, row 8 of its 256-byte cell (byte 392
    // for cell 1). Since b starts at a + 1, each pair is taken once, and pairs within 4-7 are not
    // compared.
    for (int a = 1; a <= 3; ++a)
        for (int b = a + 1; b <= 7; ++b) EXPECT_GE(Distance(face(a), face(b)), 30) << a << " and " << b;
}

TEST(DiamondData, ThePlayPaletteHoldsWhatThePlayScreenDrawsIn) {
    const Bytes p = Package("PALETTE.BAL");
    ASSERT_EQ(p.size(), 768u);
    EXPECT_EQ(Brightness(Entry(p, 0, 0)), 0);
    EXPECT_GE(Distance(Entry(p, 0, 15), Entry(p, 0, 2)), 60) << "clock text on its box";
    EXPECT_GE(Brightness(Entry(p, 0, 12)), 40) << "panel numbers on black";
    for (int i = 9; i < 13; ++i) EXPECT_NE(Distance(Entry(p, 0, i), Entry(p, 0, i + 1)), 0) << "rings " << i;
    // The replay's rings use every second entry, so the pairs are 90-92, 92-94, 94-96 and 96-98.
    for (int i = 90; i < 98; i += 2) EXPECT_NE(Distance(Entry(p, 0, i), Entry(p, 0, i + 2)), 0) << "replay rings " << i;
    for (int i = 56; i <= 71; ++i) EXPECT_GE(Brightness(Entry(p, 0, i)), 40) << "game-over line " << i;
    for (int i = 192; i <= 239; ++i) {
        EXPECT_GE(Brightness(Entry(p, 0, i)), 40) << "caption colour " << i << " on black";
        // The range is two separate cycles, 192-207 and 208-239, and each closes on its own start:
        // 207 is compared with 192 and 239 with 208, not with the entry after it.
        const int next = i == 207 ? 192 : (i == 239 ? 208 : i + 1);
        EXPECT_LE(Distance(Entry(p, 0, i), Entry(p, 0, next)), 40) << "smooth turn at " << i;
    }
}

TEST(DiamondData, TheTitlePaletteShowsTheSharedPicturesAsTheOtherMenusDo) {
    const Bytes title = Package("T3.DAT"), menu = Package("PALETTE1.KID"), setup = Package("SETUP.PIC"),
                quit = Package("B.dat");
    ASSERT_EQ(title.size(), 64768u);
    ASSERT_GE(setup.size(), 64004u);
    std::set<int> used;
    // The first 4 bytes are not pixels; 4 + 320 * 200 gives the 64004 asked for above.
    for (size_t i = 4; i < setup.size(); ++i) used.insert(setup[i]);
    for (size_t i = 4; i < quit.size(); ++i) used.insert(quit[i]);
    for (int i : {24, 150, 175}) used.insert(i);
    for (int i = 0; i < 16; ++i) used.insert(i);
    for (int i : used) {
        // These entries may differ between the two palettes, so they skip the exact comparison;
        // 150 and 240-254 get brightness checks below instead.
        if (i >= 240 || i == 24 || i == 150) continue;  // fireworks and the entry's own colours
        EXPECT_EQ(Distance(Entry(title, 0, i), Entry(menu, 0, i)), 0) << "entry " << i;
    }
    for (int i = 48; i <= 55; ++i) EXPECT_GT(Brightness(Entry(title, 0, i)), 30);
    for (int i = 240; i <= 254; ++i) EXPECT_GT(Brightness(Entry(title, 0, i)), 0) << "firework colour " << i;
    EXPECT_GT(Brightness(Entry(title, 0, 150)), 40);
    // where the captions go, the picture is one colour
    const uint8_t calm = title[768 + 106 * 320 + 232];
    // The pixels follow the 768-byte palette, which puts (232, 106) at 768 + 33920 + 232 = 34920.
    // ASSERT stops at the first stray pixel instead of reporting each one.
    for (int y = 106; y <= 175; ++y)
        for (int x = 232; x <= 288; ++x) ASSERT_EQ(title[768 + static_cast<size_t>(y * 320 + x)], calm) << x << "," << y;
}

TEST(DiamondData, TheHighScorePictureTurnsAroundACalmTable) {
    const Bytes hi = Package("T3.Hi");
    ASSERT_EQ(hi.size(), 64000u);
    std::set<int> outside;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 320; ++x) outside.insert(hi[static_cast<size_t>(y * 320 + x)]);
    // The top eight rows may use only 224-239, and the table's area below must use none of them,
    // so turning those entries leaves the table still.
    for (int i : outside) EXPECT_TRUE(i >= 224 && i <= 239) << i;
    for (int y = 50; y <= 180; ++y)
        for (int x = 10; x <= 300; ++x) {
            const uint8_t p = hi[static_cast<size_t>(y * 320 + x)];
            ASSERT_FALSE(p >= 224 && p <= 239) << x << "," << y;
        }
}

TEST(DiamondData, TheCaptionGlyphsHaveInkAndLeaveTheirLastColumnFree) {
    const Bytes font = Package("WORDBAL.BIN");
    ASSERT_EQ(font.size(), 2880u);
    std::vector<int> glyphs;
    for (int g : {25, 26, 27, 28, 29, 30, 35, 36, 67, 68}) glyphs.push_back(g);
    for (int g = 69; g <= 72; ++g) glyphs.push_back(g);
    for (int g = 77; g <= 96; ++g) glyphs.push_back(g);
    for (int g = 50; g <= 66; ++g) glyphs.push_back(g);  // the CGA options screen's key help
    for (int g : glyphs) {
        int ink = 0;
        for (int row = 0; row < 15; ++row) {
            // Glyphs count from 1 and take 30 bytes, 15 rows of 2, so glyph 25 starts at byte 720
            // and glyph 96 ends the file at 2880.
            const size_t at = static_cast<size_t>((g - 1) * 30 + 2 * row);
            for (int b = 0; b < 2; ++b) ink += __builtin_popcount(font[at + static_cast<size_t>(b)]);
            // Bit 0 of a row's second byte is the last of its 16 columns.
            EXPECT_EQ(font[at + 1] & 1, 0) << "glyph " << g << " row " << row;
        }
        EXPECT_GT(ink, 10) << "glyph " << g;
    }
}

namespace {

// A pixel of an image of CGA memory (even rows from 0, odd rows from 2000h, 80 bytes a row).
int CgaMemoryPixel(const Bytes& memory, int x, int y) {
    // A byte holds four pixels, so (5, 3) is in byte 0x2000 + 80 + 1.
    const uint8_t byte = memory[static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2))];
    // The leftmost pixel sits in the top two bits: x = 5 shifts by 4.
    return (byte >> (6 - 2 * (x & 3))) & 3;
}

}  // namespace

TEST(DiamondData, TheCgaCellsAreTenDistinctImagesWhoseFlashMistakesNone) {
    const Bytes file = Package("CBLOCK.BAL");
    ASSERT_EQ(file.size(), 680u);
    std::vector<Bytes> cells;
    for (size_t k = 0; k < 10; ++k) {
        // 68 bytes are two little-endian size words and 64 bytes of pixels, 16 x 16 at 2 bits
        // each; the size check above keeps these iterators in range.
        const Bytes block(file.begin() + static_cast<long>(68 * k), file.begin() + static_cast<long>(68 * (k + 1)));
        EXPECT_EQ(block[0] | block[1] << 8, 15) << "width - 1 of cell " << k;
        EXPECT_EQ(block[2] | block[3] << 8, 15) << "height - 1 of cell " << k;
        cells.emplace_back(block.begin() + 4, block.end());
    }
    for (size_t a = 0; a < 10; ++a) {
        Bytes inverse = cells[a];
        for (uint8_t& b : inverse) b = static_cast<uint8_t>(~b);  // every pixel 3 - c
        for (size_t b = 0; b < 10; ++b) {
            if (a != b) {
                EXPECT_NE(cells[a], cells[b]) << a << " and " << b << " look alike";
            }
            // This runs for b == a too, where it must hold, as inverting changes every bit.
            EXPECT_NE(inverse, cells[b]) << "the flash of " << a << " shows cell " << b;
        }
    }
}

TEST(DiamondData, TheCgaTitleLeavesTheCaptionsBlack) {
    const Bytes title = Package("T3C.DAT");
    // Two banks of 8192 bytes; the 100 rows in each fill 8000, and the loop below never reads the
    // remaining 192.
    ASSERT_EQ(title.size(), 16384u);
    std::set<int> colours;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int c = CgaMemoryPixel(title, x, y);
            if (x >= 232 && x <= 288 && y >= 106 && y <= 175) {
                EXPECT_EQ(c, 0) << x << "," << y;
            }
            colours.insert(c);
        }
    }
    // A pixel can only be 0 to 3, so a set of four means each value occurs somewhere.
    EXPECT_EQ(colours.size(), 4u) << "the picture uses all four colours";
}
