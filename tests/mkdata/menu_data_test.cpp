// The menu's generated files: sizes the menu reads, the palette entries its drawing relies on,
// the glyph index and its source list's checks.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "tests/support/test_support.h"
#include "tools/mkdata/gen_menu.h"
#include "tools/mkdata/unifont.h"

namespace {

namespace fs = std::filesystem;

// Loaded on the first call and then shared, so the many small builds in this file do not read the
// font again.
const mkdata::Unifont& Font() {
    static const mkdata::Unifont font = mkdata::LoadUnifont();
    return font;
}

// A source folder holding only menu/MENU.txt with the given text.
mkdata::Sources SourcesWithList(const std::string& dir, const std::string& list) {
    // The list is written into this folder, so it has to exist first; a folder that is already
    // there is no error.
    fs::create_directories(dir + "/menu");
    vpc::test::WriteHostText(dir + "/menu/MENU.txt", list);
    return mkdata::Sources{mkdata::DataDir{dir}, Font()};
}

}  // namespace

TEST(MenuData, TheFilesHaveTheSizesTheMenuReads) {
    // MENU.BIN is 52 glyphs of 30 bytes, MENU.INX two bytes for each of them, and Main.bin two
    // glyphs. The packed Menuv.cmp is held to an exact size too, so a change to the picture or the
    // packing can show up here.
    const std::pair<const char*, size_t> sizes[] = {{"MENU.BIN", 1560}, {"MENU.INX", 104},   {"Main.bin", 60},
                                                    {"pilado4.plt", 768}, {"Menuv.cmp", 17501}, {"record.pic", 64004}};
    for (const auto& [name, size] : sizes) EXPECT_EQ(vpc::test::PackageFile(name).size(), size) << name;
}

TEST(MenuData, ThePaletteGivesTheMenusOwnDrawingItsColours) {
    const mkdata::Bytes p = vpc::test::PackageFile("pilado4.plt");
    ASSERT_EQ(p.size(), 768u);
    // Palette components have six bits, so 63 is full strength.
    for (uint8_t c : p) EXPECT_LE(c, 63);
    const auto rgb = [&](int i) { return std::array<int, 3>{p[3 * i], p[3 * i + 1], p[3 * i + 2]}; };
    // A plain sum from 0 to 189, enough for ordering entries and for rough margins.
    const auto brightness = [&](int i) { return rgb(i)[0] + rgb(i)[1] + rgb(i)[2]; };
    EXPECT_EQ(rgb(15), (std::array<int, 3>{63, 63, 63})) << "the table's numbers";
    EXPECT_GT(brightness(32), brightness(35)) << "the frame is brightest in its middle ring";
    EXPECT_GT(brightness(35), brightness(39));
    // The margin of 12 makes every text row clearly lighter than the box, not just different from
    // it.
    for (int i = 49; i <= 55; ++i) EXPECT_GT(brightness(i), brightness(48) + 12) << "prompt text " << i << " on the box's 48";
    EXPECT_LT(brightness(175), 12) << "the glyph shadow is dark";
    for (int i = 192; i <= 199; ++i) EXPECT_GT(brightness(i), 120) << "captions stand out on the dark plaques";
}

TEST(MenuData, TheIndexHoldsTheListsBig5CodesAndMainBinTheFirstTwoGlyphsInBold) {
    const mkdata::Bytes index = vpc::test::PackageFile("MENU.INX"), font = vpc::test::PackageFile("MENU.BIN"), main = vpc::test::PackageFile("Main.bin");
    ASSERT_EQ(index.size(), 104u);
    // Glyph n has its code at byte 2 * (n - 1), lead byte first, so glyph 1 reads AE F0.
    EXPECT_EQ(index[0], 0xAE);  // 氣
    EXPECT_EQ(index[1], 0xF0);
    EXPECT_EQ(index[2 * 21], 0xA2);  // Ｂ, glyph 22
    EXPECT_EQ(index[2 * 21 + 1], 0xD0);
    // The index k counts from 0, so this covers entries 34 to 52; the OR is 0 only when both bytes
    // are.
    for (size_t k = 33; k < 52; ++k) EXPECT_EQ(index[2 * k] | index[2 * k + 1], 0) << "unused entry " << k + 1;
    ASSERT_EQ(main.size(), 60u);
    for (size_t i = 0; i < 60; i += 2) {
        // Joins a row's two bytes with the leftmost pixel in the top bit. Bold adds each pixel's
        // right neighbour: 0x4000 becomes 0x6000, and what would pass column 15 is lost.
        const unsigned plain = (font[i] << 8) | font[i + 1], bold = (main[i] << 8) | main[i + 1];
        EXPECT_EQ(bold, plain | (plain >> 1)) << "row " << i / 2;
    }
}

TEST(MenuData, TheGlyphListRejectsWhatWouldMakeAWrongIndex) {
    // A valid list by itself, with the two glyphs Main.bin is made from. Most cases add one faulty
    // line to it, while the last two replace it whole.
    const std::string header = "font MENU.BIN 52\n1 氣 AEF0 item 1\n2 球 B279 item 1\n";
    const std::pair<const char*, std::string> bad[] = {
        {"a code that is no Big5", header + "3 數 00C6 item 2\n"},
        {"a trail byte outside Big5", header + "3 數 BC20 item 2\n"},
        {"a code of 3 digits", header + "3 數 BC6 item 2\n"},
        {"a code listed twice", header + "3 數 AEF0 item 2\n"},
        {"a glyph number listed twice", header + "2 數 BCC6 item 2\n"},
        {"a glyph past 52", header + "53 數 BCC6 item 2\n"},
        {"no role", header + "3 數 BCC6\n"},
        {"another font", "font MENU.BIN 40\n1 氣 AEF0 item 1\n2 球 B279 item 1\n"},
        {"glyph 2 missing for Main.bin", "font MENU.BIN 52\n1 氣 AEF0 item 1\n"},
    };
    int n = 0;
    for (const auto& [what, list] : bad) {
        // The counter gives each case its own folder, so no list is read in place of another.
        const std::string dir = vpc::test::MakeTempDir("menu-list" + std::to_string(n++));
        EXPECT_THROW(mkdata::BuildMenuGlyphs(SourcesWithList(dir, list)), mkdata::DataError) << what;
    }
    // The third line used in the bad lists, now with a right code and role, is accepted, so the
    // refusals come from the altered parts. Entry 3 then lands in bytes 4 and 5.
    const std::string dir = vpc::test::MakeTempDir("menu-list-good");
    const mkdata::MenuGlyphFiles files = mkdata::BuildMenuGlyphs(SourcesWithList(dir, header + "3 數 BCC6 item 2\n"));
    EXPECT_EQ(files.index[4], 0xBC);
    EXPECT_EQ(files.index[5], 0xC6);
}
