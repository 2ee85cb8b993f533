// The graphics library on its two drivers: start-up, lines, bars and fill patterns, images,
// text, colours and the CGA memory layout. Pixels are checked in video memory directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "tests/support/test_support.h"

namespace vpc {
namespace {

// The tests that loop over these names run once per driver. The spelling matters to ImageOf, which
// compares with exactly "CGA" and gives the SVGA256 image for any other name.
constexpr const char* kDrivers[] = {"SVGA256", "CGA"};

// Shared by the whole file and never reset by WithGraphics, so a test that checks the count must
// set it to 0 just before InitGraph.
int detectCalls = 0;
// The value returned becomes the graphics mode when InitGraph is left to detect, so 0 here selects
// mode 0 whatever the caller had in its mode variable.
int16_t DetectMode0() {
    ++detectCalls;
    return 0;
}
// An error code in place of a mode makes InitGraph give up with grNotDetected.
int16_t DetectNothing() { return grError; }

const void* ImageOf(const std::string& name) { return name == "CGA" ? CgaDriverImage() : Svga256DriverImage(); }

// Runs body as a program that has started graphics on the named driver.
void WithGraphics(const std::string& driverName, const std::function<void()>& body) {
    // Each call gets a fresh machine, so pixels, colours and fill styles set by one body cannot
    // reach the next.
    test::TestMachine tm;
    const int code = test::RunAsProgram([&] {
        InstallUserDriver(driverName, DetectMode0);
        RegisterBGIdriver(ImageOf(driverName));
        // Driver 0 asks InitGraph to detect. The ASSERT below returns from this lambda only: when
        // graphics fail to start, the body is skipped and the test goes on after WithGraphics.
        int16_t driver = 0, mode = 0;
        InitGraph(driver, mode, "");
        ASSERT_EQ(GraphResult(), grOk);
        body();
    });
    EXPECT_EQ(code, 0);
}

// Asks the machine's current mode, not the driver's name, so Screen decodes whichever memory the
// mode in force displays. Any mode but Cga4 is read as VGA.
bool OnCga() { return Pc().mode == VideoMode::Cga4; }

// The pixel in video memory, decoded independently of the library.
int Screen(int x, int y) {
    if (OnCga()) {
        // Odd rows lie 0x2000 bytes above the even ones, 80 bytes a row, four pixels a byte. Pixel
        // (4, 2) is at 0 + 1 * 80 + 1 = 81.
        const int offset = (y % 2) * 0x2000 + (y / 2) * 80 + x / 4;
        // The leftmost pixel of a byte sits in its top two bits: x % 4 == 0 shifts by 6, x % 4 ==
        // 3 by 0.
        return (Pc().cga[offset] >> (6 - 2 * (x % 4))) & 3;
    }
    return Pc().vga[320 * y + x];
}

// Counts pixels that are not 0 over the full 320x200, so a stray pixel anywhere upsets an exact
// count. The screen must be blank in colour 0 beforehand, and anything drawn in colour 0 goes
// uncounted.
int CountInk() {
    int n = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) n += Screen(x, y) != 0;
    return n;
}

// Leaves SolidFill and the given colour selected, so a test that wants another fill must set it
// after this call. The bar obeys the viewport: with a smaller one set, it fills just that part.
void FillScreen(uint16_t colour) {
    SetFillStyle(SolidFill, colour);
    Bar(0, 0, 319, 199);
}

// ------------------------------------------------------------------------------------------
// start-up

TEST(BgiStartup, InitGraphOnEachDriverCallsDetectAndSetsTheModeAndDefaults) {
    struct Case {
        const char* name;
        VideoMode mode;
        uint16_t maxColour;
    };
    // The lower-case "cga" is deliberate input: names match without regard to case. ImageOf would
    // not recognise this spelling, so the image is chosen by a comparison of its own below.
    for (const Case& c : {Case{"SVGA256", VideoMode::Vga256, 255}, Case{"cga", VideoMode::Cga4, 3}}) {
        SCOPED_TRACE(c.name);
        test::TestMachine tm;
        test::RunAsProgram([&] {
            // Both video memories are dirtied first. Otherwise the later count of 0 would hold
            // even if InitGraph cleared nothing.
            Pc().vga.fill(9);
            Pc().cga.fill(9);
            detectCalls = 0;
            const int16_t number = InstallUserDriver(c.name, DetectMode0);
            EXPECT_EQ(number, kFirstUserDriver);
            EXPECT_EQ(RegisterBGIdriver(std::string(c.name) == "cga" ? CgaDriverImage() : Svga256DriverImage()), number);
            // Mode 5 is a value detection has to overwrite; it must come back as the 0 that
            // DetectMode0 returned.
            int16_t driver = 0, mode = 5;
            InitGraph(driver, mode, "");
            EXPECT_EQ(GraphResult(), grOk);
            EXPECT_EQ(detectCalls, 1);
            EXPECT_EQ(driver, number);
            EXPECT_EQ(mode, 0);
            EXPECT_EQ(Pc().mode, c.mode);
            EXPECT_EQ(CountInk(), 0);

            EXPECT_EQ(GetMaxColor(), c.maxColour);
            EXPECT_EQ(GetColor(), c.maxColour);
            EXPECT_EQ(GetMaxX(), 319);
            EXPECT_EQ(GetMaxY(), 199);
            EXPECT_EQ(GetX(), 0);
            EXPECT_EQ(GetY(), 0);
            LineSettingsType line{};
            GetLineSettings(line);
            EXPECT_EQ(line.lineStyle, SolidLn);
            EXPECT_EQ(line.pattern, 0xFFFF);
            EXPECT_EQ(line.thickness, NormWidth);
            FillSettingsType fill{};
            GetFillSettings(fill);
            EXPECT_EQ(fill.pattern, SolidFill);
            EXPECT_EQ(fill.colour, c.maxColour);
            FillPatternType user{};
            GetFillPattern(user);
            for (uint8_t b : user) EXPECT_EQ(b, 0xFF);

            CloseGraph();
            EXPECT_EQ(Pc().mode, VideoMode::Text);
        });
    }
}

TEST(BgiStartup, InitGraphFailsWithoutAUsableDriver) {
    // A driver of 0 means detection, any other number names a driver directly. The expected code
    // is checked both in the driver variable and in GraphResult.
    struct Case {
        const char* what;
        const char* name;  // nullptr: nothing installed
        DetectRoutine detect;
        int16_t driver;
        int16_t expected;
    };
    // The rows fail at successive stages: no driver to ask, a driver with no code behind it, a
    // detect routine that reports an error, a number that was not installed, and a mode the driver
    // does not have.
    const Case cases[] = {
        {"nothing installed", nullptr, nullptr, 0, grNotDetected},
        {"driver not linked in", "EGAVGA", DetectMode0, 0, grFileNotFound},
        {"detect finds nothing", "SVGA256", DetectNothing, 0, grNotDetected},
        {"unknown driver number", "SVGA256", DetectMode0, 3, grInvalidDriver},
        {"invalid mode asked for", "CGA", DetectMode0, kFirstUserDriver, grInvalidMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestMachine tm;
        test::RunAsProgram([&] {
            if (c.name) InstallUserDriver(c.name, c.detect);
            // Mode 2 decides just the last row, which names its driver and so has its mode taken
            // as given. With driver 0 the detect routine supplies the mode instead.
            int16_t driver = c.driver, mode = 2;
            InitGraph(driver, mode, "");
            // InitGraph overwrites the caller's driver variable with the error code, so a caller
            // that wants to try again has to set it anew.
            EXPECT_EQ(driver, c.expected);
            EXPECT_EQ(GraphResult(), c.expected);
            EXPECT_EQ(GraphResult(), grOk);  // reading it resets it
            EXPECT_EQ(Pc().mode, VideoMode::Text);
            PutPixel(0, 0, 1);  // no graphics: draws nothing, harms nothing
            EXPECT_EQ(Pc().vga[0], 0);
            EXPECT_EQ(Pc().cga[0], 0);
        });
    }
}

// Both programs run on one machine. The second finds nothing installed, which shows that the
// driver list ends with the program run and not with the machine.
TEST(BgiStartup, DriversBelongToOneProgramRun) {
    test::TestMachine tm;
    test::RunAsProgram([] {
        // Numbers are given out in order of installation from kFirstUserDriver. Installing a known
        // name again, in any case, returns its first number and uses up no new one.
        EXPECT_EQ(InstallUserDriver("SVGA256", DetectMode0), kFirstUserDriver);
        EXPECT_EQ(InstallUserDriver("CGA", DetectMode0), kFirstUserDriver + 1);
        EXPECT_EQ(InstallUserDriver("svga256", DetectMode0), kFirstUserDriver);  // already there
        EXPECT_EQ(RegisterBGIdriver(nullptr), grInvalidDriver);
        // Reads and thereby clears any error left by the refused null image, so the check after
        // InitGraph speaks of InitGraph alone.
        GraphResult();
        int16_t driver = 0, mode = 0;
        InitGraph(driver, mode, "");  // detection takes the first installed driver
        EXPECT_EQ(GraphResult(), grOk);
        EXPECT_EQ(Pc().mode, VideoMode::Vga256);
    });
    test::RunAsProgram([] {
        int16_t driver = 0, mode = 0;
        InitGraph(driver, mode, "");
        EXPECT_EQ(GraphResult(), grNotDetected);
    });
}

// ------------------------------------------------------------------------------------------
// lines

TEST(BgiLine, IncludesBothEndpointsInEveryDirection) {
    struct Seg {
        int16_t x1, y1, x2, y2;
    };
    // Flat, upright, shallow and steep lines, each drawn in both directions, since start and end
    // may take different paths through the stepping. The last is a single point, with 0 steps and
    // 1 pixel.
    const Seg segs[] = {{10, 10, 40, 10}, {40, 12, 10, 12}, {20, 5, 20, 60}, {22, 60, 22, 5},
                        {50, 50, 90, 70}, {90, 72, 50, 52}, {100, 10, 110, 60}, {110, 60, 100, 10},
                        {200, 100, 150, 120}, {150, 140, 200, 120}, {5, 190, 5, 190}};
    for (const char* name : kDrivers) {
        WithGraphics(name, [&] {
            for (const Seg& s : segs) {
                SCOPED_TRACE(testing::Message() << name << " " << s.x1 << "," << s.y1 << "-" << s.x2 << "," << s.y2);
                ClearDevice();
                SetColor(2);
                Line(s.x1, s.y1, s.x2, s.y2);
                EXPECT_EQ(Screen(s.x1, s.y1), 2);
                EXPECT_EQ(Screen(s.x2, s.y2), 2);
                // A line has one pixel per step along its longer axis: (50,50)-(90,70) spans 40 by
                // 20, so 41 pixels. A gap or a doubled step would change the count.
                const int steps = std::max(std::abs(s.x2 - s.x1), std::abs(s.y2 - s.y1));
                EXPECT_EQ(CountInk(), steps + 1);
            }
        });
    }
}

TEST(BgiLine, ClipsAtTheScreenEdges) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            // Byte 64000 is 320 * 200, the first one past the visible VGA screen. It serves as a
            // guard that a write in row 200 would change.
            Pc().vga[64000] = 0;
            SetColor(1);
            Line(-50, 100, 400, 100);
            for (int x = 0; x < 320; ++x) EXPECT_EQ(Screen(x, 100), 1) << x;
            EXPECT_EQ(CountInk(), 320);

            ClearDevice();
            // At 45 degrees the visible pixels run from (300,190) to (309,199), which makes 10;
            // the next, (310,200), is below the screen.
            Line(300, 190, 340, 230);  // leaves the screen at the bottom right corner
            EXPECT_EQ(CountInk(), 10);
            EXPECT_EQ(Screen(309, 199), 1);
            // The ends are 65535 apart, more than 16 signed bits can hold, so the line's
            // arithmetic has to be wider than its coordinates. The part on screen is the diagonal
            // from (0,0) to (199,199).
            Line(-32768, -32768, 32767, 32767);
            EXPECT_EQ(Screen(0, 0), 1);
            EXPECT_EQ(Screen(199, 199), 1);
            EXPECT_EQ(Pc().vga[64000], 0);  // nothing below the screen on the VGA window
        });
    }
}

TEST(BgiLine, UserPatternRunsFromEachLinesStartAndSkipsClearBits) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            // A background of 3 tells a skipped pixel, which stays 3, from one painted in colour
            // 0.
            FillScreen(3);
            SetColor(1);
            // The pattern is used from its top bit down: 0xF0F0 draws four pixels and skips four,
            // so x 0 to 3 are drawn and 4 to 7, where x & 4 is set, are left.
            SetLineStyle(UserBitLn, 0xF0F0, NormWidth);
            Line(0, 10, 31, 10);
            for (int x = 0; x < 32; ++x) EXPECT_EQ(Screen(x, 10), (x & 4) ? 3 : 1) << x;
            Line(31, 12, 0, 12);  // the pattern starts at the first endpoint
            for (int x = 0; x < 32; ++x) EXPECT_EQ(Screen(31 - x, 12), (x & 4) ? 3 : 1) << x;
            SetLineStyle(UserBitLn, 0x8000, NormWidth);  // one pixel at every line's start
            // Two lines end to end show the restart. If the pattern ran on from the first line, x
            // = 6 would meet a clear bit and stay 3.
            Line(0, 20, 5, 20);
            Line(6, 20, 11, 20);
            for (int x = 0; x < 12; ++x) EXPECT_EQ(Screen(x, 20), (x == 0 || x == 6) ? 1 : 3) << x;
            SetLineStyle(UserBitLn, 0xAAAA, NormWidth);
            Line(40, 0, 40, 40);  // 16-pixel period along a vertical line
            for (int y = 0; y <= 40; ++y) EXPECT_EQ(Screen(40, y), (y % 2 == 0) ? 1 : 3) << y;

            LineSettingsType line{};
            GetLineSettings(line);
            EXPECT_EQ(line.lineStyle, UserBitLn);
            EXPECT_EQ(line.pattern, 0xAAAA);
        });
    }
}

TEST(BgiLine, RectangleDrawsFourPatternedSidesInTheDrawingColour) {
    WithGraphics("CGA", [] {
        SetColor(1);
        SetLineStyle(UserBitLn, 0xAAAA, NormWidth);
        // Both sides have an even length (10 and 6) and start on even coordinates, so the
        // every-other-pixel pattern falls on the same pixels whichever end a side is drawn from.
        Rectangle(20, 16, 10, 10);  // corners swapped
        for (int x = 10; x <= 20; ++x) {
            EXPECT_EQ(Screen(x, 10), x % 2 == 0 ? 1 : 0) << x;
            EXPECT_EQ(Screen(x, 16), x % 2 == 0 ? 1 : 0) << x;
        }
        for (int y = 10; y <= 16; ++y) {
            EXPECT_EQ(Screen(10, y), y % 2 == 0 ? 1 : 0) << y;
            EXPECT_EQ(Screen(20, y), y % 2 == 0 ? 1 : 0) << y;
        }
        // Top and bottom each have x = 10, 12 to 20, six pixels. Each upright side has y = 10, 12,
        // 14, 16, but its ends are corners already counted, which leaves 2.
        EXPECT_EQ(CountInk(), 6 + 6 + 2 + 2);
        SetColor(0);  // erasing with the same style removes exactly what was drawn
        Rectangle(10, 10, 20, 16);
        EXPECT_EQ(CountInk(), 0);
    });
}

TEST(BgiLine, RelativeAndAbsoluteMovesDrawFromTheCurrentPosition) {
    WithGraphics("SVGA256", [] {
        SetColor(7);
        MoveTo(100, 100);
        LineRel(10, 0);
        LineRel(0, 5);
        LineTo(100, 105);
        LineTo(100, 100);
        EXPECT_EQ(GetX(), 100);
        EXPECT_EQ(GetY(), 100);
        // The four moves close a box 10 by 5. Each line shares its end pixel with the next one's
        // start, so the total is the perimeter, 30, with no corner counted twice.
        EXPECT_EQ(CountInk(), 2 * 10 + 2 * 5);
        for (int x = 100; x <= 110; ++x) EXPECT_EQ(Screen(x, 100) + Screen(x, 105), 14) << x;
        // The pattern 0 given here is ignored because the style is SolidLn. A thick line is three
        // pixels wide: 3 rows of 11 make the 33 counted below.
        SetLineStyle(SolidLn, 0, ThickWidth);
        ClearDevice();
        Line(10, 50, 20, 50);
        EXPECT_EQ(CountInk(), 33);
        EXPECT_EQ(Screen(15, 49), 7);
        EXPECT_EQ(Screen(15, 51), 7);
    });
}

// ------------------------------------------------------------------------------------------
// bars and fills

TEST(BgiBar, FillsBothCornersInAnyOrderWithoutOutline) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            const int16_t corners[][4] = {{10, 20, 30, 25}, {30, 25, 10, 20}, {30, 20, 10, 25}, {10, 25, 30, 20}};
            for (const auto& c : corners) {
                ClearDevice();
                SetColor(1);
                SetFillStyle(SolidFill, 2);
                Bar(c[0], c[1], c[2], c[3]);
                for (int y = 18; y <= 27; ++y) {
                    // The window reaches two pixels past the bar on each side, so an outline in
                    // the drawing colour, 1, would be caught.
                    for (int x = 8; x <= 32; ++x) {
                        const bool inside = x >= 10 && x <= 30 && y >= 20 && y <= 25;
                        EXPECT_EQ(Screen(x, y), inside ? 2 : 0) << x << "," << y;
                    }
                }
            }
            ClearDevice();
            Bar(-10, -10, 5, 5);
            Bar(315, 195, 400, 400);
            Bar(-20, 50, -1, 60);  // wholly outside
            // The first bar keeps x and y 0 to 5, 6 * 6 pixels; the second keeps 315 to 319 by 195
            // to 199, 5 * 5; the third adds none. They still use fill colour 2, which ClearDevice
            // leaves in force.
            EXPECT_EQ(CountInk(), 36 + 25);
            EXPECT_EQ(Screen(0, 0), 2);
            EXPECT_EQ(Screen(319, 199), 2);
        });
    }
}

TEST(BgiBar, FillPatternsOnCgaAreScreenAlignedTilesOfEightByEight) {
    WithGraphics("CGA", [] {
        std::vector<std::array<int, 64>> tiles;
        for (uint16_t style = EmptyFill; style <= CloseDotFill; ++style) {
            SCOPED_TRACE(style);
            // Filled with 2 so that clear pattern bits must really paint 0: unlike a line's, they
            // do not leave the old pixel. The style has to be set after this, since FillScreen
            // selects SolidFill.
            FillScreen(2);
            SetFillStyle(style, 1);
            Bar(0, 0, 319, 199);
            std::array<int, 64> tile{};
            int ink = 0;
            // The top left 8x8 pixels are taken as the tile, and the rest of the screen is then
            // held against it.
            for (int i = 0; i < 64; ++i) {
                tile[i] = Screen(i % 8, i / 8);
                EXPECT_TRUE(tile[i] == 0 || tile[i] == 1);  // set bits in the fill colour, clear bits in 0
                ink += tile[i];
            }
            // Steps of 7 and 3 share no factor with 8, so the samples still meet all 64 cells of
            // the tile at a fraction of the cost of a full scan.
            for (int y = 0; y < 200; y += 7)
                for (int x = 0; x < 320; x += 3) ASSERT_EQ(Screen(x, y), tile[(y % 8) * 8 + x % 8]) << x << "," << y;
            if (style == EmptyFill) EXPECT_EQ(ink, 0);
            else if (style == SolidFill) EXPECT_EQ(ink, 64);
            else EXPECT_TRUE(ink > 0 && ink < 64);
            for (const auto& other : tiles) EXPECT_NE(tile, other);
            tiles.push_back(tile);

            // a bar elsewhere shows the same tile: the pattern is aligned to the screen
            ClearDevice();
            // 13 and 21 both leave 5 when divided by 8, so a pattern that started at the bar's own
            // corner would appear shifted.
            Bar(13, 21, 40, 50);
            for (int y = 21; y <= 50; ++y)
                for (int x = 13; x <= 40; ++x) ASSERT_EQ(Screen(x, y), tile[(y % 8) * 8 + x % 8]);
        }
    });
}

TEST(BgiBar, UserPatternBitsMapTopBitToTheLeftColumn) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            // One byte per row, top bit leftmost: 0x80 in byte 0 is the pixel at column 0 of row
            // 0, and 0x01 in byte 2 is column 7 of row 2. The asymmetry exposes a mirrored or
            // flipped pattern.
            const FillPatternType pattern = {0x80, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
            SetFillPattern(pattern, 2);
            FillSettingsType fill{};
            GetFillSettings(fill);
            // SetFillPattern selects UserFill by itself, with no SetFillStyle needed.
            EXPECT_EQ(fill.pattern, UserFill);
            EXPECT_EQ(fill.colour, 2);
            FillScreen(3);  // SolidFill does not touch the user pattern
            SetFillStyle(UserFill, 2);
            Bar(0, 0, 319, 199);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const bool ink = (y % 8 == 0 && x % 8 == 0) || (y % 8 == 2 && x % 8 == 7);
                    EXPECT_EQ(Screen(x, y), ink ? 2 : 0) << x << "," << y;
                }
            FillPatternType back{};
            GetFillPattern(back);
            for (int i = 0; i < 8; ++i) EXPECT_EQ(back[i], pattern[i]);
        });
    }
}

// ------------------------------------------------------------------------------------------
// colours and the CGA memory layout

TEST(BgiColour, CgaMapsLargeColoursToVisibleOnesAndVgaTakesThemModulo256) {
    // Pairs of colour given and colour shown. The low two bits are what shows, except that a
    // colour other than 0 whose low bits are 0 becomes 3: 38 gives 2, but 4, 8 and 192 give 3.
    const int cga[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 1}, {8, 3}, {15, 3}, {38, 2}, {150, 2}, {192, 3}};
    WithGraphics("CGA", [&] {
        for (const auto& c : cga) {
            SCOPED_TRACE(c[0]);
            PutPixel(7, 7, static_cast<uint16_t>(c[0]));
            EXPECT_EQ(Screen(7, 7), c[1]);
            EXPECT_EQ(GetPixel(7, 7), c[1]);
            SetColor(static_cast<uint16_t>(c[0]));
            EXPECT_EQ(GetColor(), c[0]);  // kept as given
            // A line and a bar of one pixel each check that these ways of drawing map the colour
            // just as PutPixel does.
            Line(0, 9, 0, 9);
            EXPECT_EQ(Screen(0, 9), c[1]);
            SetFillStyle(SolidFill, static_cast<uint16_t>(c[0]));
            Bar(3, 3, 3, 3);
            EXPECT_EQ(Screen(3, 3), c[1]);
        }
    });
    WithGraphics("SVGA256", [] {
        // 263 - 256 = 7, and below 300 - 256 = 44.
        PutPixel(1, 1, 263);
        EXPECT_EQ(Screen(1, 1), 7);
        SetColor(300);
        Line(2, 2, 2, 2);
        EXPECT_EQ(Screen(2, 2), 44);
    });
}

TEST(BgiColour, CgaPixelsLiveInTheAdaptersInterleavedLayout) {
    WithGraphics("CGA", [] {
        PutPixel(0, 0, 3);
        EXPECT_EQ(Pc().cga[0], 0xC0);
        // The second pixel goes into bits 5 and 4, adding 0x10, and must leave its neighbour's
        // 0xC0 alone.
        PutPixel(1, 0, 1);
        EXPECT_EQ(Pc().cga[0], 0xD0);
        PutPixel(0, 1, 2);
        EXPECT_EQ(Pc().cga[0x2000], 0x80);
        PutPixel(4, 2, 1);
        EXPECT_EQ(Pc().cga[81], 0x40);
        PutPixel(319, 199, 3);
        EXPECT_EQ(Pc().cga[0x2000 + 99 * 80 + 79], 0x03);
        // These three lie just off the screen. Unclipped, (320, 0) would land in byte 80, the
        // start of row 2. The count of 4 used bytes covers the four places written above and
        // nothing else.
        PutPixel(320, 0, 3);
        PutPixel(0, 200, 3);
        PutPixel(-1, 0, 3);
        int used = 0;
        for (uint8_t b : Pc().cga) used += b != 0;
        EXPECT_EQ(used, 4);
        Pc().cga[1] = 0x1B;  // written behind the library's back: 0,1,2,3
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(static_cast<int16_t>(4 + x), 0), x);
    });
}

// ------------------------------------------------------------------------------------------
// images

TEST(BgiImage, ImageSizeCountsHeaderAndRows) {
    struct Case {
        const char* driver;
        int16_t x1, y1, x2, y2;
        uint16_t bytes;
    };
    // The size is 4 header bytes plus the rows: a byte per pixel on VGA, and on CGA the width
    // divided by 4 and rounded up, so 11 pixels take 3 bytes. Corners may be swapped. 330 x 200
    // comes to 66004, too much for 16 bits, and gives 0 with an error.
    const Case cases[] = {
        {"SVGA256", 125, 65, 141, 80, 4 + 17 * 16}, {"SVGA256", 43, 19, 5, 1, 4 + 39 * 19},
        {"SVGA256", 0, 0, 319, 199, 64004},         {"SVGA256", 0, 0, 329, 199, 0},
        {"CGA", 0, 0, 15, 14, 64},                  {"CGA", 9, 9, 0, 0, 4 + 3 * 10},
        {"CGA", 1, 1, 11, 11, 4 + 3 * 11},          {"CGA", 0, 0, 319, 199, 16004},
        {"CGA", 5, 0, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.driver << " " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
        WithGraphics(c.driver, [&] {
            EXPECT_EQ(ImageSize(c.x1, c.y1, c.x2, c.y2), c.bytes);
            EXPECT_EQ(GraphResult(), c.bytes == 0 ? grError : grOk);
        });
    }
}

// Puts a varied picture on the screen: every colour of the mode in an irregular order.
void DrawNoise(int seed) {
    // Gives 4 or 256 colours. The unsigned constant makes the product below wrap harmlessly in 32
    // bits, and the seed shifts the picture, so the same seed always gives the same screen.
    const int colours = GetMaxColor() + 1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y),
                     static_cast<uint16_t>(((x * 7 + y * 13 + seed) * 2654435761u >> 11) % colours));
}

TEST(BgiImage, GetImageWritesExactlyItsSizeAndPutImageCombinesInEveryMode) {
    const uint16_t modes[] = {CopyPut, XorPut, OrPut, AndPut, NotPut};
    for (const char* name : kDrivers) {
        WithGraphics(name, [&] {
            const int maxColour = GetMaxColor();
            for (const uint16_t mode : modes) {
                SCOPED_TRACE(testing::Message() << name << " mode " << mode);
                // Redrawn for each mode, because the previous round left its own image at the
                // target.
                DrawNoise(mode);
                const int16_t x1 = 13, y1 = 7, x2 = 43, y2 = 25;  // 31 x 19, odd width and offset
                const uint16_t size = ImageSize(x1, y1, x2, y2);
                // 16 bytes of 0xEE follow the block, so a write beyond the size that ImageSize
                // gave shows up.
                std::vector<uint8_t> image(size + 16, 0xEE);
                GetImage(x2, y2, x1, y1, image.data());
                // The header holds width - 1 and height - 1, low byte first: 31 x 19 is stored as
                // 30 and 18.
                EXPECT_EQ(image[0] | (image[1] << 8), 30);
                EXPECT_EQ(image[2] | (image[3] << 8), 18);
                for (size_t i = size; i < image.size(); ++i) ASSERT_EQ(image[i], 0xEE) << "written past the block";

                std::vector<int> source, before;
                // The expected pixels are read from video memory, not from the block, so an error
                // shared by GetImage and PutImage cannot hide itself.
                for (int y = 0; y <= 18; ++y)
                    for (int x = 0; x <= 30; ++x) source.push_back(Screen(x1 + x, y1 + y));
                const int dx = 201, dy = 150;  // not a multiple of 4: pixels straddle CGA bytes
                // Takes in a border of one pixel around the target. Below, k therefore advances on
                // each of the 33 x 21 cells, while i advances only on those inside the image.
                for (int y = -1; y <= 19; ++y)
                    for (int x = -1; x <= 31; ++x) before.push_back(Screen(dx + x, dy + y));
                PutImage(dx, dy, image.data(), mode);
                size_t i = 0, k = 0;
                for (int y = -1; y <= 19; ++y) {
                    for (int x = -1; x <= 31; ++x, ++k) {
                        const int d = before[k];
                        if (x < 0 || y < 0 || x > 30 || y > 18) {
                            ASSERT_EQ(Screen(dx + x, dy + y), d) << "outside the image at " << x << "," << y;
                            continue;
                        }
                        const int s = source[i++];
                        // For NotPut, maxColour - s inverts all the bits of a pixel: on CGA 2
                        // becomes 1, on VGA 0 becomes 255.
                        const int expected = mode == CopyPut ? s
                                           : mode == XorPut  ? (d ^ s)
                                           : mode == OrPut   ? (d | s)
                                           : mode == AndPut  ? (d & s)
                                                             : maxColour - s;
                        ASSERT_EQ(Screen(dx + x, dy + y), expected) << x << "," << y;
                    }
                }
                if (mode == XorPut) {  // twice: back to where it started
                    PutImage(dx, dy, image.data(), mode);
                    k = 0;
                    for (int y = -1; y <= 19; ++y)
                        for (int x = -1; x <= 31; ++x, ++k) ASSERT_EQ(Screen(dx + x, dy + y), before[k]);
                }
            }
        });
    }
}

TEST(BgiImage, CgaBlocksPackFourPixelsAByteLeftmostOnTop) {
    WithGraphics("CGA", [] {
        // The first four bytes are the header, 4 and 1 for 5 x 2. 0x6C is 01 10 11 00 in binary,
        // pixels 1 2 3 0, and the fifth pixel takes the top of the next byte. Each row starts on a
        // new byte.
        const uint8_t block[] = {4, 0, 1, 0, 0x6C, 0x40, 0xE4, 0xC0};  // 5 x 2: 1 2 3 0 1 / 3 2 1 0 3
        PutImage(2, 3, block, CopyPut);
        const int want[2][5] = {{1, 2, 3, 0, 1}, {3, 2, 1, 0, 3}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(Screen(2 + x, 3 + y), want[y][x]) << x << "," << y;
        uint8_t back[sizeof block + 2] = {};
        ASSERT_EQ(ImageSize(2, 3, 6, 4), sizeof block);
        GetImage(2, 3, 6, 4, back);
        // The comparison includes the unused low six bits at the end of each row, which GetImage
        // has to return as 0.
        for (size_t i = 0; i < sizeof block; ++i) EXPECT_EQ(back[i], block[i]) << i;
    });
}

TEST(BgiImage, PutImageDrawsOnlyTheVisiblePart) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            std::vector<uint8_t> image(ImageSize(0, 0, 15, 14));
            SetFillStyle(SolidFill, 1);
            Bar(0, 0, 15, 14);
            GetImage(0, 0, 15, 14, image.data());
            struct Case {
                int16_t x, y;
                int visible;
            };
            // The visible counts follow from the 16 x 15 image: at x = -5 there are 11 columns
            // left, at y = -3 there are 12 rows, and at (315, 197) a corner of 5 x 3. The last
            // three positions miss the screen entirely, the first of them by a single pixel.
            for (const Case& c : {Case{-5, 20, 11 * 15}, Case{310, 20, 10 * 15}, Case{20, -3, 16 * 12},
                                  Case{20, 195, 16 * 5}, Case{315, 197, 5 * 3}, Case{-16, 0, 0},
                                  Case{320, 0, 0}, Case{0, 200, 0}}) {
                SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
                ClearDevice();
                Pc().vga[64000] = 0;
                PutImage(c.x, c.y, image.data(), CopyPut);
                EXPECT_EQ(CountInk(), c.visible);
                EXPECT_EQ(Pc().vga[64000], 0);
                // The count alone would accept the right number of pixels in the wrong place; this
                // checks where they are.
                for (int y = 0; y < 15; ++y)
                    for (int x = 0; x < 16; ++x) {
                        const int sx = c.x + x, sy = c.y + y;
                        if (sx >= 0 && sx < 320 && sy >= 0 && sy < 200) {
                            ASSERT_EQ(Screen(sx, sy), 1);
                        }
                    }
            }
        });
    }
}

// ------------------------------------------------------------------------------------------
// text and clearing

TEST(BgiText, FontCoversEveryCodeAndPrintablesAreDistinct) {
    const uint8_t* font = DefaultFont8x8();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(font[8 * ' ' + i], 0);
    // Each glyph is 8 bytes, one per row, starting at 8 times its code. Here ink counts rows that
    // have any pixel set, and each glyph is compared with all the printable ones before it.
    for (int c = 33; c < 127; ++c) {
        int ink = 0;
        for (int i = 0; i < 8; ++i) ink += font[8 * c + i] != 0;
        EXPECT_GT(ink, 0) << c;
        for (int d = 33; d < c; ++d) EXPECT_NE(std::memcmp(font + 8 * c, font + 8 * d, 8), 0) << c << " vs " << d;
    }
    EXPECT_NE(std::memcmp(font + 8 * '0', font + 8 * 'O', 8), 0);
}

// Checks the 8x8 cell at (x, y) against the glyph: ink in colour, elsewhere the background.
void ExpectGlyph(int x, int y, unsigned char ch, int colour, int background) {
    const uint8_t* glyph = DefaultFont8x8() + 8 * ch;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Cells off the screen are skipped, so a clipped character can be checked too; one
            // that lies wholly outside passes without any check.
            if (x + c < 0 || x + c >= 320 || y + r < 0 || y + r >= 200) continue;
            const bool ink = glyph[r] & (0x80 >> c);
            ASSERT_EQ(Screen(x + c, y + r), ink ? colour : background) << "'" << ch << "' " << c << "," << r;
        }
}

TEST(BgiText, OutTextXYDrawsOnlyInkFromTheTopLeft) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            FillScreen(2);
            SetColor(1);
            // The escape stops after 82 because g is not a hex digit, so the string has three
            // characters, 24 pixels wide. 0x82 checks that codes above 127 index the font as
            // unsigned.
            OutTextXY(10, 20, "A\x82g");
            ExpectGlyph(10, 20, 'A', 1, 2);
            ExpectGlyph(18, 20, 0x82, 1, 2);
            ExpectGlyph(26, 20, 'g', 1, 2);
            EXPECT_EQ(TextWidth("A\x82g"), 24);
            EXPECT_EQ(TextHeight("A"), 8);
        });
    }
}

TEST(BgiText, OutTextXYClipsPixelByPixelAtTheEdges) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            const std::string total = "-2147483648";
            SetColor(3);
            OutTextXY(260, 50, total);  // reaches x = 347
            for (size_t i = 0; i < total.size(); ++i)
                ExpectGlyph(260 + 8 * static_cast<int>(i), 50, static_cast<unsigned char>(total[i]), 3, 0);
            // Ink in the whole screen is compared with ink in the visible part of the text's own
            // rectangle, so a pixel that wrapped round would make the two differ.
            int inside = 0, all = CountInk();
            for (int y = 50; y < 58; ++y)
                for (int x = 260; x < 320; ++x) inside += Screen(x, y) != 0;
            EXPECT_GT(inside, 0);
            EXPECT_EQ(all, inside);  // nothing wrapped to the next row or the left edge

            ClearDevice();
            // Cut on two sides at once: the first character loses its left four columns, and both
            // lose their lower four rows.
            OutTextXY(-4, 196, "88");
            ExpectGlyph(-4, 196, '8', 3, 0);
            ExpectGlyph(4, 196, '8', 3, 0);
            OutTextXY(0, -100, "8");
            OutTextXY(400, 0, "8");
            EXPECT_GT(CountInk(), 0);
            EXPECT_EQ(Pc().vga[64000], 0);
        });
    }
}

TEST(BgiClear, ClearViewPortAndClearDeviceBlankInColourZero) {
    for (const char* name : kDrivers) {
        SCOPED_TRACE(name);
        WithGraphics(name, [] {
            FillScreen(1);
            // Moves off the origin so that the checks below prove that ClearViewPort also takes
            // the current position back to (0, 0).
            MoveTo(50, 60);
            ClearViewPort();
            EXPECT_EQ(CountInk(), 0);
            EXPECT_EQ(GetX(), 0);
            EXPECT_EQ(GetY(), 0);

            SetViewPort(100, 50, 149, 99, true);
            FillScreen(1);  // clipped to the viewport
            EXPECT_EQ(CountInk(), 50 * 50);
            // Coordinates count from the viewport's corner, so (0, 0) is screen pixel (100, 50),
            // and the line at y = 10 below appears in row 60, cut to x 100 to 149.
            PutPixel(0, 0, 2);
            EXPECT_EQ(Screen(100, 50), 2);
            SetColor(3);
            Line(-10, 10, 100, 10);
            EXPECT_EQ(Screen(99, 60), 0);
            EXPECT_EQ(Screen(150, 60), 0);
            EXPECT_EQ(Screen(149, 60), 3);
            ClearViewPort();
            EXPECT_EQ(CountInk(), 0);

            // The full viewport has to come back first, or the fill would reach just the small
            // square and ClearDevice would have little to prove.
            SetViewPort(0, 0, 319, 199, true);
            FillScreen(2);
            ClearDevice();
            EXPECT_EQ(CountInk(), 0);
        });
    }
}

// ------------------------------------------------------------------------------------------
// the font generator

TEST(BgiFontGenerator, RejectsMalformedFontsAndAcceptsTheRealOne) {
    const std::string dir = test::MakeTempDir("font8x8");
    const std::string real = test::ReadHostText(test::SourceDir() + "/data/font8x8.txt");
    ASSERT_FALSE(real.empty());
    // Returns the status from std::system, of which the tests use only zero or not zero. The
    // generator's messages are dropped because most runs here are meant to fail.
    auto run = [&](const std::string& text) {
        test::WriteHostText(dir + "/in.txt", text);
        const std::string cmd = test::BinaryDir() + "/font8x8gen " + dir + "/in.txt " + dir + "/out.cpp 2>/dev/null";
        return std::system(cmd.c_str());
    };
    // Changes the first match in a new copy of the real font, so each case has exactly one fault.
    // The check on the position catches a pattern that the font file no longer contains.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = real;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // The untouched font must pass first; if the tool could not run at all, the failures expected
    // below would prove nothing.
    EXPECT_EQ(run(real), 0);
    EXPECT_NE(run(replaced("char 66", "char 65")), 0);                // one code twice, one missing
    EXPECT_NE(run(replaced("char 200", "char 256")), 0);              // out of range
    EXPECT_NE(run(replaced("\n..##....\n", "\n..##...\n")), 0);       // short row
    EXPECT_NE(run(replaced("\n..##....\n", "\n..##..x.\n")), 0);      // stray cell
    EXPECT_NE(run(real.substr(0, real.size() - 20)), 0);              // ends inside a glyph
    EXPECT_NE(run(replaced("char 255", "; char 255")), 0);            // missing header
}

}  // namespace
}  // namespace vpc
