// The menu's drawing routines: Big5 captions through the glyph index, the double frame, the
// palette loads and fade-in, the scan-line zoom and the key-cut pause.
#include <gtest/gtest.h>

#include "menu/menu_captions.h"
#include "menu/menu_drawing.h"
#include "menu/menu_state.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "runtime/glyph.h"
#include "tests/support/test_support.h"

using namespace vpc;

namespace {

// Video memory holds one byte a pixel in rows of 320, so (24, 65) is byte 20824. Nothing checks
// that x and y lie on the screen.
uint8_t Px(int x, int y) { return Pc().vga[static_cast<size_t>(320 * y + x)]; }

// Glyph g of a test font: row r has the single pixel at column (g + r) mod 16.
void LoadTestFont() {
    std::vector<uint8_t>& font = GlyphFontState().bytes;
    // Clearing first matters because the loop writes only the one byte a row that holds ink.
    font.assign(kMenuFontBytes, 0);
    for (int g = 1; g <= kMenuGlyphCodes; ++g)
        for (int r = 0; r < 15; ++r) {
            const int c = (g + r) % 16;
            // Glyphs count from 1 and take 30 bytes, two for each of 15 rows, with the leftmost
            // pixel in the top bit. Glyph 9, row 0 has its ink in column 9: byte 30 * 8 + 1 = 241
            // becomes 0x40.
            font[static_cast<size_t>(30 * (g - 1) + 2 * r + c / 8)] = static_cast<uint8_t>(0x80 >> (c % 8));
        }
}

// Entry k counts from 1 and takes two bytes, the lead byte first, so entry 3 lies at bytes 4 and
// 5.
void SetIndex(int k, uint8_t lead, uint8_t trail) {
    MenuState().MenuGlyphIndex[static_cast<size_t>(2 * (k - 1))] = lead;
    MenuState().MenuGlyphIndex[static_cast<size_t>(2 * (k - 1) + 1)] = trail;
}

// The column of the ink of row r, or -1.
int InkColumn(int x, int y, int r) {
    // 192 to 199 are the colours of a caption that starts at 192, as row 14 gets 192 + 14 / 2 =
    // 199. The shadow's 175 falls outside and is not taken for ink.
    for (int c = 0; c < 16; ++c)
        if (Px(x + c, y + r) >= 192 && Px(x + c, y + r) <= 199) return c;
    return -1;
}

}  // namespace

TEST(MenuDrawing, CaptionsFindTheirGlyphsThroughTheIndexTheLastEntryWinning) {
    test::TestMachine tm;
    test::RunInVgaProgram([] {
        LoadTestFont();
        SetIndex(3, 0xA4, 0x40);
        SetIndex(5, 0xB1, 0x41);
        SetIndex(9, 0xB1, 0x41);  // the same code again: glyph 9 is drawn
        EXPECT_EQ(MenuGlyphNumber(0xA4, 0x40), 3);
        EXPECT_EQ(MenuGlyphNumber(0xB1, 0x41), 9);
        EXPECT_EQ(MenuGlyphNumber(0x00, 0x00), 52) << "unused entries are 0000: only a zero code finds them";
        EXPECT_EQ(MenuGlyphNumber(0xC0, 0xC0), 0);

        // three characters and an odd byte, the middle one unknown, spacing 10
        const std::string text = Big5Text({0xA4, 0x40, 0xC0, 0xC0, 0xB1, 0x41, 0xA4});
        // A character takes 16 columns plus the spacing of 10, so the places start at x = 20, 46
        // and 72, and the odd byte would have had 98.
        DrawCaption(20, 30, text, 192, 10, 0);
        for (int r = 0; r < 15; ++r) {
            EXPECT_EQ(InkColumn(20, 30, r), (3 + r) % 16) << r;
            EXPECT_EQ(Px(20 + (3 + r) % 16, 30 + r), 192 + r / 2) << "the colour rises every two rows";
            EXPECT_EQ(InkColumn(20 + 26, 30, r), -1) << "a character without glyph leaves its place empty";
            EXPECT_EQ(InkColumn(20 + 52, 30, r), (9 + r) % 16);
        }
        EXPECT_EQ(InkColumn(20 + 78, 30, 0), -1) << "the odd last byte is no character";
        // the shadow lies right of, below and below right of the ink
        EXPECT_EQ(Px(20 + 3 + 1, 30), 175);
        EXPECT_EQ(Px(20 + 3, 30 - 1), 0);
        // In its last row glyph 3 has its ink in column (3 + 14) % 16 = 1, so the shadow below and
        // to the right lies at (22, 45).
        EXPECT_EQ(Px(20 + 1 + 1, 30 + 14 + 1), 175);
    });
}

TEST(MenuDrawing, EveryCaptionOfTheMenuHasItsGlyphsInThePackagesIndexAndFont) {
    test::TestMachine tm;
    test::RunAsProgram([] {
        const std::vector<uint8_t> index = test::PackageFile("MENU.INX"), font = test::PackageFile("MENU.BIN");
        // Both sizes are checked before the copy and the lookups, since the index goes into the
        // menu's own array and the glyphs are reached by plain offsets.
        ASSERT_EQ(index.size(), kMenuGlyphIndexBytes);
        ASSERT_EQ(font.size(), kMenuFontBytes);
        std::copy(index.begin(), index.end(), MenuState().MenuGlyphIndex.begin());
        for (const std::string* caption :
             {&kCaptionBalloon, &kCaptionNumbers, &kCaptionDiamond, &kCaptionBlast, &kCaptionShooting, &kCaptionContest,
              &kCaptionReplay, &kCaptionExit, &kPromptDataDisk, &kPromptDisk1, &kPromptDisk2, &kPromptDisk3}) {
            ASSERT_EQ(caption->size() % 2, 0u);
            for (size_t i = 0; i < caption->size(); i += 2) {
                // The casts keep Big5 bytes of 0x80 and above from turning negative where char is
                // signed.
                const int16_t g = MenuGlyphNumber(static_cast<uint8_t>((*caption)[i]), static_cast<uint8_t>((*caption)[i + 1]));
                ASSERT_GT(g, 0) << "character " << i / 2;
                const auto glyph = font.begin() + 30 * (g - 1);
                // A code can be in the index and still point at a blank glyph, so at least one of
                // its 30 bytes must be set.
                EXPECT_TRUE(std::any_of(glyph, glyph + 30, [](uint8_t b) { return b != 0; })) << "glyph " << g << " has ink";
            }
        }
        EXPECT_EQ(test::PackageFile("Main.bin").size(), 60u);
    });
}

TEST(MenuDrawing, TheDoubleFrameHasFiveRingsDarkOutsideAndBrightInTheMiddle) {
    test::TestMachine tm;
    test::RunInVgaProgram([] {
        DrawDoubleFrame(5, 56, 43, 74);
        // Column 24 and row 65 are the middles of the frame, 5 to 43 and 56 to 74, so the samples
        // cross each side well away from the corners. Both corner points belong to the frame.
        const uint8_t rings[5] = {39, 35, 32, 35, 39};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Px(5 + i, 65), rings[i]);
            EXPECT_EQ(Px(43 - i, 65), rings[i]);
            EXPECT_EQ(Px(24, 56 + i), rings[i]);
            EXPECT_EQ(Px(24, 74 - i), rings[i]);
        }
        EXPECT_EQ(Px(24, 65), 0) << "the inside is left as it was";
    });
}

TEST(MenuDrawing, PaletteLoadsFadeInAndZoomEndOnTheMenusPictureAndTakeTheirTime) {
    test::TestMachine tm;
    test::RunInVgaProgram([] {
        Palette& target = MenuScreenPalette();
        // Stepping by 7 makes neighbouring bytes differ, so a shifted load would show, and the
        // remainder keeps them within the DAC's six bits.
        for (size_t i = 0; i < target.size(); ++i) target[i] = static_cast<uint8_t>((i * 7) % 64);
        Machine& m = Pc();

        uint64_t t = m.now;
        MenuFadeIn();
        EXPECT_TRUE(std::equal(m.dac.begin(), m.dac.end(), target.begin()));
        EXPECT_GE(m.now - t, 64 * kDacBlockCostNs) << "64 loads";
        EXPECT_LT(m.now - t, 65 * kDacBlockCostNs);

        // The fade has already left the target in the DAC. Loading black in between makes sure
        // that the next match comes from SetDacPalette.
        Palette black{};
        SetPalette(black);
        SetDacPalette();
        EXPECT_TRUE(std::equal(m.dac.begin(), m.dac.end(), target.begin()));

        SetMaxScanLine(0x1F);
        EXPECT_EQ(m.crtc[9], 0x1F);
        t = m.now;
        ZoomInScanlines();
        EXPECT_EQ(m.crtc[9], 1);
        // From 31 down to 1 are thirty steps, so about 60 frames; one frame either way allows for
        // starting partway through a frame.
        EXPECT_GE(m.now - t, 59 * kFrameNs) << "two retraces a step, thirty steps";
        EXPECT_LE(m.now - t, 61 * kFrameNs);
    });
}

TEST(MenuDrawing, WaitKeyOrMsEndsEarlyOnAKeyAndLeavesItUnread) {
    test::TestMachine tm;
    test::RunAsProgram([] {
        Machine& m = Pc();
        uint64_t t = m.now;
        WaitKeyOrMs(0);
        EXPECT_LT(m.now - t, 1'000'000u);
        t = m.now;
        WaitKeyOrMs(40);
        EXPECT_GE(m.now - t, 40'000'000u);
        EXPECT_LT(m.now - t, 45'000'000u);
        t = m.now;
        // Key times are absolute machine times in nanoseconds, so the key can be queued before the
        // wait starts and arrives during it.
        QueueScanCode(0x1E, t + 10'000'000);  // 'a' in 10 ms
        QueueScanCode(0x9E, t + 12'000'000);
        WaitKeyOrMs(500);
        EXPECT_LT(m.now - t, 20'000'000u);
        // The key must be seen before ReadKey takes it: a pause that swallowed the key would fail
        // here.
        EXPECT_TRUE(KeyPressed());
        EXPECT_EQ(ReadKey(), 'a');
    });
}
