// Outlines, ramp and ridge frames and filled boxes: the pixels of every ring, rings whose
// corners cross, the types that draw nothing, and the colours left set in the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "runtime/blit.h"
#include "runtime/frames.h"
#include "tests/support/test_support.h"

namespace {

using Screen = std::array<uint8_t, 64000>;

Screen Shown() {
    Screen s;
    std::copy_n(vpc::Pc().vga.begin(), s.size(), s.begin());
    return s;
}

// The outline of the box between two corners (in either order), clipped to the screen.
void PaintOutline(Screen& s, int x1, int y1, int x2, int y2, int colour) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool edge = x == left || x == right || y == top || y == bottom;
            if (edge && x >= 0 && x < 320 && y >= 0 && y < 200) s[static_cast<size_t>(320 * y + x)] = static_cast<uint8_t>(colour);
        }
    }
}

// Rings as the frames are meant to look: ring i is the outline i pixels inside, in its colour.
Screen ExpectedRings(int x1, int y1, int x2, int y2, const std::vector<int>& colours) {
    Screen s{};
    for (size_t i = 0; i < colours.size(); ++i) {
        const int d = static_cast<int>(i);
        PaintOutline(s, x1 + d, y1 + d, x2 - d, y2 - d, colours[i]);
    }
    return s;
}

void ExpectScreen(const Screen& expected) {
    const Screen shown = Shown();
    for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i], expected[i]) << "pixel " << i % 320 << "," << i / 320;
    }
}

TEST(DrawRect, OutlinesInAnyCornerOrder) {
    struct Case {
        int16_t x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 20, 60, 40},  {60, 40, 10, 20}, {60, 20, 10, 40},  // corners in any order
        {30, 10, 30, 50},                                       // one vertical line
        {5, 70, 90, 70},                                        // one horizontal line
        {100, 100, 100, 100},                                   // one pixel
        {-10, -5, 330, 205},                                    // clipped away: nothing shows
        {-10, 190, 20, 210},                                    // partly off the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        vpc::test::TestMachine tm;
        vpc::test::RunInVgaProgram([&] {
            DrawRect(c.x1, c.y1, c.x2, c.y2, 99);
            ExpectScreen(ExpectedRings(c.x1, c.y1, c.x2, c.y2, {99}));
            EXPECT_EQ(vpc::GetColor(), 99);
        });
    }
}

TEST(DrawRampFrame, RingColoursOfEveryType) {
    struct Case {
        int16_t type;
        std::vector<int> colours;  // outermost first
    };
    const Case cases[] = {
        {1, {17, 18, 19, 20, 21, 22, 23, 24}},
        {2, {32, 34, 36, 38, 40, 42, 44, 46}},
        {3, {48, 49, 50, 51, 52, 53, 54, 55}},
        {4, {216, 214, 212, 210, 208, 206, 204, 202}},
        {5, {88, 90, 92, 94, 96, 98, 100, 102}},
        {6, {139, 141, 143, 145, 147, 149, 151, 153}},
        {7, {202, 204, 206, 208, 210, 212, 214, 216}},
        {8, {212, 209, 206, 203}},
        {9, {203, 206, 209, 212}},
        {0, {}},
        {10, {}},
        {-1, {}},
        {1001, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        vpc::test::TestMachine tm;
        vpc::test::RunInVgaProgram([&] {
            vpc::SetColor(7);
            DrawRampFrame(40, 30, 200, 150, c.type);
            ExpectScreen(ExpectedRings(40, 30, 200, 150, c.colours));
            // the drawing colour is the innermost ring's, or unchanged when nothing was drawn
            EXPECT_EQ(vpc::GetColor(), c.colours.empty() ? 7 : c.colours.back());
        });
    }
}

TEST(DrawRidgeFrame, RingColoursOfEveryType) {
    struct Case {
        int16_t type;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {1, {23, 20, 17, 20, 23}},
        {2, {40, 36, 32, 36, 40}},
        {3, {53, 50, 48, 50, 53}},
        {4, {73, 69, 65, 69, 73}},
        {5, {100, 96, 90, 96, 100}},
        {6, {149, 144, 140, 144, 149}},
        {7, {170, 166, 162, 166, 170}},
        {1002, {2, 2, 2, 2, 2}},
        {1000, {0, 0, 0, 0, 0}},
        {1255, {255, 255, 255, 255, 255}},
        {999, {}},
        {8, {}},
        {0, {}},
        {-1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        vpc::test::TestMachine tm;
        vpc::test::RunInVgaProgram([&] {
            vpc::SetColor(7);
            DrawRidgeFrame(10, 10, 300, 180, c.type);
            ExpectScreen(ExpectedRings(10, 10, 300, 180, c.colours));
            EXPECT_EQ(vpc::GetColor(), c.colours.empty() ? 7 : c.colours.back());
        });
    }
}

TEST(DrawRampFrame, RingsOfANarrowBoxCrossOver) {
    // 10 wide: rings 5-7 have their left corner right of their right corner and are still drawn
    // (as the boxes between the swapped corners), each over the rings before it.
    struct Case {
        int16_t x1, y1, x2, y2, type;
        std::vector<int> colours;
    };
    const Case cases[] = {
        {100, 50, 109, 120, 1, {17, 18, 19, 20, 21, 22, 23, 24}},
        {100, 50, 180, 55, 4, {216, 214, 212, 210, 208, 206, 204, 202}},
        {20, 20, 22, 22, 9, {203, 206, 209, 212}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        vpc::test::TestMachine tm;
        vpc::test::RunInVgaProgram([&] {
            DrawRampFrame(c.x1, c.y1, c.x2, c.y2, c.type);
            ExpectScreen(ExpectedRings(c.x1, c.y1, c.x2, c.y2, c.colours));
            EXPECT_EQ(vpc::GetColor(), c.colours.back());
        });
    }
}

TEST(FillBox, FillsBothCornersInTheCurrentUserPattern) {
    struct Case {
        const char* name;
        std::array<uint8_t, 8> pattern;  // the user pattern set beforehand
        bool setPattern;                 // false: the library's default, every bit set
    };
    const Case cases[] = {
        {"library default (solid)", {}, false},
        {"checkerboard", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, true},
        {"one dot", {0x80, 0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vpc::test::TestMachine tm;
        vpc::test::RunInVgaProgram([&] {
            std::array<uint8_t, 8> pattern;
            pattern.fill(0xFF);
            if (c.setPattern) {
                pattern = c.pattern;
                vpc::SetFillPattern(pattern.data(), 3);
            }
            vpc::SetColor(44);
            FillBox(16, 8, 47, 31, 5);
            Screen expected{};
            for (int y = 8; y <= 31; ++y) {
                for (int x = 16; x <= 47; ++x) {
                    const bool ink = (pattern[static_cast<size_t>(y % 8)] >> (7 - x % 8)) & 1;
                    expected[static_cast<size_t>(320 * y + x)] = ink ? 5 : 0;
                }
            }
            ExpectScreen(expected);
            // the pattern is kept, the fill colour is now 5, the drawing colour is not touched
            std::array<uint8_t, 8> after{};
            vpc::GetFillPattern(after.data());
            EXPECT_EQ(after, pattern);
            EXPECT_EQ(vpc::GetColor(), 44);
            vpc::Bar(200, 100, 200, 100);
            EXPECT_EQ(vpc::Pc().vga[320 * 100 + 200], pattern[100 % 8] >> 7 ? 5 : 0);
            vpc::Bar(0, 0, 7, 7);
            for (int x = 0; x < 8; ++x) {
                const bool ink = (pattern[0] >> (7 - x)) & 1;
                EXPECT_EQ(vpc::Pc().vga[static_cast<size_t>(x)], ink ? 5 : 0) << "x " << x;
            }
        });
    }
}

TEST(FillBox, OneRowAndOneColumnBoxes) {
    struct Case {
        int16_t x1, y1, x2, y2;
    };
    const Case cases[] = {{50, 60, 50, 90}, {10, 199, 319, 199}, {70, 70, 70, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        vpc::test::TestMachine tm;
        vpc::test::RunInVgaProgram([&] {
            FillBox(c.x1, c.y1, c.x2, c.y2, 250);
            Screen expected{};
            for (int y = c.y1; y <= c.y2; ++y) {
                for (int x = c.x1; x <= c.x2; ++x) expected[static_cast<size_t>(320 * y + x)] = 250;
            }
            ExpectScreen(expected);
        });
    }
}

}  // namespace
