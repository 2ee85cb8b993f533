// Drawing images into VGA memory: clipping at every edge, the mirrored, transparent and under
// modes, the unclipped modes with their 16-bit offsets, and the modes that draw nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "runtime/blit.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint8_t kBackground = 77;

using Window = std::array<uint8_t, 65536>;

std::vector<uint8_t> MakeImage(uint16_t w, uint16_t h, const std::function<uint8_t(int c, int r)>& pixel) {
    std::vector<uint8_t> image(ImageBlockBytes(w, h));
    SetImageSize(image.data(), w, h);
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) ImagePixels(image.data())[r * w + c] = pixel(c, r);
    }
    return image;
}

// Every pixel different from its neighbours and none 0.
uint8_t Distinct(int c, int r) { return static_cast<uint8_t>(1 + c + 16 * r); }

// Runs body as a program on the 256-colour driver, with the whole window set to kBackground.
void InVgaProgram(const std::function<void()>& body) {
    vpc::test::RunInVgaProgram([&] {
        vpc::Pc().vga.fill(kBackground);
        body();
    });
}

// Where the drawing is expected: screen columns and rows, and the image column and row shown
// at the first of them (columns step by colStep, rows by +1). An empty range: nothing drawn.
struct Placement {
    int x0, x1, col0, colStep;
    int y0, y1, row0;
};

void ExpectPlacement(const Window& vga, const std::vector<uint8_t>& image, const Placement& p) {
    const int w = static_cast<int>(ImageWidth(image.data()));
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            uint8_t expected = kBackground;
            if (x >= p.x0 && x <= p.x1 && y >= p.y0 && y <= p.y1) {
                const int c = p.col0 + (x - p.x0) * p.colStep, r = p.row0 + (y - p.y0);
                expected = ImagePixels(image.data())[r * w + c];
            }
            ASSERT_EQ(vga[static_cast<size_t>(320 * y + x)], expected) << "screen " << x << "," << y;
        }
    }
    for (size_t i = 64000; i < vga.size(); ++i) ASSERT_EQ(vga[i], kBackground) << "offset " << i;
}

TEST(BlitImage, ClippedAndUnclippedPlacement) {
    struct Case {
        int16_t x, y;
        uint16_t mode;
        Placement where;
    };
    constexpr Placement kNothing{0, -1, 0, 1, 0, -1, 0};
    const Case cases[] = {
        // a 16x15 image, inside the screen, in every mode that keeps it upright
        {100, 50, 0, {100, 115, 0, 1, 50, 64, 0}},
        {100, 50, 5, {100, 115, 0, 1, 50, 64, 0}},
        {100, 50, 8, {100, 115, 0, 1, 50, 64, 0}},
        {100, 50, 9, {100, 115, 0, 1, 50, 64, 0}},
        // partly off the left or right edge
        {-5, 50, 0, {0, 10, 5, 1, 50, 64, 0}},
        {310, 50, 0, {310, 319, 0, 1, 50, 64, 0}},
        {-15, 50, 0, {0, 0, 15, 1, 50, 64, 0}},
        {-5, 50, 5, {0, 10, 5, 1, 50, 64, 0}},
        {304, 50, 5, {304, 319, 0, 1, 50, 64, 0}},
        // wholly off an edge
        {-16, 50, 0, kNothing},
        {320, 50, 0, kNothing},
        {static_cast<int16_t>(65536 - 16), 50, 5, kNothing},
        {100, 200, 0, kNothing},
        {100, -15, 0, kNothing},
        {32767, 50, 0, kNothing},
        {-32768, 50, 0, kNothing},
        {100, 200, 1, kNothing},
        {-16, 50, 1, kNothing},
        {320, 50, 1, kNothing},
        // partly above or below
        {100, -3, 0, {100, 115, 0, 1, 0, 11, 3}},
        {100, -14, 5, {100, 115, 0, 1, 0, 0, 14}},
        {100, 190, 0, {100, 115, 0, 1, 190, 199, 0}},
        {-5, -3, 0, {0, 10, 5, 1, 0, 11, 3}},
        {310, 190, 5, {310, 319, 0, 1, 190, 199, 0}},
        // mirrored left to right
        {100, 50, 1, {100, 115, 15, -1, 50, 64, 0}},
        {100, 50, 10, {100, 115, 15, -1, 50, 64, 0}},
        {310, 50, 1, {310, 319, 15, -1, 50, 64, 0}},
        {-5, 50, 1, {0, 10, 10, -1, 50, 64, 0}},
        {-5, -3, 1, {0, 10, 10, -1, 0, 11, 3}},
        {310, 190, 1, {310, 319, 15, -1, 190, 199, 0}},
        {-15, 50, 1, {0, 0, 0, -1, 50, 64, 0}},
        {2, 50, 2, {2, 17, 15, -1, 50, 64, 0}},
        {2, 50, 3, {2, 17, 15, -1, 50, 64, 0}},
        {2, 50, 4, {2, 17, 15, -1, 50, 64, 0}},
        {310, 50, 7, {310, 319, 15, -1, 50, 64, 0}},
        // modes that draw nothing, 0xFFFF being a mode of -1
        {100, 50, 11, kNothing},
        {100, 50, 255, kNothing},
        {100, 50, 0x8000, kNothing},
        {100, 50, 0xFFFF, kNothing},
    };
    const std::vector<uint8_t> image = MakeImage(16, 15, Distinct);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y << " mode " << c.mode);
        vpc::test::TestMachine tm;
        InVgaProgram([&] {
            BlitImage(c.x, c.y, image.data(), c.mode);
            ExpectPlacement(vpc::Pc().vga, image, c.where);
        });
    }
}

TEST(BlitImage, ColourZeroIsSkippedOnlyByTheTransparentModes) {
    struct Case {
        uint16_t mode;
        bool writesZero;
    };
    const Case cases[] = {{0, true}, {8, true}, {5, false}, {9, false}, {1, false}, {7, false}, {10, false}};
    // holes of colour 0 scattered over the image
    auto holes = [](int c, int r) -> uint8_t { return (c + 2 * r) % 3 == 0 ? 0 : Distinct(c, r); };
    const std::vector<uint8_t> image = MakeImage(16, 15, holes);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode);
        vpc::test::TestMachine tm;
        InVgaProgram([&] {
            BlitImage(40, 30, image.data(), c.mode);
            const bool mirrored = c.mode == 1 || c.mode == 7 || c.mode == 10;
            for (int r = 0; r < 15; ++r) {
                for (int x = 0; x < 16; ++x) {
                    const uint8_t source = holes(mirrored ? 15 - x : x, r);
                    const uint8_t expected = source == 0 && !c.writesZero ? kBackground : source;
                    ASSERT_EQ(vpc::Pc().vga[static_cast<size_t>(320 * (30 + r) + 40 + x)], expected)
                        << "column " << x << " row " << r;
                }
            }
        });
    }
}

TEST(BlitImage, UnderModeWritesOnlyWhereTheScreenIsZero) {
    struct Case {
        const char* name;
        int16_t x, y;
        std::function<uint8_t(int x, int y)> screen;  // the screen before the draw
    };
    const Case cases[] = {
        {"black screen", 100, 50, [](int, int) -> uint8_t { return 0; }},
        {"black screen, clipped", -5, -3, [](int, int) -> uint8_t { return 0; }},
        {"no zero byte", 100, 50, [](int x, int y) -> uint8_t { return static_cast<uint8_t>(1 + (x + y) % 200); }},
        {"striped", 305, 20, [](int x, int) -> uint8_t { return x % 2 == 0 ? 0 : 9; }},
    };
    const std::vector<uint8_t> image = MakeImage(16, 15, Distinct);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vpc::test::TestMachine tm;
        InVgaProgram([&] {
            auto& vga = vpc::Pc().vga;
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < 320; ++x) vga[static_cast<size_t>(320 * y + x)] = c.screen(x, y);
            }
            // mode 0 onto black gives what the image shows at each place
            const Window before = vga;
            vga.fill(0);
            BlitImage(c.x, c.y, image.data(), 0);
            const Window opaque = vga;
            vga = before;
            BlitImage(c.x, c.y, image.data(), 6);
            for (size_t i = 0; i < 64000; ++i) {
                ASSERT_EQ(vga[i], before[i] == 0 ? opaque[i] : before[i]) << "offset " << i;
            }
        });
    }
}

TEST(BlitImage, OpaqueFastModeCopiesExactlyTheRowWidth) {
    // 11 wide: five words and one byte a row; 16 wide: eight words
    for (uint16_t w : {uint16_t{11}, uint16_t{16}, uint16_t{1}, uint16_t{320}}) {
        SCOPED_TRACE(::testing::Message() << "width " << w);
        vpc::test::TestMachine tm;
        InVgaProgram([&] {
            const std::vector<uint8_t> image = MakeImage(w, 3, [](int c, int r) {
                return static_cast<uint8_t>(1 + (c + 50 * r) % 250);
            });
            const int16_t x = w == 320 ? 0 : 100;
            BlitImage(x, 20, image.data(), 8);
            ExpectPlacement(vpc::Pc().vga, image, {x, x + w - 1, 0, 1, 20, 22, 0});
        });
    }
}

// The unclipped modes near the end of the 64 KB window: offsets wrap to its start, and nothing
// beyond the window changes.
TEST(BlitImage, UnclippedModesWrapWithinTheWindow) {
    struct Case {
        int16_t x, y;
        uint16_t w, h;
    };
    const Case cases[] = {
        {250, 204, 16, 3},   // 320*204 + 250 = 65530: the first row runs over the end
        {-3, 0, 16, 2},      // offset 65533
        {0, 204, 320, 2},    // 65280: the first row wraps after 256 bytes
        {319, 199, 11, 15},  // the last screen pixel, then rows in the hidden area and wrapped
        {-1, -1, 7, 5},      // 65215
    };
    for (const Case& c : cases) {
        for (uint16_t mode : {uint16_t{8}, uint16_t{9}, uint16_t{10}}) {
            SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y << " mode " << mode);
            vpc::test::TestMachine tm;
            InVgaProgram([&] {
                vpc::Machine& m = vpc::Pc();
                const auto holes = [](int col, int r) -> uint8_t {
                    return static_cast<uint8_t>(col % 4 == 1 ? 0 : 1 + (col + 3 * r) % 200);
                };
                const std::vector<uint8_t> image = MakeImage(c.w, c.h, holes);
                const auto cga = m.cga;
                const auto dac = m.dac;
                Window expected = m.vga;
                const uint16_t start = static_cast<uint16_t>(320 * c.y + c.x);
                for (int r = 0; r < c.h; ++r) {
                    for (int col = 0; col < c.w; ++col) {
                        const int shown = mode == 10 ? c.w - 1 - col : col;
                        const uint8_t v = holes(shown, r);
                        if (v == 0 && mode != 8) continue;
                        expected[static_cast<uint16_t>(start + 320 * r + col)] = v;
                    }
                }
                BlitImage(c.x, c.y, image.data(), mode);
                for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(m.vga[i], expected[i]) << "offset " << i;
                EXPECT_EQ(m.cga, cga);
                EXPECT_EQ(m.dac, dac);
            });
        }
    }
}

TEST(BlitImage, HeaderLargerThanTheScreenDrawsNothing) {
    struct Case {
        uint16_t widthWord, heightWord;
    };
    const Case cases[] = {{320, 0}, {0, 200}, {0xFFFF, 0xFFFF}, {1000, 1000}};
    for (const Case& c : cases) {
        for (uint16_t mode : {uint16_t{0}, uint16_t{1}, uint16_t{5}, uint16_t{6}, uint16_t{8}, uint16_t{9}, uint16_t{10}}) {
            SCOPED_TRACE(::testing::Message() << "header " << c.widthWord << "," << c.heightWord << " mode " << mode);
            vpc::test::TestMachine tm;
            InVgaProgram([&] {
                // only the header: a blit that believed it would read far past these bytes
                const uint8_t image[] = {static_cast<uint8_t>(c.widthWord & 0xFF), static_cast<uint8_t>(c.widthWord >> 8),
                                         static_cast<uint8_t>(c.heightWord & 0xFF), static_cast<uint8_t>(c.heightWord >> 8)};
                BlitImage(0, 0, image, mode);
                ExpectPlacement(vpc::Pc().vga, MakeImage(1, 1, Distinct), {0, -1, 0, 1, 0, -1, 0});
            });
        }
    }
}

TEST(BlitImage, ImageHeaderWords) {
    std::vector<uint8_t> image(ImageBlockBytes(300, 2));
    SetImageSize(image.data(), 300, 2);
    EXPECT_EQ(image[0], 299 & 0xFF);
    EXPECT_EQ(image[1], 299 >> 8);
    EXPECT_EQ(image[2], 1);
    EXPECT_EQ(image[3], 0);
    EXPECT_EQ(ImageWidth(image.data()), 300u);
    EXPECT_EQ(ImageHeight(image.data()), 2u);
    EXPECT_EQ(image.size(), 604u);
}

TEST(DetectGraphMode, SelectsModeZeroOfTheVgaDriver) {
    vpc::test::TestMachine tm;
    vpc::test::RunAsProgram([] {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(DetectGraphMode(), 0);
        vpc::InstallUserDriver("SVGA256", DetectGraphMode);
        int16_t driver = 0, mode = 5;
        vpc::InitGraph(driver, mode, "");
        EXPECT_EQ(vpc::GraphResult(), vpc::grOk);
        EXPECT_EQ(mode, 0);
        EXPECT_EQ(vpc::Pc().mode, vpc::VideoMode::Vga256);
        EXPECT_EQ(vpc::GetMaxColor(), 255);
    });
}

}  // namespace
