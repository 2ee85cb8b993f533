// The VGA reached directly: boxes of video memory, the retrace wait, the DAC's write ports, and
// the palette rotation of colour cycling.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "platform/rtl.h"
#include "platform/video.h"
#include "runtime/palette.h"
#include "runtime/palette_cycle.h"
#include "runtime/vga_direct.h"
#include "tests/support/test_support.h"

namespace {

using vpc::Pc;

// Each case builds the expected memory by hand and compares it with what the call left, so a stray
// write anywhere in the compared 65536 bytes fails as surely as a missing one.
TEST(ClearVideoBox, SetsTheBoxCornersIncludedAndWrapsWithinTheWindow) {
    struct Case {
        const char* what;
        int16_t x1, y1, x2, y2;
        uint8_t colour;
    };
    const Case cases[] = {
        {"a panel box", 214, 57, 268, 65, 0},
        {"one pixel", 0, 0, 0, 0, 9},
        {"the last pixel", 319, 199, 319, 199, 5},
        {"whole rows", 0, 10, 319, 12, 7},
        {"the wrong way round: nothing", 30, 30, 20, 40, 3},
        {"below the screen: 16-bit offsets wrap", 0, 204, 300, 205, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vpc::test::TestMachine tm;
        // The fill value differs from every colour in the table, so a cleared byte, even one
        // cleared to 0, can be told from an untouched one.
        std::fill(tm.m.vga.begin(), tm.m.vga.end(), uint8_t{0xAA});
        // The copy spans 65536 bytes, more than the 64000 of a 320x200 screen, so the bytes past
        // the last row are checked too.
        std::array<uint8_t, 65536> want{};
        std::copy(tm.m.vga.begin(), tm.m.vga.end(), want.begin());
        // With x1 above x2 the inner loop has no turns and the expectation stays untouched. The
        // mask gives the wrap: row 204 starts at 65280, so x 0-255 fill up to 65535 and x 256-300
        // land at 0-44; row 205 starts at 65600, which becomes 64.
        for (int y = c.y1; y <= c.y2; ++y)
            for (int x = c.x1; x <= c.x2; ++x) want[(y * 320 + x) & 0xFFFF] = c.colour;
        vpc::test::RunAsProgram([&] { ClearVideoBox(c.x1, c.y1, c.x2, c.y2, c.colour); });
        EXPECT_TRUE(std::equal(want.begin(), want.end(), tm.m.vga.begin()));
    }
    vpc::test::TestMachine tm;
    // The pixel must start nonzero, or the check for 0 would pass without any clearing.
    tm.m.vga[320 * 5 + 5] = 9;
    vpc::test::RunAsProgram([] { ClearVideoBox(5, 5, 6, 6); });
    EXPECT_EQ(tm.m.vga[320 * 5 + 5], 0) << "without a colour: cleared to 0";
}

TEST(WaitVerticalRetrace, ReturnsAtTheStartOfTheNextRetrace) {
    vpc::test::TestMachine tm;
    vpc::test::RunAsProgram([] {
        WaitVerticalRetrace();
        EXPECT_TRUE(vpc::InVerticalRetrace(Pc())) << "it returns inside a retrace";
        // called inside a retrace, it waits out this one and returns when the next begins
        const uint64_t start = Pc().now;
        WaitVerticalRetrace();
        EXPECT_TRUE(vpc::InVerticalRetrace(Pc()));
        EXPECT_GE(Pc().now - start, vpc::kFrameNs - 10'000);
        EXPECT_LE(Pc().now - start, vpc::kFrameNs + 10'000);
        // from the middle of a frame it does not wait a whole one
        vpc::Delay(5);
        // The clock is read after the delay, so the time already spent in this frame is not
        // counted and the rest must come out shorter than a frame.
        const uint64_t later = Pc().now;
        WaitVerticalRetrace();
        EXPECT_LT(Pc().now - later, vpc::kFrameNs);
    });
}

Palette Ramp() {
    Palette p;
    // Values run from 1 to 61: they fit the DAC's six bits, and none is 0, so a written component
    // differs from the zeroed table. Data shifted by one entry would show, as bytes three apart
    // differ.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i % 61 + 1);
    return p;
}

TEST(WriteDacRange, WritesTheEntriesOfTheRangeThroughThePorts) {
    struct Case {
        int first, last;
        bool writes;
    };
    // The refused ranges start below 0, end above 255 or run backwards; for these the whole DAC
    // must stay 0. A range of one entry, such as 255..255, is still written.
    const Case cases[] = {
        {0, 255, true}, {133, 159, true}, {96, 122, true}, {255, 255, true}, {7, 7, true},
        {-1, 10, false}, {10, 256, false}, {20, 10, false},
    };
    const Palette source = Ramp();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        vpc::test::TestMachine tm;
        tm.m.dac.fill(0);
        vpc::test::RunAsProgram([&] { WriteDacRange(source, c.first, c.last); });
        for (int entry = 0; entry < 256; ++entry) {
            const bool inRange = c.writes && entry >= c.first && entry <= c.last;
            for (int k = 0; k < 3; ++k) {
                const size_t at = static_cast<size_t>(3 * entry + k);
                ASSERT_EQ(tm.m.dac[at], inRange ? source[at] : 0) << "entry " << entry;
            }
        }
    }
    vpc::test::TestMachine tm;
    vpc::test::RunAsProgram([&] { WriteDacPalette(source); });
    EXPECT_EQ(tm.m.dac, source) << "the whole table from index 0";
}

// Entry k holds k in its red and green components, so every colour tells where it came from.
Palette Distinct() {
    // The braces zero the third component of each entry, which the rotation test relies on. Entry
    // 200 gets 8 in red (200 & 63) and 3 in green (200 >> 6), both within six bits.
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(i & 63);
        p[static_cast<size_t>(3 * i + 1)] = static_cast<uint8_t>(i >> 6);
    }
    return p;
}

// Puts the entry number back together: 8 | (3 << 6) is 200 again.
int CameFrom(const Palette& p, int i) { return p[static_cast<size_t>(3 * i)] | (p[static_cast<size_t>(3 * i + 1)] << 6); }

TEST(RotatePaletteRange, TurnsTheRangeOnePlaceEitherWay) {
    struct Case {
        PaletteCycle cycle;
        bool turns;
    };
    const Case cases[] = {
        {{224, 239, true}, true},  {{80, 239, false}, true},  {{133, 159, false}, true},
        {{0, 255, true}, true},    {{0, 255, false}, true},   {{10, 11, true}, true},
        {{5, 5, true}, false},     {{-1, 10, true}, false},   {{10, 256, false}, false},
        {{20, 10, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cycle.first) + ".." + std::to_string(c.cycle.last) +
                     (c.cycle.takesNextColour ? " next" : " previous"));
        Palette p = Distinct();
        RotatePaletteRange(p, c.cycle);
        for (int i = 0; i < 256; ++i) {
            // An entry outside the range, or in a refused range, must keep its own colour. For
            // 224..239 taking the next colour, entry 224 shows 225 and entry 239 shows 224; for
            // 80..239 the other way, entry 80 shows 239 and entry 81 shows 80.
            int want = i;
            if (c.turns && i >= c.cycle.first && i <= c.cycle.last) {
                if (c.cycle.takesNextColour) want = i == c.cycle.last ? c.cycle.first : i + 1;
                else want = i == c.cycle.first ? c.cycle.last : i - 1;
            }
            ASSERT_EQ(CameFrom(p, i), want) << "entry " << i;
            // The colour's number lies in red and green alone, so the third component needs its
            // own check that nothing strayed into it.
            ASSERT_EQ(p[static_cast<size_t>(3 * i + 2)], 0) << "entry " << i;
        }
    }
}

}  // namespace
