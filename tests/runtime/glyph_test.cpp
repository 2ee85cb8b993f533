// Glyph captions: loading the font, where each glyph's bits come from and land, the colour
// gradient with its 8-bit wrap, the drop shadow, and glyph numbers the font does not have.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/bgi.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "runtime/blit.h"
#include "runtime/glyph.h"
#include "tests/support/dialog_test_util.h"
#include "tests/support/test_support.h"

namespace {

// Colour of every pixel before a test draws. No gradient or shadow in these tests produces 77, so
// a pixel that still holds it was not touched. That also tells an undrawn pixel from one wrongly
// written with 0.
constexpr uint8_t kBackground = 77;

using dialog_test::Glyph;
using dialog_test::Ink;
using dialog_test::UseFont;

// The screen as a function of position, for comparing whole screens with a model.
using Picture = std::function<uint8_t(int x, int y)>;

// Runs body inside a VGA program with the whole of video memory set to the background. The fill
// comes after the mode is up and before body, so several runs on one machine each start from the
// same screen. Callers keep a TestMachine alive around it.
void InVgaProgram(const std::function<void()>& body) {
    vpc::test::RunInVgaProgram([&] {
        vpc::Pc().vga.fill(kBackground);
        body();
    });
}

Glyph FullInk() {
    Glyph g;
    g.fill(0xFF);
    return g;
}

// A glyph whose every row differs: a diagonal with a row marker.
Glyph Irregular(int seed) {
    // Each row gets a diagonal pixel and a marker in its second byte. With seed 0, row 1 has c =
    // 3, so bit 0x10 of byte 0, plus the odd-row marker 0x01 at column 15. In row 5 c is 15 and
    // both fall on the same bit, which the OR allows. The step of 3 visits a new column in each of
    // the 15 rows, so a glyph drawn from the wrong row or the wrong 30 bytes shows up.
    Glyph g{};
    for (int r = 0; r < 15; ++r) {
        const int c = (r * 3 + seed) % 16;
        g[static_cast<size_t>(2 * r + c / 8)] = static_cast<uint8_t>(g[static_cast<size_t>(2 * r + c / 8)] | (0x80 >> (c % 8)));
        g[static_cast<size_t>(2 * r + 1)] = static_cast<uint8_t>(g[static_cast<size_t>(2 * r + 1)] | (r & 1 ? 0x01 : 0x10));
    }
    return g;
}

// The model's colour for row r: the low byte of the colour plus one for every two rows, cut to 8
// bits. Colour 250 in row 12 gives 256, which becomes 0, and the model treats 0 as not drawn.
uint8_t Gradient(uint16_t colour, int r) { return static_cast<uint8_t>((colour & 0xFF) + r / 2); }

// Glyph g at (gx, gy) over what is below; a gradient colour of 0 leaves the screen as it was.
Picture GlyphOver(const Picture& below, const Glyph& g, int gx, int gy, std::function<uint8_t(int r)> colourOfRow) {
    // Everything is captured by value, so pictures can be nested and returned after their parts
    // have gone out of scope. Layers are built from the bottom up: the outermost call is the glyph
    // drawn last.
    return [=](int x, int y) -> uint8_t {
        const int c = x - gx, r = y - gy;
        // The range checks must come before Ink, which may only be asked about columns 0-15 and
        // rows 0-14.
        if (c >= 0 && c < 16 && r >= 0 && r < 15 && Ink(g, c, r) && colourOfRow(r) != 0) return colourOfRow(r);
        return below(x, y);
    };
}

Picture Blank() {
    return [](int, int) -> uint8_t { return kBackground; };
}

// Compares each visible pixel with the model and stops at the first difference, since ASSERT_EQ
// returns from this function. One misplaced glyph therefore gives one message and not thousands.
void ExpectScreen(const Picture& expected) {
    const auto& vga = vpc::Pc().vga;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(vga[static_cast<size_t>(320 * y + x)], expected(x, y)) << "pixel " << x << "," << y;
        }
    }
    // The visible screen ends at 320 * 200 = 64000; what lies behind it must keep the background,
    // which catches a glyph written past the last row.
    for (size_t i = 64000; i < vga.size(); ++i) ASSERT_EQ(vga[i], kBackground) << "offset " << i;
}

TEST(DrawGlyph, BitsLandOnTheirPixels) {
    struct Case {
        const char* name;
        int row, byte;
        uint8_t value;
        int column;  // the one pixel lit, in that row
    };
    // Bit 7 of a byte is its leftmost pixel and the second byte holds columns 8-15. So 0x10 in
    // byte 1 is column 8 + 3 = 11.
    const Case cases[] = {
        {"top left", 0, 0, 0x80, 0},
        {"bottom right", 14, 1, 0x01, 15},
        {"left half's last", 3, 0, 0x01, 7},
        {"right half's first", 9, 1, 0x80, 8},
        {"middle", 7, 1, 0x10, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vpc::test::TestMachine tm;
        InVgaProgram([&] {
            Glyph g{};
            g[static_cast<size_t>(2 * c.row + c.byte)] = c.value;
            UseFont({g});
            DrawGlyph(50, 60, 1, 100);
            const int lx = 50 + c.column, ly = 60 + c.row;
            const uint8_t colour = Gradient(100, c.row);
            // One pixel differs from the background, so a bit drawn twice, mirrored or with its
            // two bytes swapped fails here.
            ExpectScreen([&](int x, int y) -> uint8_t { return x == lx && y == ly ? colour : kBackground; });
        });
    }
}

TEST(DrawGlyph, ColourRisesEveryTwoRowsIn8Bits) {
    struct Case {
        uint16_t colour;
        std::array<int, 15> rows;  // colour of each row; 0: not drawn
    };
    // Colour 255 draws rows 0 and 1, wraps to 0 in rows 2 and 3, which stay as they were, and goes
    // on with 1 from row 4. 0x1C0 has the low byte 0xC0 = 192 and must look just like colour 192.
    const Case cases[] = {
        {192, {192, 192, 193, 193, 194, 194, 195, 195, 196, 196, 197, 197, 198, 198, 199}},
        {255, {255, 255, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}},
        {250, {250, 250, 251, 251, 252, 252, 253, 253, 254, 254, 255, 255, 0, 0, 1}},
        {0x1C0, {192, 192, 193, 193, 194, 194, 195, 195, 196, 196, 197, 197, 198, 198, 199}},  // low byte
        {0, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "colour " << c.colour);
        vpc::test::TestMachine tm;
        InVgaProgram([&] {
            UseFont({FullInk()});
            DrawGlyph(200, 100, 1, c.colour);
            // The expected colours come from the written-out table and not from Gradient, so this
            // test also holds the helper's formula to fixed numbers that the other tests can build
            // on.
            ExpectScreen(GlyphOver(Blank(), FullInk(), 200, 100, [&](int r) { return static_cast<uint8_t>(c.rows[r]); }));
        });
    }
}

TEST(DrawGlyph, GlyphNumbersCountFromOne) {
    // Four different glyphs, so that an off-by-one in the glyph number draws a recognisably wrong
    // picture. Number 4 is the last in the font and 5 the first beyond it.
    const std::vector<Glyph> font = {Irregular(0), Irregular(5), Irregular(11), Irregular(2)};
    struct Case {
        int16_t n;
        bool drawn;
    };
    // numbers outside the font draw nothing rather than read outside it
    const Case cases[] = {{1, true}, {2, true}, {4, true}, {0, false}, {-1, false}, {5, false}, {32767, false}};
    for (const Case& c : cases) {
        for (bool shadow : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "glyph " << c.n << (shadow ? " with shadow" : ""));
            vpc::test::TestMachine tm;
            InVgaProgram([&] {
                UseFont(font);
                (shadow ? DrawGlyphShadow : DrawGlyph)(30, 40, c.n, 60);
                // Leaving here matters: for numbers 0, -1, 5 and 32767 the index n - 1 below would
                // lie outside the vector.
                if (!c.drawn) {
                    ExpectScreen(Blank());
                    return;
                }
                const Glyph& g = font[static_cast<size_t>(c.n - 1)];
                auto colour = [](int r) { return Gradient(60, r); };
                // A constant shade is enough here because base colour 60 runs from 60 to 67 and no
                // row wraps to 0. The shadow test below needs a shade that depends on the row.
                auto shade = [](int) { return kGlyphShadowColour; };
                Picture below = Blank();
                // Three copies in the shadow colour, one to the right, one below and one diagonal.
                // They share a colour, so their order among themselves is free, but the glyph
                // itself has to go on top of them.
                if (shadow) below = GlyphOver(GlyphOver(GlyphOver(below, g, 31, 40, shade), g, 30, 41, shade), g, 31, 41, shade);
                ExpectScreen(GlyphOver(below, g, 30, 40, colour));
            });
        }
    }
}

// Without UseFont or LoadGlyphFont even glyph 1 is outside the font. The test relies on a new
// machine and program starting with no glyphs loaded.
TEST(DrawGlyph, NoFontLoadedDrawsNothing) {
    vpc::test::TestMachine tm;
    InVgaProgram([] {
        DrawGlyph(0, 0, 1, 10);
        DrawGlyphShadow(0, 0, 1, 10);
        ExpectScreen(Blank());
    });
}

TEST(DrawGlyphShadow, ShadowBelowAndRightInColour175) {
    struct Case {
        uint16_t colour;
        Glyph glyph;
    };
    Glyph empty{};
    // Colour 255 wraps in rows 2 and 3; 175 gives the glyph's first two rows the shadow's own
    // colour; the empty glyph must leave no pixel at all, not even a shadow.
    const Case cases[] = {
        {192, FullInk()}, {10, FullInk()}, {255, FullInk()}, {136, Irregular(3)}, {175, Irregular(7)}, {48, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "colour " << c.colour);
        vpc::test::TestMachine tm;
        InVgaProgram([&] {
            UseFont({c.glyph});
            DrawGlyphShadow(100, 80, 1, c.colour);
            const auto& vga = vpc::Pc().vga;
            bool anyInk = false;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) {
                    const uint8_t v = vga[static_cast<size_t>(320 * y + x)];
                    // Pixels left alone are skipped, so this loop checks only what was drawn.
                    // Pixels that should have been drawn but were not are found by the full
                    // comparison further down.
                    if (v == kBackground) continue;
                    anyInk = true;
                    // everything drawn lies in the 17x16 box
                    ASSERT_TRUE(x >= 100 && x <= 116 && y >= 80 && y <= 95) << "pixel " << x << "," << y;
                    const int c0 = x - 100, r = y - 80;
                    // The box is one column and one row larger than the glyph, so c0 can be 16 and
                    // r can be 15; both are tested before Ink is asked.
                    const bool glyphInk = c0 < 16 && r < 15 && Ink(c.glyph, c0, r) && Gradient(c.colour, r) != 0;
                    ASSERT_EQ(v, glyphInk ? Gradient(c.colour, r) : kGlyphShadowColour) << "pixel " << x << "," << y;
                }
            }
            EXPECT_EQ(anyInk, c.glyph != empty);
            // the shadow is the glyph's ink at three offsets, so rows whose colour wrapped to 0
            // cast none either; the glyph drawn last wins where they overlap
            auto shade = [&](int r) -> uint8_t { return Gradient(c.colour, r) != 0 ? kGlyphShadowColour : 0; };
            const Picture shadow =
                GlyphOver(GlyphOver(GlyphOver(Blank(), c.glyph, 101, 80, shade), c.glyph, 100, 81, shade), c.glyph, 101, 81, shade);
            ExpectScreen(GlyphOver(shadow, c.glyph, 100, 80, [&](int r) { return Gradient(c.colour, r); }));
            // Row 14 adds 7 to the colour, so 248 is the highest base that does not pass 255.
            if (c.glyph == FullInk() && c.colour <= 248) {
                // no wrap: the box's right column and bottom row are all shadow
                for (int y = 80; y <= 95; ++y) EXPECT_EQ(vga[static_cast<size_t>(320 * y + 116)], 175);
                for (int x = 100; x <= 116; ++x) EXPECT_EQ(vga[static_cast<size_t>(320 * 95 + x)], 175);
            }
        });
    }
}

// Gives each test a temporary host directory as drive C, so that LoadGlyphFont finds its files by
// plain name. The machine is a member, so it exists before SetUp maps the drive and outlives
// TearDown.
class GlyphFontFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vpc::test::MakeTempDir("glyph");
        vpc::MapDrive(tm.m, 'C', dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void WriteFont(const std::string& name, const std::vector<uint8_t>& bytes) { vpc::test::WriteHostFile(dir + "/" + name, bytes); }

    vpc::test::TestMachine tm;
    std::string dir;
};

std::vector<uint8_t> Counting(size_t n) {
    std::vector<uint8_t> v(n);
    // Values run from 1 to 251 and are never 0, so a byte from the file cannot be taken for a
    // zeroed one. The period of 251 also shows data shifted by 256 bytes, which a plain byte
    // counter would hide.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(1 + i % 251);
    return v;
}

TEST_F(GlyphFontFile, ReadsUpToTheGivenSizeAndZeroesTheRest) {
    struct Case {
        const char* name;
        size_t fileBytes;  // 0: no file
        uint32_t asked;
    };
    const Case cases[] = {
        {"whole", 3840, 3840},
        {"longer file", 4000, 2220},
        {"short file", 100, 1560},
        {"empty file", 0, 2880},
        {"missing file", 0, 3240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty and the missing file both have a length of 0, so the case name decides whether
        // a file is written.
        const std::string file = std::string(c.name) == "missing file" ? "" : "WORDKID.BIN";
        // All cases share the fixture's directory, so the file of the case before has to go first.
        std::filesystem::remove(std::filesystem::path(dir) / "WORDKID.BIN");
        const std::vector<uint8_t> content = Counting(c.fileBytes);
        if (!file.empty()) WriteFont(file, content);
        vpc::test::RunAsProgram([&] {
            // 5000 bytes is more than any case asks for. The load must therefore shrink the table
            // as well as fill it, and 0xEE left over in the tail would fail the check for zeroes.
            GlyphFontState().bytes.assign(5000, 0xEE);  // an earlier font is replaced
            // The name is spelled in mixed case while the file on the host is in capitals; the
            // load has to find it as DOS would.
            LoadGlyphFont("WordKid.BIN", c.asked);
            const std::vector<uint8_t>& bytes = GlyphFontState().bytes;
            ASSERT_EQ(bytes.size(), c.asked);
            for (size_t i = 0; i < bytes.size(); ++i) {
                // With 100 bytes in the file and 1560 asked for, bytes 0-99 come from the file and
                // 100-1559 are 0.
                ASSERT_EQ(bytes[i], i < content.size() ? content[i] : 0) << "byte " << i;
            }
        });
    }
}

TEST_F(GlyphFontFile, LoadedGlyphsComeFromTheirThirtyBytes) {
    // glyph 1 from bytes 0-29, glyph 2 from bytes 30-59; a third glyph cut short by the file
    std::vector<uint8_t> file;
    const Glyph one = Irregular(1), two = Irregular(9), three = Irregular(4);
    file.insert(file.end(), one.begin(), one.end());
    file.insert(file.end(), two.begin(), two.end());
    // Ten bytes are five rows of two bytes, so glyph 3 keeps rows 0-4 and the rest of it reads as
    // blank.
    file.insert(file.end(), three.begin(), three.begin() + 10);
    WriteFont("FONT.BIN", file);
    Glyph threeCut{};
    std::copy(three.begin(), three.begin() + 10, threeCut.begin());
    struct Case {
        int16_t n;
        Glyph expected;
    };
    const Case cases[] = {{1, one}, {2, two}, {3, threeCut}, {4, Glyph{}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "glyph " << c.n);
        InVgaProgram([&] {
            // 120 bytes make room for four glyphs while the file holds 70. Glyph 4 is thus inside
            // the font but has no ink, and nothing is drawn for it.
            LoadGlyphFont("FONT.BIN", 120);
            DrawGlyph(10, 10, c.n, 20);
            ExpectScreen(GlyphOver(Blank(), c.expected, 10, 10, [](int r) { return Gradient(20, r); }));
        });
    }
}

}  // namespace
