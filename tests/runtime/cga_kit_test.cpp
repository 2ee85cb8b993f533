// The CGA drawing kit, checked on CGA memory in its interleaved layout: the glyph image bit for
// bit, glyphs put in copy mode and inverted, the fill types, and the frames' dotted rings with
// the line style they leave behind.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <vector>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "runtime/blit.h"
#include "runtime/cga_kit.h"
#include "runtime/glyph.h"
#include "tests/support/dialog_test_util.h"
#include "tests/support/test_support.h"

namespace {

using dialog_test::Glyph;
using dialog_test::Ink;
using dialog_test::UseFont;
using Screen = std::array<uint8_t, 16384>;

// Pixel (x, y) of CGA memory: line y at (y & 1) * 2000h + (y >> 1) * 80, four pixels a byte,
// the leftmost in bits 7-6.
int CgaPixel(const Screen& cga, int x, int y) {
    // Pixel (101, 37) is on an odd line, so it lies in the second bank: 8192 + 18 * 80 + 25 = byte
    // 9657.
    const size_t offset = static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + x / 4);
    // The low two bits of x give the pixel's place in its byte: 101 & 3 = 1, so the shift is 4 and
    // bits 5-4 hold the colour. The mask drops the pixels to its left.
    return (cga[offset] >> (6 - 2 * (x & 3))) & 3;
}
// Reads the memory of the running machine, so it belongs inside a program body; a saved picture
// goes to CgaPixel directly.
int Pixel(int x, int y) { return CgaPixel(vpc::Pc().cga, x, y); }

// Builds a new machine for each call and keeps it alive until the body has returned. The body has
// to set its own font and screen contents.
void InCgaProgram(const std::function<void()>& body) {
    vpc::test::TestMachine t;
    vpc::test::RunInCgaProgram(body);
}

// Every row different, all four quarters of a row used.
Glyph Irregular() {
    Glyph g{};
    // Two bytes make a row, left half first. Row 0 becomes 35h, 76h: for i = 1, 73 + 35h = 7Eh,
    // and 7Eh ^ 8 = 76h.
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<uint8_t>((i * 73 + 0x35) ^ (i << 3));
    return g;
}

// Every pixel of the rectangle (x0..x1, y0..y1) must match expect(x, y).
void ExpectArea(int x0, int y0, int x1, int y1, const std::function<int(int, int)>& expect, const char* what) {
    // Counts mismatches in this call. The count goes up only after the comparison has failed, so
    // the first five wrong pixels are reported and a wholly wrong picture does not flood the log.
    int wrong = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (Pixel(x, y) != expect(x, y) && ++wrong <= 5) {
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << Pixel(x, y) << ", not "
                              << expect(x, y);
            }
        }
    }
}

TEST(CgaKit, GlyphImageEncodesEachFontBitAsATwoBitPixel) {
    InCgaProgram([] {
        Glyph simple{};
        simple[0] = 0x80;  // row 0: leftmost pixel
        simple[1] = 0x0F;  // row 0: right four of the right half
        simple[2] = 0x18;  // row 1: pixels 3 and 4
        simple[29] = 0x01; // row 14: the last pixel
        UseFont({simple, Irregular()});

        CgaGlyphImage image;
        ASSERT_TRUE(BuildCgaGlyphImage(1, false, image));
        // Two words, low byte first, holding width - 1 and height - 1 of the 16 x 15 glyph. The
        // pixel rows start at byte 4, four bytes each.
        const uint8_t header[4] = {15, 0, 14, 0};
        EXPECT_TRUE(std::equal(header, header + 4, image.begin()));
        // Font bit 80h is pixel 0. Its colour 1 is the bit pair 01 in bits 7-6, which gives 40h.
        EXPECT_EQ(image[4 + 0], 0x40);
        EXPECT_EQ(image[4 + 1], 0x00);
        EXPECT_EQ(image[4 + 2], 0x00);
        // The low half of the right font byte is pixels 12-15, the whole fourth byte of the row:
        // 01 01 01 01 = 55h.
        EXPECT_EQ(image[4 + 3], 0x55);
        // The two middle pixels of 18h fall into different image bytes: pixel 3 ends byte 0 of the
        // row (01h), pixel 4 begins byte 1 (40h).
        EXPECT_EQ(image[4 + 4], 0x01);
        EXPECT_EQ(image[4 + 5], 0x40);
        EXPECT_EQ(image[4 + 14 * 4 + 3], 0x01);
        ASSERT_TRUE(BuildCgaGlyphImage(1, true, image));
        // Inverted, pixel 0 loses its ink and its three neighbours gain it: 00 01 01 01 = 15h.
        // Colours stay within 0 and 1, so this is not a complement of the byte, which would give
        // BFh.
        EXPECT_EQ(image[4 + 0], 0x15);
        EXPECT_EQ(image[4 + 3], 0x00);
        EXPECT_EQ(image[4 + 6], 0x55);

        // every bit of an irregular glyph, both ways
        const Glyph g = Irregular();
        for (bool inverse : {false, true}) {
            ASSERT_TRUE(BuildCgaGlyphImage(2, inverse, image));
            for (int r = 0; r < 15; ++r) {
                for (int c = 0; c < 16; ++c) {
                    // Row 2, column 9 is read from byte 4 + 8 + 2 = 14, shifted right by 4.
                    const int pixel = (image[static_cast<size_t>(4 + 4 * r + c / 4)] >> (6 - 2 * (c % 4))) & 3;
                    // The inequality works as an exclusive or: inverting swaps ink and ground, and
                    // ink is colour 1 in the plain image.
                    ASSERT_EQ(pixel, Ink(g, c, r) != inverse ? 1 : 0) << "row " << r << " column " << c;
                }
            }
        }
        // Glyphs count from 1 and the font in use has two, so 0 and 3 lie just outside at either
        // end and must be refused.
        EXPECT_FALSE(BuildCgaGlyphImage(0, false, image));
        EXPECT_FALSE(BuildCgaGlyphImage(3, false, image));
    });
}

TEST(CgaKit, GlyphReplacesItsAreaOnTheScreen) {
    InCgaProgram([] {
        const Glyph g = Irregular();
        UseFont({g, Glyph{}});
        struct Case {
            const char* what;
            // 1 is the irregular glyph and 2 the blank one; 0 and 3 are not in the font.
            int16_t n;
            bool inverse;
            std::function<int(int, int)> inside;  // glyph-relative
        };
        const Case cases[] = {
            {"ink in colour 1 on colour 0", 1, false, [&](int c, int r) { return Ink(g, c, r) ? 1 : 0; }},
            {"inverted: the glyph cut out of a block", 1, true, [&](int c, int r) { return Ink(g, c, r) ? 0 : 1; }},
            {"a glyph without ink clears its area", 2, false, [](int, int) { return 0; }},
            {"inverted, it fills its area", 2, true, [](int, int) { return 1; }},
            {"a glyph the font does not have draws nothing", 3, false, [](int, int) { return 3; }},
            {"nor does glyph 0", 0, true, [](int, int) { return 3; }},
        };
        for (const Case& c : cases) {
            vpc::Pc().cga.fill(0xFF);  // colour 3 everywhere
            constexpr int kX = 101, kY = 37;  // odd: the glyph starts inside a byte and an odd line
            if (c.inverse) CgaDrawGlyphInverse(kX, kY, c.n);
            else CgaDrawGlyph(kX, kY, c.n);
            // Looks at a margin as well, four pixels at the sides and two lines above and below. A
            // glyph drawn by whole bytes would spoil colour 3 there, since x = 101 is the second
            // pixel of its byte.
            ExpectArea(kX - 4, kY - 2, kX + 19, kY + 16, [&](int x, int y) {
                const bool in = x >= kX && x < kX + 16 && y >= kY && y < kY + 15;
                return in ? c.inside(x - kX, y - kY) : 3;
            }, c.what);
        }
    });
}

TEST(CgaKit, FillTypesSelectTheirStylesInColour1) {
    InCgaProgram([] {
        constexpr int16_t kX1 = 13, kY1 = 21, kX2 = 92, kY2 = 60;
        // the box as the library draws it in the named style
        auto reference = [&](uint16_t style) {
            // Both pictures start from colour 3, so the box's own pixels and any spill past its
            // edges can be told apart.
            vpc::Pc().cga.fill(0xFF);
            vpc::SetFillStyle(style, 1);
            vpc::Bar(kX1, kY1, kX2, kY2);
            return vpc::Pc().cga;
        };
        struct Case {
            // Types 0-4 and 9 have a style of their own; the others tried here, negative and large
            // ones included, share the light backslash.
            int16_t type;
            uint16_t style;
        };
        const Case cases[] = {
            {0, vpc::EmptyFill},      {1, vpc::LtBkSlashFill}, {2, vpc::InterleaveFill},
            {3, vpc::CloseDotFill},   {4, vpc::LineFill},      {9, vpc::SolidFill},
            {5, vpc::LtBkSlashFill},  {6, vpc::LtBkSlashFill}, {7, vpc::LtBkSlashFill},
            {8, vpc::LtBkSlashFill},  {10, vpc::LtBkSlashFill}, {255, vpc::LtBkSlashFill},
            {-1, vpc::LtBkSlashFill},
        };
        std::set<Screen> distinct;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.type);
            // Taken before the kit draws, because making the reference overwrites the screen and
            // the fill settings.
            const Screen want = reference(c.style);
            distinct.insert(want);
            vpc::Pc().cga.fill(0xFF);
            // A misleading setting: if CgaFillBox relied on the style in force, the box would come
            // out solid in colour 3.
            vpc::SetFillStyle(vpc::SolidFill, 3);
            CgaFillBox(kX1, kY1, kX2, kY2, c.type);
            EXPECT_TRUE(vpc::Pc().cga == want);
            // only colours 0 and 1 inside, the rest untouched
            ExpectArea(0, 0, 120, 80, [&](int x, int y) {
                const bool in = x >= kX1 && x <= kX2 && y >= kY1 && y <= kY2;
                // No pixel can equal -1, so a reference that itself held colour 2 or 3 inside the
                // box would fail too.
                return in ? (CgaPixel(want, x, y) <= 1 ? CgaPixel(want, x, y) : -1) : 3;
            }, "box");
            vpc::FillSettingsType fill;
            vpc::GetFillSettings(fill);
            EXPECT_EQ(fill.colour, 1);
        }
        // Thirteen types were drawn, but a set keeps equal screens once. Six remain only if the
        // named styles really look different, without which the comparisons above would prove
        // little.
        EXPECT_EQ(distinct.size(), 6u) << "six different looks";
        // the two plain ones
        vpc::Pc().cga.fill(0xFF);
        CgaFillBox(kX1, kY1, kX2, kY2, 0);
        ExpectArea(kX1, kY1, kX2, kY2, [](int, int) { return 0; }, "type 0");
        CgaFillBox(kX1, kY1, kX2, kY2, 9);
        ExpectArea(kX1, kY1, kX2, kY2, [](int, int) { return 1; }, "type 9");
    });
}

// The rings of a frame as the library draws a user-patterned rectangle: top and bottom from
// the left, left and right sides from the top, pattern bit 15 at each line's first pixel;
// a clear bit leaves the pixel alone.
struct Ring {
    // Distance from the outer rectangle on all four sides; 0 is the rectangle itself.
    int inset;
    uint16_t pattern;
};
using Picture = std::vector<std::vector<int>>;  // [y][x], -1: untouched

// Adds one ring to the picture. Rings are applied in calling order, so a later one overwrites an
// earlier one where its pattern has a dot.
void ModelRing(Picture& p, int x1, int y1, int x2, int y2, const Ring& ring, int colour) {
    const int l = x1 + ring.inset, t = y1 + ring.inset, r = x2 - ring.inset, b = y2 - ring.inset;
    auto dot = [&](int x, int y, int k) {
        // The pattern repeats after 16 pixels. 1010h, for example, sets dots 3 and 11 of each run.
        // A corner belongs to two lines and is coloured if either of them has a dot there.
        if (ring.pattern & (0x8000 >> (k % 16))) p[static_cast<size_t>(y)][static_cast<size_t>(x)] = colour;
    };
    for (int x = l; x <= r; ++x) dot(x, t, x - l);
    for (int x = l; x <= r; ++x) dot(x, b, x - l);
    for (int y = t; y <= b; ++y) dot(l, y, y - t);
    for (int y = t; y <= b; ++y) dot(r, y, y - t);
}

void ExpectPicture(const Picture& p, int background, const char* what) {
    ExpectArea(0, 0, static_cast<int>(p[0].size()) - 1, static_cast<int>(p.size()) - 1, [&](int x, int y) {
        const int v = p[static_cast<size_t>(y)][static_cast<size_t>(x)];
        return v < 0 ? background : v;
    }, what);
}

// 130 x 90 pixels, which leaves room around the frames used here, so that drawing outside them is
// noticed as well.
Picture Blank() { return Picture(90, std::vector<int>(130, -1)); }

// Returns the pattern in force and checks on the way that it is a user pattern of normal width;
// otherwise the pattern would not describe the lines drawn.
uint16_t LinePattern() {
    vpc::LineSettingsType s;
    vpc::GetLineSettings(s);
    EXPECT_EQ(s.lineStyle, vpc::UserBitLn);
    EXPECT_EQ(s.thickness, vpc::NormWidth);
    return s.pattern;
}

TEST(CgaKit, FramesAreFiveRingsWithTheirPatterns) {
    InCgaProgram([] {
        constexpr int kX1 = 11, kY1 = 6, kX2 = 120, kY2 = 81;
        struct Case {
            const char* what;
            std::function<void()> draw;
            // From the outermost ring inwards, insets 0 to 4. In both cases styleAfter equals the
            // last entry.
            std::array<uint16_t, 5> patterns;
            uint16_t styleAfter;
        };
        const Case cases[] = {
            {"shade frame", [] { CgaShadeFrame(kX1, kY1, kX2, kY2); },
             {0xFFFF, 0xF7F7, 0xD6D6, 0xD5D5, 0xAAAA}, 0xAAAA},
            {"ridge frame", [] { CgaRidgeFrame(kX1, kY1, kX2, kY2); },
             {0xFFFF, 0xD6D6, 0x1010, 0xD6D6, 0xFFFF}, 0xFFFF},
        };
        for (const Case& c : cases) {
            vpc::ClearDevice();
            // Colour 3 is set so that dots in colour 1 prove the kit picks its own colour.
            vpc::SetColor(3);
            c.draw();
            Picture p = Blank();
            for (int i = 0; i < 5; ++i) ModelRing(p, kX1, kY1, kX2, kY2, Ring{i, c.patterns[static_cast<size_t>(i)]}, 1);
            ExpectPicture(p, 0, c.what);
            EXPECT_EQ(LinePattern(), c.styleAfter) << c.what;
            EXPECT_EQ(vpc::GetColor(), 1) << c.what;
        }

        // each shade's pattern, and shades outside 0-7 keep the style in force
        const uint16_t shades[8] = {0xFFFF, 0xF7F7, 0xD6D6, 0xD5D5, 0xAAAA, 0x4545, 0x4444, 0x1010};
        for (int16_t shade = -1; shade <= 8; ++shade) {
            SCOPED_TRACE(shade);
            vpc::ClearDevice();
            CgaShadeRect(0, 0, 1, 1, 5);  // leaves 4545h in force
            // Removes the small helper rectangle from the screen; the line style it set has to
            // survive this for the out-of-range shades.
            vpc::ClearDevice();
            CgaShadeRect(kX1, kY1, kX2, kY2, shade);
            const uint16_t want = shade >= 0 && shade < 8 ? shades[shade] : 0x4545;
            Picture p = Blank();
            ModelRing(p, kX1, kY1, kX2, kY2, Ring{0, want}, 1);
            ExpectPicture(p, 0, "shade rectangle");
            EXPECT_EQ(LinePattern(), want);
        }
    });
}

TEST(CgaKit, EraseFrameRemovesWhatTheStyleInForceDraws) {
    InCgaProgram([] {
        constexpr int kX1 = 20, kY1 = 10, kX2 = 101, kY2 = 77;
        const std::array<uint16_t, 5> frame = {0xFFFF, 0xF7F7, 0xD6D6, 0xD5D5, 0xAAAA};
        struct Case {
            const char* what;
            // Runs between drawing and erasing. The empty one leaves the style that CgaShadeFrame
            // ended with.
            std::function<void()> before;  // sets the style in force for the erase
            uint16_t eraseWith;
        };
        const Case cases[] = {
            {"after the frame itself: its ring-4 pattern", [] {}, 0xAAAA},
            {"with a solid style: the whole frame",
             [] { vpc::SetLineStyle(vpc::UserBitLn, 0xFFFF, vpc::NormWidth); }, 0xFFFF},
            {"with a sparse style: only its dots", [] { vpc::SetLineStyle(vpc::UserBitLn, 0x1010, vpc::NormWidth); },
             0x1010},
        };
        for (const Case& c : cases) {
            vpc::ClearDevice();
            CgaShadeFrame(kX1, kY1, kX2, kY2);
            c.before();
            // A colour that is neither the erasing 0 nor the final 1, so the check below shows
            // that CgaEraseFrame sets the colour itself.
            vpc::SetColor(2);
            CgaEraseFrame(kX1, kY1, kX2, kY2);
            Picture p = Blank();
            for (int i = 0; i < 5; ++i) ModelRing(p, kX1, kY1, kX2, kY2, Ring{i, frame[static_cast<size_t>(i)]}, 1);
            // Erasing is modelled as the same five rings in colour 0, on top of the frame. With
            // AAAAh, dots 0, 2, 4 of the solid outer top line vanish and 1, 3, 5 stay.
            for (int i = 0; i < 5; ++i) ModelRing(p, kX1, kY1, kX2, kY2, Ring{i, c.eraseWith}, 0);
            ExpectPicture(p, 0, c.what);
            EXPECT_EQ(vpc::GetColor(), 1) << "the drawing colour is 1 again";
            EXPECT_EQ(LinePattern(), c.eraseWith) << "the style is left as it was";
        }
    });
}

}  // namespace
