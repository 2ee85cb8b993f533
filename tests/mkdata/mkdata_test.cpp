// The data generator: repeatable output, the title files, glyph fitting, caption lists, image
// layouts, and the PNG files of the hosts.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/png.h"
#include "tests/support/host_files.h"

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/glyph_fit.h"
#include "tools/mkdata/glyph_font.h"
#include "tools/mkdata/image_writers.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/palette.h"
#include "tools/mkdata/text_source.h"
#include "tools/mkdata/unifont.h"

namespace {

namespace fs = std::filesystem;
using mkdata::Bytes;

// A scratch folder removed at the end of the test.
struct ScratchDir {
    // Owned by this object and deleted with it. A copy would delete the folder as well, so pass
    // the path around and not the struct.
    fs::path path;
    // The process number keeps test programs running at the same time apart, and the tag separates
    // folders within one process.
    explicit ScratchDir(const std::string& tag)
        : path(fs::temp_directory_path() / ("mkdata_test_" + tag + "_" + std::to_string(getpid()))) {
        // Clears what a stopped run with the same process number may have left, so tests start
        // from an empty folder.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
};

// Runs the real program through the shell and reads back all it wrote, keyed by file name. The map
// sorts the names, so the order in which the folder is listed has no effect.
std::map<std::string, Bytes> RunMkdata(const fs::path& out) {
    // The single quotes keep paths with spaces in one piece; a path that itself holds a single
    // quote would break the command.
    const std::string cmd = std::string("'") + BINARY_DIR + "/mkdata' --data '" + SOURCE_DIR +
                            "/data' --out '" + out.string() + "'";
    // Only records a failure and goes on, so callers must still check that the files they need are
    // in the map.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::directory_iterator(out)) files[e.path().filename().string()] = vpc::test::ReadHostBytes(e.path());
    return files;
}

// Loaded once on first use and shared by the tests below.
const mkdata::Unifont& TestUnifont() {
    static const mkdata::Unifont font = mkdata::LoadUnifont();
    return font;
}

// Reads one pixel of a glyph of 15 rows with two bytes each, leftmost pixel in the top bit. For x
// = 9, y = 3 that is byte 7 under mask 0x40. x must be 0 to 15 and y 0 to 14.
bool GlyphPixel(const mkdata::GlyphBits& g, int x, int y) {
    return (g[static_cast<size_t>(2 * y + x / 8)] & (0x80u >> (x % 8))) != 0;
}

// --- the generator program -------------------------------------------------------------------

TEST(MkdataBuild, TwoRunsGiveTheSameFilesByteForByte) {
    // Separate folders, so the second run cannot pass by leaving the first run's files in place.
    ScratchDir a("a"), b("b");
    const auto first = RunMkdata(a.path);
    const auto second = RunMkdata(b.path);
    ASSERT_FALSE(first.empty());
    // Equal counts, with every name of the first run found in the second, mean that the two sets
    // of names are the same.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        ASSERT_TRUE(second.count(name)) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not the
        // contents of both files.
        EXPECT_TRUE(bytes == second.at(name)) << name << " differs between runs";
    }
}

TEST(MkdataBuild, TitlePictureAndPaletteHaveTheirFormats) {
    ScratchDir dir("title");
    const auto files = RunMkdata(dir.path);
    // Asserted because at() below throws when a name is missing.
    ASSERT_TRUE(files.count("TITLE.PIC") && files.count("TITLE.PAL") && files.count("TITLE.BIN"));

    const Bytes& pic = files.at("TITLE.PIC");
    ASSERT_EQ(pic.size(), 64004u);
    // The header stores the last column and the last row, low byte first: 0x3F and 0x01 give 319
    // for a width of 320. The shift binds tighter than the OR.
    EXPECT_EQ(pic[0] | pic[1] << 8, 319);
    EXPECT_EQ(pic[2] | pic[3] << 8, 199);
    std::vector<bool> used(256, false);
    // Starts behind the 4-byte header, whose bytes are not colours.
    for (size_t i = 4; i < pic.size(); ++i) used[pic[i]] = true;
    int colours = 0;
    for (bool u : used) colours += u;
    EXPECT_GT(colours, 60) << "the picture should be a drawing, not a flat screen";

    const Bytes& pal = files.at("TITLE.PAL");
    ASSERT_EQ(pal.size(), 768u);
    for (size_t i = 0; i < pal.size(); ++i) EXPECT_LE(pal[i], 63) << "component " << i;
    // Entry 0 is left out and may be black. Any other entry the picture uses must show something,
    // which catches a colour drawn with but never set in the palette.
    for (int c = 1; c < 256; ++c) {
        if (used[static_cast<size_t>(c)]) {
            EXPECT_GT(pal[3 * c] + pal[3 * c + 1] + pal[3 * c + 2], 0) << "colour " << c << " is black";
        }
    }

    const Bytes& font = files.at("TITLE.BIN");
    ASSERT_EQ(font.size() % 30, 0u);
    for (size_t g = 0; g < font.size() / 30; ++g) {
        int ink = 0;
        for (size_t r = 0; r < 15; ++r) {
            // The sum is above 0 as soon as one byte of the glyph has a bit set; it does not count
            // pixels.
            ink += font[g * 30 + 2 * r] | font[g * 30 + 2 * r + 1];
            // Bit 0 of the second byte is column 15, which has to stay blank in every row.
            EXPECT_EQ(font[g * 30 + 2 * r + 1] & 1, 0) << "glyph " << g + 1 << " uses column 15";
        }
        EXPECT_GT(ink, 0) << "glyph " << g + 1 << " is blank";
    }
}

// The font list names a private-use code point. Besides the exit status, the test holds the
// program to writing its files only when all generators have succeeded.
TEST(MkdataBuild, BadSourcesStopTheBuild) {
    ScratchDir data("baddata"), out("badout");
    fs::create_directories(data.path / "fonts");
    fs::create_directories(data.path / "title");
    fs::copy(fs::path(SOURCE_DIR) / "data/title/TITLE.txt", data.path / "title/TITLE.txt");
    vpc::test::WriteHostText(data.path / "fonts/X.txt", "font X.BIN 2\n1 U+E000 a private-use code point\n");
    // The error message is expected here, so it is kept out of the test log.
    const std::string cmd = std::string("'") + BINARY_DIR + "/mkdata' --data '" + data.path.string() +
                            "' --out '" + out.path.string() + "' 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    // The output folder was made by ScratchDir, so it exists even though the program stopped.
    EXPECT_TRUE(fs::is_empty(out.path)) << "nothing is written when a generator fails";
}

// --- glyph fitting -------------------------------------------------------------------------------

TEST(GlyphFit, CjkCharactersKeepColumn15FreeAndTheirInk) {
    for (char32_t cp : {U'鑽', U'擊', U'數', U'方', U'戲', U'龍'}) {
        const mkdata::GlyphBits g = mkdata::FitGlyph(TestUnifont(), cp);
        const mkdata::UnifontGlyph& src = mkdata::LookupGlyph(TestUnifont(), cp);
        int ink = 0, srcInk = 0;
        // The source has 16 rows and the fitted glyph 15, so one row has to be dropped or merged
        // for each character.
        for (int y = 0; y < 15; ++y) {
            EXPECT_FALSE(GlyphPixel(g, 15, y)) << mkdata::CodePointName(cp);
            for (int x = 0; x < 16; ++x) ink += GlyphPixel(g, x, y);
        }
        // Counts the set bits over all 16 source rows, to compare with the ink left after fitting.
        // With 70 source pixels the limit is 52, so at least 53 must remain.
        for (uint16_t r : src.rows) srcInk += std::popcount(static_cast<unsigned>(r));
        // merging one row loses a little ink, never most of it
        EXPECT_GT(ink, srcInk * 3 / 4) << mkdata::CodePointName(cp);
    }
}

TEST(GlyphFit, MissingCodePointIsAnError) {
    // A character the font lacks must stop the build; a blank glyph in its place would go
    // unnoticed.
    EXPECT_THROW(mkdata::FitGlyph(TestUnifont(), U'\U0010FFFD'), mkdata::DataError);
}

// Builds a source glyph from 16-bit rows, column 0 in the top bit. The list must not be longer
// than the glyph's row array, as nothing here checks it. A glyph of width 8 has its ink in the
// high byte.
mkdata::UnifontGlyph Bitmap(std::initializer_list<uint16_t> rows, int width = 16) {
    mkdata::UnifontGlyph g;
    g.width = width;
    size_t i = 0;
    for (uint16_t r : rows) g.rows[i++] = r;
    return g;
}

// Joins each pair of fitted bytes, high byte first, so the results can be written in the same form
// as the input rows.
std::vector<uint16_t> FittedRows(const mkdata::UnifontGlyph& g) {
    const mkdata::GlyphBits bits = mkdata::FitGlyphBitmap(g);
    std::vector<uint16_t> rows;
    for (size_t r = 0; r < 15; ++r) rows.push_back(static_cast<uint16_t>(bits[2 * r] << 8 | bits[2 * r + 1]));
    return rows;
}

TEST(GlyphFit, DropsOrMergesTheRightRow) {
    struct Case {
        const char* what;
        mkdata::UnifontGlyph in;
        std::vector<uint16_t> out;
    };
    // In the half-width case 0x8100 moves four columns right to 0x0810, and as top and bottom are
    // both blank, the bottom row is the one dropped. With ink only in column 15, 0x0001 and 0x4000
    // both shift left, to 0x0002 and 0x8000. With both edges inked, 0x8181 has columns 0, 7, 8 and
    // 15; joining 7 and 8 pulls the last one in to 14, which gives 0x8102.
    const Case cases[] = {
        {"blank bottom row is dropped",
         Bitmap({0x8000, 1 << 1, 2 << 1, 3 << 1, 4 << 1, 5 << 1, 6 << 1, 7 << 1, 8 << 1, 9 << 1, 10 << 1,
                 11 << 1, 12 << 1, 13 << 1, 0x4002, 0}),
         {0x8000, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 0x4002}},
        {"blank top row is dropped when the bottom has ink",
         Bitmap({0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 0x7FFE}),
         {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 0x7FFE}},
        // strokes in rows 0, 2, 4, ..., 14 with gaps between; rows 14 and 15 repeat each
        // other, so merging them loses nothing and no gap closes
        {"two equal rows are merged",
         Bitmap({0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE,
                 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x7FFE}),
         {0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE,
          0x4002, 0x7FFE, 0x4002, 0x7FFE}},
        // the top pair changes the most pixels, but merging any other pair would close the
        // gap between two strokes; the top stub merges into the stroke below it
        {"a merge that closes a gap is avoided",
         Bitmap({0x0100, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002,
                 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE}),
         {0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE, 0x4002, 0x7FFE,
          0x4002, 0x7FFE, 0x4002, 0x7FFE}},
        {"a half-width glyph is centred",
         Bitmap({0, 0x8100, 0xFF00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8),
         {0, 0x0810, 0x0FF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"ink in column 15 moves left when column 0 is blank",
         Bitmap({0x0001, 0x4000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         {0x0002, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // columns 7 and 8 are equal in every row: they become one column
        {"ink in both edge columns merges two equal columns",
         Bitmap({0x8181, 0x8181, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         {0x8102, 0x8102, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(FittedRows(c.in), c.out) << c.what;
}

// --- caption lists and glyph fonts ---------------------------------------------------------------

TEST(CaptionList, BuildsAFontWithBlankUnusedGlyphs) {
    // The text also has a comment line, an empty line and both ways of naming a character: the
    // character itself and its U+ number.
    const mkdata::CaptionList list = mkdata::ParseCaptionList(
        "t.txt", "# a test\nfont T.BIN 4\n\n2 方 the second glyph\n4 U+0041 the letter A\n");
    EXPECT_EQ(list.fontFile, "T.BIN");
    // Asserted before the entries are indexed. Only listed glyphs are kept here; the gaps at 1 and
    // 3 appear when the font is built.
    ASSERT_EQ(list.glyphs.size(), 2u);
    EXPECT_EQ(list.glyphs[0].character, U'方');
    EXPECT_EQ(list.glyphs[0].role, "the second glyph");
    const Bytes font = mkdata::BuildGlyphFont(list, TestUnifont());
    // Four glyphs of 30 bytes: the size follows the count in the font line, not the number of
    // listed glyphs.
    ASSERT_EQ(font.size(), 120u);
    const mkdata::GlyphBits fang = mkdata::FitGlyph(TestUnifont(), U'方');
    // One index walks three glyphs at once: glyph 1 from byte 0, glyph 2 from byte 30 and glyph 3
    // from byte 60. Glyph 2 must equal what fitting the character directly gives.
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(font[i], 0) << "glyph 1 is not listed and stays blank";
        EXPECT_EQ(font[30 + i], fang[i]);
        EXPECT_EQ(font[60 + i], 0);
    }
}

TEST(CaptionList, RejectsMistakes) {
    // In the last text two bytes start a three-byte UTF-8 character that never ends. The space
    // after \x96 also ends the escape; a hex digit in its place would be read as part of the
    // number.
    const char* bad[] = {
        "1 方 no font line first\n",
        "font T.BIN 2\n3 方 number above the count\n",
        "font T.BIN 2\n0 方 number zero\n",
        "font T.BIN 2\n1 方 first\n1 塊 the same number again\n",
        "font T.BIN 2\n1 方\n",
        "font T.BIN 2\n1 方塊 two characters\n",
        "font T.BIN 2\n1 U+12 a short code point\n",
        "font T.BIN 99999 far too many glyphs\n",
        "font T.BIN 2\n1 \xE6\x96 broken UTF-8\n",
    };
    for (const char* text : bad)
        EXPECT_THROW(mkdata::ParseCaptionList("t.txt", text), mkdata::DataError) << text;
}

// --- pictures and palettes -----------------------------------------------------------------------

TEST(ImageLayouts, VgaAndCgaBlocksAndScreenPicture) {
    // Five of the eight columns are used, a width that is no multiple of four, so the packed CGA
    // rows need padding.
    mkdata::Canvas c = mkdata::MakeCanvas(8, 2);
    const uint8_t row0[5] = {1, 2, 3, 0, 1};
    for (int x = 0; x < 5; ++x) mkdata::PutPixel(c, x, 0, row0[x]);
    mkdata::PutPixel(c, 0, 1, 3);

    // The header is width minus one and height minus one, low byte first: 4 and 1. The pixels
    // follow row by row, one byte each.
    EXPECT_EQ(mkdata::ImageBlockVga(c, 0, 0, 5, 2), (Bytes{4, 0, 1, 0, 1, 2, 3, 0, 1, 3, 0, 0, 0, 0}));
    // four pixels a byte, leftmost in the top bits; the last byte of a row is padded with 0
    EXPECT_EQ(mkdata::ImageBlockCga(c, 0, 0, 5, 2), (Bytes{4, 0, 1, 0, 0x6C, 0x40, 0xC0, 0x00}));

    // Lies outside the 5-pixel region used so far. The next call takes the whole canvas and meets
    // a colour that does not fit in two bits.
    mkdata::PutPixel(c, 6, 0, 4);
    EXPECT_THROW(mkdata::ImageBlockCga(c), mkdata::DataError) << "colour 4 is not a CGA colour";
    // Columns 4 to 8 are asked for, but the canvas ends at column 7.
    EXPECT_THROW(mkdata::ImageBlockVga(c, 4, 0, 5, 2), mkdata::DataError) << "region leaves the canvas";
    // The canvas is 8 by 2, and a screen picture has to be 320 by 200.
    EXPECT_THROW(mkdata::ScreenPictureBytes(c), mkdata::DataError);

    mkdata::Canvas screen = mkdata::MakeCanvas();
    // The last pixel of the screen must land in the last byte of the file: 4 + 320 * 199 + 319 =
    // 64003.
    mkdata::PutPixel(screen, 319, 199, 7);
    const Bytes pic = mkdata::ScreenPictureBytes(screen);
    ASSERT_EQ(pic.size(), 64004u);
    EXPECT_EQ((Bytes{pic[0], pic[1], pic[2], pic[3]}), (Bytes{0x3F, 0x01, 0xC7, 0x00}));
    EXPECT_EQ(pic[64003], 7);
}

TEST(PaletteBuilding, RampsAreExactAndComponentsStayInRange) {
    mkdata::Palette p;
    // Four entries have three steps between them, so red rises by 63 / 3 = 21 and both end colours
    // are met exactly. Green falls over the same range, and blue stays at 10.
    mkdata::SetRamp(p, 10, 4, {0, 63, 10}, {63, 0, 10});
    EXPECT_EQ(mkdata::ColourAt(p, 10).g, 63);
    EXPECT_EQ(mkdata::ColourAt(p, 11).r, 21);
    EXPECT_EQ(mkdata::ColourAt(p, 12).r, 42);
    EXPECT_EQ(mkdata::ColourAt(p, 13).r, 63);
    EXPECT_EQ(mkdata::ColourAt(p, 13).b, 10);
    // Eight-bit components are brought down to 0 to 63: 255 gives 63 and 128 gives 32, where
    // cutting off 128 * 63 / 255 = 31.6 would give 31.
    EXPECT_EQ(mkdata::FromRgb8(255, 128, 0).r, 63);
    EXPECT_EQ(mkdata::FromRgb8(255, 128, 0).g, 32);
    // One past each limit: a component of 64 and an entry number of 256 are refused, not wrapped.
    EXPECT_THROW(mkdata::SetColour(p, 1, {64, 0, 0}), mkdata::DataError);
    EXPECT_THROW(mkdata::SetColour(p, 256, {0, 0, 0}), mkdata::DataError);
}

TEST(GeneratedOutput, CaseInsensitiveDuplicatesAndBadNamesAreRefused) {
    // Names must fit the DOS form of eight characters and a three-character extension, and DOS
    // ignores case, so two names that differ only in case would be one file there.
    mkdata::Output out;
    mkdata::AddFile(out, "TopTen.Kid", {1});
    EXPECT_THROW(mkdata::AddFile(out, "TOPTEN.KID", {2}), mkdata::DataError);
    EXPECT_THROW(mkdata::AddFile(out, "TOOLONGNAME.BIN", {}), mkdata::DataError);
    EXPECT_THROW(mkdata::AddFile(out, "A.LONG", {}), mkdata::DataError);
    EXPECT_THROW(mkdata::AddFile(out, "../X.BIN", {}), mkdata::DataError);
    // Exactly eight characters and no extension is still a good name. The count below also shows
    // that the refused files were not kept.
    mkdata::AddFile(out, "FireWork", {3});
    EXPECT_EQ(out.files.size(), 2u);
}

// --- PNG -----------------------------------------------------------------------------------------

TEST(Png, WriteThenReadGivesThePixelsBack) {
    ScratchDir dir("png");
    // An odd width and unequal sides, so swapped dimensions or a wrong row length would show up.
    const int w = 37, h = 11;
    std::vector<uint32_t> px(static_cast<size_t>(w * h));
    // The product is unsigned, so it wraps in a defined way and gives varied, repeatable pixels.
    // The mask clears the top byte, because the reader returns plain 24-bit colours.
    for (int i = 0; i < w * h; ++i) px[static_cast<size_t>(i)] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    const std::string a = (dir.path / "a.png").string(), b = (dir.path / "b.png").string();
    ASSERT_TRUE(vpc::WritePng(a, w, h, px.data()));
    ASSERT_TRUE(vpc::WritePng(b, w, h, px.data()));
    EXPECT_TRUE(vpc::test::ReadHostBytes(a) == vpc::test::ReadHostBytes(b)) << "same pixels, same file";

    int rw = 0, rh = 0;
    std::vector<uint32_t> back;
    ASSERT_TRUE(vpc::ReadPng(a, rw, rh, back));
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(back, px);

    Bytes damaged = vpc::test::ReadHostBytes(a);
    // Flips one bit in the middle of the file. The reader must report the damage and not hand back
    // wrong pixels.
    damaged[damaged.size() / 2] ^= 0x40;
    vpc::test::WriteHostFile(a, damaged);
    EXPECT_FALSE(vpc::ReadPng(a, rw, rh, back));
    EXPECT_FALSE(vpc::ReadPng((dir.path / "missing.png").string(), rw, rh, back));
}

// A PNG as other programs write it: RGBA or palette, every row with another filter type.
void PutBe(Bytes& b, uint32_t v) {
    // PNG stores its numbers with the high byte first: 319 is written as 00 00 01 3F.
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
// Appends one chunk: length, type, data, checksum. The length counts the data alone, but the
// checksum covers the type as well, so its start is noted after the length is written. The type
// must have four characters.
void Chunk(Bytes& f, const char* type, const Bytes& data) {
    PutBe(f, static_cast<uint32_t>(data.size()));
    const size_t at = f.size();
    f.insert(f.end(), type, type + 4);
    f.insert(f.end(), data.begin(), data.end());
    PutBe(f, static_cast<uint32_t>(crc32(0, f.data() + at, static_cast<uInt>(data.size() + 4))));
}
// The PNG Paeth predictor: takes whichever of left, above and upper left is nearest to a + b - c.
// The order of the tests settles ties as the format demands: a = 11, b = 8, c = 10 gives p = 9,
// where b and c are both 1 away, and b wins.
int PaethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
// Builds a whole PNG from rows of already packed bytes; the caller must give rows that fit the
// width, depth and colour type, as nothing checks them. Colour type 6 is RGBA, and the other type
// used here is 3, palette.
Bytes ForeignPng(int w, int h, int colourType, int depth, const std::vector<Bytes>& rows, const Bytes& plte) {
    // Filters look back by whole bytes: four for an RGBA pixel at 8 bits, and one for palette
    // rows, even when a byte holds several pixels.
    const int bpp = colourType == 6 ? 4 : 1;
    Bytes raw;
    for (size_t y = 0; y < rows.size(); ++y) {
        // Goes through the five filter types in turn, so an image needs at least five rows to use
        // them all.
        const int filter = static_cast<int>(y % 5);
        raw.push_back(static_cast<uint8_t>(filter));
        for (size_t i = 0; i < rows[y].size(); ++i) {
            // The neighbours come from the unfiltered rows, because a reader has those restored
            // when it undoes the filter. Those outside the image count as 0.
            const int a = i >= static_cast<size_t>(bpp) ? rows[y][i - bpp] : 0;
            const int b = y > 0 ? rows[y - 1][i] : 0;
            const int c = (y > 0 && i >= static_cast<size_t>(bpp)) ? rows[y - 1][i - bpp] : 0;
            const int pred = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : PaethOf(a, b, c);
            // Differences are kept modulo 256: 5 - 250 becomes 11, and the reader's 250 + 11 wraps
            // back to 5.
            raw.push_back(static_cast<uint8_t>((rows[y][i] - pred) & 0xFF));
        }
    }
    // compressBound gives the largest size the result could have; compress then sets size to the
    // real length, and the buffer is cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(size);
    Bytes f = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBe(ihdr, static_cast<uint32_t>(w));
    PutBe(ihdr, static_cast<uint32_t>(h));
    // Bit depth and colour type, then zeros for the compression method, the filter method and no
    // interlacing.
    ihdr.insert(ihdr.end(), {static_cast<uint8_t>(depth), static_cast<uint8_t>(colourType), 0, 0, 0});
    Chunk(f, "IHDR", ihdr);
    // The palette has to come before the image data.
    if (!plte.empty()) Chunk(f, "PLTE", plte);
    Chunk(f, "tEXt", {'a', 0, 'b'});  // an ancillary chunk to skip
    // the data split over two IDAT chunks, as some writers do
    Chunk(f, "IDAT", Bytes(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2)));
    // Both halves belong to one compressed stream, so a reader must join them before unpacking,
    // though each chunk has its own checksum.
    Chunk(f, "IDAT", Bytes(packed.begin() + static_cast<long>(packed.size() / 2), packed.end()));
    Chunk(f, "IEND", {});
    return f;
}

TEST(Png, ReadsOtherWritersLayoutsAndAllFilters) {
    ScratchDir dir("pngforeign");
    const std::string path = (dir.path / "f.png").string();
    const auto write = [&](const Bytes& f) { vpc::test::WriteHostFile(path, f); };
    int w = 0, h = 0;
    std::vector<uint32_t> px;

    // RGBA 3x10 with varied bytes, rows filtered 0,1,2,3,4,0,...
    std::vector<Bytes> rgba;
    // Filled in the same loop as the rows, from the same values, so it does not depend on any PNG
    // code.
    std::vector<uint32_t> expect;
    for (int y = 0; y < 10; ++y) {
        Bytes row;
        for (int x = 0; x < 3; ++x) {
            // The casts wrap the values at 256, for example 9 * 37 + 2 * 91 = 515 becomes 3, which
            // gives the filters jumps to handle.
            const uint8_t r = static_cast<uint8_t>(y * 37 + x * 91), g = static_cast<uint8_t>(255 - y * 13 * x),
                          b = static_cast<uint8_t>(x * y * 29 + 7);
            // Alpha is 0, 100 and 200 across a row. The expected colours leave it out, so even a
            // pixel with alpha 0 must keep its colour unchanged.
            row.insert(row.end(), {r, g, b, static_cast<uint8_t>(x * 100)});
            expect.push_back(static_cast<uint32_t>(r << 16 | g << 8 | b));
        }
        rgba.push_back(row);
    }
    write(ForeignPng(3, 10, 6, 8, rgba, {}));
    ASSERT_TRUE(vpc::ReadPng(path, w, h, px));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(px, expect);

    // a palette image at 2 bits a pixel: 5 pixels in two bytes a row
    const Bytes plte = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    // 0x1B holds the indexes 0, 1, 2, 3 and 0x40 starts with 1, which makes black, red, green,
    // blue, red. In the second row 0xE4 gives 3, 2, 1, 0 and 0xC0 starts with 3; the unused low
    // bits must not become pixels.
    write(ForeignPng(5, 2, 3, 2, {{0x1B, 0x40}, {0xE4, 0xC0}}, plte));
    ASSERT_TRUE(vpc::ReadPng(path, w, h, px));
    EXPECT_EQ(px, (std::vector<uint32_t>{0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000,
                                         0x0000FF, 0x00FF00, 0xFF0000, 0, 0x0000FF}));

    // an index beyond the palette is damage, not a colour
    write(ForeignPng(1, 1, 3, 8, {{9}}, plte));
    EXPECT_FALSE(vpc::ReadPng(path, w, h, px));
}

}  // namespace
