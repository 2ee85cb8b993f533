// The top-ten view of the balloon and numbers games: the palette range turned one place a
// step in each game's direction, one step per vertical retrace until a key waits, the stored
// table drawn over the high-score picture, and the balloon program showing it headless with
// its colours moving.
#include <gtest/gtest.h>

#include "games/balloon/frame/top_ten_view.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "runtime/palette.h"
#include "runtime/top_ten.h"
#include "tests/frame/balloon_screens_support.h"

using namespace gameframe;
using namespace balloon_screens;

namespace {

// Every entry a colour of its own.
Palette DistinctPalette() {
    // Low six bits of the number go in the first component and the top two in the second, so entry
    // 200 becomes (8, 3, 0). Each component stays within the 0 to 63 a VGA DAC component can hold.
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        p[static_cast<size_t>(3 * i)] = static_cast<uint8_t>(i & 63);
        p[static_cast<size_t>(3 * i + 1)] = static_cast<uint8_t>(i >> 6);
        p[static_cast<size_t>(3 * i + 2)] = 0;
    }
    return p;
}

// Which entry of DistinctPalette the colour of entry i of p came from.
int CameFrom(const Palette& p, int i) {
    // Undoes the split above: (8, 3, 0) gives 8 | 3 << 6 = 200.
    return p[static_cast<size_t>(3 * i)] | (p[static_cast<size_t>(3 * i + 1)] << 6);
}

// The steps that turned `from` into `to`, or -1 when no number of steps does.
int StepsBetween(Palette from, const Palette& to, const PaletteCycle& cycle) {
    // Turns its own copy of `from` and compares whole palettes, so a change outside the range
    // gives -1. A full turn restores the order, which is why the search stops at size - 1 and the
    // answer is the step count modulo the range size: 17 steps over 16 entries read as 1.
    for (int n = 0; n <= cycle.last - cycle.first; ++n) {
        if (from == to) return n;
        RotatePaletteRange(from, cycle);
    }
    return -1;
}

TEST(BalloonTopTenView, OneStepMovesEveryColourOfTheRangeOnePlace) {
    struct Spot {
        int entry, cameFrom;
    };
    struct Case {
        const char* game;
        PaletteCycle cycle;
        std::vector<Spot> spots;
    };
    // Balloon entries take the colour of the entry above and numbers entries that of the entry
    // below. Each list also covers both ends, where the colour wraps round, and the neighbours
    // just outside the range, which must keep their own.
    const std::vector<Case> cases = {
        {"balloon", kBalloonHiScoreCycle, {{224, 225}, {230, 231}, {238, 239}, {239, 224}, {223, 223}, {240, 240}}},
        {"numbers", kNumbersHiScoreCycle, {{80, 239}, {81, 80}, {200, 199}, {239, 238}, {79, 79}, {240, 240}}},
    };
    for (const Case& c : cases) {
        Palette p = DistinctPalette();
        RotatePaletteRange(p, c.cycle);
        for (const Spot& s : c.spots) EXPECT_EQ(CameFrom(p, s.entry), s.cameFrom) << c.game << " entry " << s.entry;
        // Both ends belong to the range, so 224 to 239 is 16 entries. One step has been taken
        // already, hence the loop below starts at 1.
        const int size = c.cycle.last - c.cycle.first + 1;
        for (int n = 1; n < size; ++n) RotatePaletteRange(p, c.cycle);
        EXPECT_EQ(p, DistinctPalette()) << c.game << ": after " << size << " steps the range is back in its order";
    }
}

TEST(BalloonTopTenView, CyclingTakesOneStepAtTheStartOfEveryRetraceUntilAKeyWaits) {
    struct Case {
        const char* what;
        PaletteCycle cycle;
        bool keyWaitingAtOnce;
    };
    for (const Case& c : {Case{"numbers, a key after half a second", kNumbersHiScoreCycle, false},
                          Case{"balloon, a key already waiting", kBalloonHiScoreCycle, true}}) {
        vpc::test::InVgaProgram([&](const std::string&) {
            // The DAC starts with (5, 5, 5) everywhere. No colour of DistinctPalette has 5 as its
            // third component, so an entry written by the cycling can be told from one left alone.
            Palette grey{};
            grey.fill(5);
            SetPalette(grey);
            // A waiting key must be queued before the call; the other case has it typed 500 ms
            // into the cycling, since without a key the call would not return.
            if (c.keyWaitingAtOnce) vpc::BiosRingAppend(vpc::Pc(), 'a', 0x1E);
            else dialog_test::TypeLater({"a"}, 500);
            Palette p = DistinctPalette();
            const uint64_t t0 = vpc::Pc().now;
            CycleHiScorePalette(p, c.cycle);
            const uint64_t t1 = vpc::Pc().now;

            const int steps = StepsBetween(DistinctPalette(), p, c.cycle);
            // Whole frames since machine time 0. The difference of two such numbers counts the
            // frame boundaries crossed between them, not the frames' worth of time elapsed: from
            // 10.9 to 12.1 frames is 2.
            const auto frame = [](uint64_t t) { return static_cast<int>(t / vpc::kFrameNs); };
            // A key that is already there still lets one step through, so the step comes before
            // the key check. Half a second at the VGA's roughly 70 Hz gives about 35 steps, well
            // below the 160 at which the numbers range would repeat and spoil the count.
            if (c.keyWaitingAtOnce) EXPECT_EQ(steps, 1) << c.what;
            else EXPECT_GT(steps, 30) << c.what;
            EXPECT_EQ(steps, frame(t1) - frame(t0)) << c.what << ": one step for every retrace that began";
            EXPECT_TRUE(vpc::InVerticalRetrace(vpc::Pc())) << c.what << ": the colours change during the retrace";
            EXPECT_TRUE(vpc::KeyPressed()) << c.what << ": the key is left waiting";
            // only the range reached the DAC
            Palette dac{};
            GetPalette(dac);
            for (int i = 0; i < 256; ++i) {
                const bool inRange = i >= c.cycle.first && i <= c.cycle.last;
                for (int k = 0; k < 3; ++k) {
                    const size_t at = static_cast<size_t>(3 * i + k);
                    // Inside the range the DAC must agree with the turned palette in memory;
                    // outside it the grey must survive although p holds other colours there.
                    EXPECT_EQ(dac[at], inRange ? p[at] : 5) << c.what << " entry " << i;
                }
            }
            // The cycling left the key queued, so it is taken out before the program body ends.
            vpc::ReadKeyByte();
        });
    }
}

// A table whose every row differs: names up to the full 15 characters, levels of up to three
// digits, scores of up to nine.
template <class Entry>
TopTenTable<Entry> SampleTable() {
    // The empty name gives a cell without pixels, while level 0 and score 0 must still show one
    // digit.
    const char* names[kTopTenRecords] = {"Mei",    "Long Name 12345", "Bo",  "X", "Chun Hui",
                                         "", "Jia-Hao", "Yi Ting", "Zhi Wei", "~!@#"};
    const int levels[kTopTenRecords] = {105, 99, 50, 12, 9, 8, 7, 2, 1, 0};
    const int32_t scores[kTopTenRecords] = {987654321, 123456, 99999, 1000, 525, 100, 75, 25, 1, 0};
    TopTenTable<Entry> t{};
    for (size_t i = 0; i < t.size(); ++i) {
        t[i].name.assign(names[i]);
        t[i].level = static_cast<uint8_t>(levels[i]);
        t[i].score = scores[i];
    }
    return t;
}

// Whether the table's text stands at its places in colour: every ink pixel of name, level and
// score in the colour, every other pixel of their cells from the picture (or 0 without one).
template <class Entry>
int TextDifferences(const TopTenTable<Entry>& t, int colour, const Bytes& picture) {
    // Counts mismatching pixels, so 0 means that all the text is right. Only cells under the
    // expected text are compared; what follows a short name is not looked at.
    int differ = 0;
    for (int i = 1; i <= kTopTenRecords; ++i) {
        const Entry& e = t[static_cast<size_t>(i - 1)];
        // Rows start at y = 71 for the first entry and 170 for the tenth, 11 lines apart with
        // glyphs 8 lines high.
        const int y = 60 + 11 * i;
        for (const auto& [x, text] : {std::pair{20, e.name.text()}, std::pair{162, std::to_string(e.level)},
                                      std::pair{232, std::to_string(e.score)}}) {
            for (int py = y; py < y + 8; ++py) {
                // Eight pixels a character: "Mei" at x = 20 covers columns 20 to 43.
                for (int px = x; px < x + 8 * static_cast<int>(text.size()); ++px) {
                    const int background = picture.empty() ? 0 : picture[static_cast<size_t>(320 * py + px)];
                    const int expected = TextInkAt(text, x, y, px, py) ? colour : background;
                    differ += dialog_test::VgaPixel(px, py) != expected;
                }
            }
        }
    }
    return differ;
}

TEST(BalloonTopTenView, TheViewShowsTheStoredTableOverTheGamesPicture) {
    // A copy, so the shared balloon form stays as it is. It must outlive the cases below, which
    // hold its address.
    gameframe::GameForm numbersForm = balloon::BalloonVgaForm();
    numbersForm.game = GameId::kNumbers;
    numbersForm.hiScoreLayout = &gameframe::kNumbersHiScoreLayout;
    struct Case {
        const char* what;
        const gameframe::GameForm* form;
        bool pictureThere;
    };
    for (const Case& c : {Case{"balloon", &balloon::BalloonVgaForm(), true}, Case{"numbers", &numbersForm, true},
                          Case{"balloon without T1.Hi", &balloon::BalloonVgaForm(), false},
                          Case{"numbers without T2.Hi", &numbersForm, false}}) {
        const bool numbers = c.form->game == GameId::kNumbers;
        const std::string pictureName = numbers ? "T2.Hi" : "T1.Hi";
        InBalloonProgram(
            [&](const std::string& dir) {
                if (!c.pictureThere) std::filesystem::remove(dir + "/" + pictureName);
                // The two games keep their tables in different entry types. Both are filled, so
                // the same body serves either form.
                LoadedTopTen<TopTenEntryT1>() = SampleTable<TopTenEntryT1>();
                LoadedTopTen<TopTenEntryT2>() = SampleTable<TopTenEntryT2>();
                // Copied before the view runs, as the view turns the palette in place.
                const Palette before = Frame().MenuPalette;
                auto& vga = vpc::Pc().vga;
                std::fill(vga.begin(), vga.end(), uint8_t{77});  // what the title menu left
                // With the key queued beforehand the view takes exactly one step and returns;
                // otherwise nothing in this test would end it.
                vpc::BiosRingAppend(vpc::Pc(), 'a', 0x1E);
                ShowHiScoreTable();

                // CycleHiScorePalette leaves the key waiting, so it is the view around it that has
                // to empty the queue.
                EXPECT_FALSE(vpc::KeyPressed()) << c.what << ": the keys are read away";
                const PaletteCycle cycle = numbers ? kNumbersHiScoreCycle : kBalloonHiScoreCycle;
                EXPECT_EQ(StepsBetween(before, Frame().MenuPalette, cycle), 1)
                    << c.what << ": the menu palette keeps the step the view took";
                // Three backgrounds are possible: the 320 x 200 picture file, the old 77s for
                // balloon without its file, and for numbers without its file an empty picture,
                // which TextDifferences takes as 0.
                Bytes picture;
                if (c.pictureThere) {
                    picture = vpc::test::PackageFile(pictureName);
                    ASSERT_EQ(picture.size(), 64000u);
                } else if (!numbers) {
                    picture.assign(64000, 77);  // the balloon view draws over what was there
                }
                // These are palette indices, not colours on screen, so the step the view took
                // cannot disturb the comparison.
                const int differ = numbers ? TextDifferences(LoadedTopTen<TopTenEntryT2>(), 12, picture)
                                           : TextDifferences(LoadedTopTen<TopTenEntryT1>(), 55, picture);
                EXPECT_EQ(differ, 0) << c.what;
                // the frames and the title in the game's colours
                const uint8_t corner = dialog_test::VgaPixel(0, 0);
                EXPECT_TRUE(numbers ? corner >= 32 && corner <= 46 : corner >= 48 && corner <= 55) << c.what;
                // Title and headings are only counted against a minimum in a run of neighbouring
                // shades, so their exact shapes are not fixed by this test.
                const int titleLo = numbers ? 24 : 48;
                EXPECT_GT(dialog_test::CountVga(134, 20, 184, 34, titleLo, titleLo + 7), 40) << c.what;
                const int headLo = numbers ? 40 : 64;
                EXPECT_GT(dialog_test::CountVga(20, 50, 260, 64, headLo, headLo + 7), 100) << c.what;
            },
            c.form);
    }
}

// --- the program -------------------------------------------------------------------------------

Bytes EncodedTable(const TopTenTable<TopTenEntryT1>& t) {
    // Fixed-size records back to back, record i starting at i * kBytes, with no header before
    // them.
    Bytes b(static_cast<size_t>(kTopTenRecords) * TopTenEntryT1::kBytes);
    for (size_t i = 0; i < t.size(); ++i) EncodeTopTenEntry(t[i], b.data() + i * TopTenEntryT1::kBytes);
    return b;
}

TEST(BalloonTopTenViewProgram, TheTitleMenusFourthItemShowsTheStoredTableInMovingColours) {
    // Three Tabs lead from the first menu item to the fourth and Enter at tick 46 opens the view.
    // Both screenshots, at ticks 80 and 81, fall before the Esc at 120; the later keys must bring
    // the program to exit code 0.
    const TopTenTable<TopTenEntryT1> table = SampleTable<TopTenEntryT1>();
    const vpc::test::PackageRun run =
        RunBalloonProgram("topten-view", "40 Tab\n42 Tab\n44 Tab\n46 Enter\n120 Esc\n160 Tab\n165 Enter\n185 Enter\n",
                          {{"TopTen.KID", EncodedTable(table)}},
                          "--max-ticks 1000 --screenshot 80:@/a.png --screenshot 81:@/b.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes palette = vpc::test::PackageFile("PALETTE1.KID");
    // Entry 55 lies outside the turning range 224 to 239, so the text colour is the same at
    // whichever step the screenshot catches the palette.
    const uint32_t text = vpc::test::ShownColour(palette, 55);
    const vpc::test::Screenshot a = vpc::test::ReadScreenshot(run.temp + "/a.png"), b = vpc::test::ReadScreenshot(run.temp + "/b.png");
    int ink = 0, wrong = 0;
    for (int i = 1; i <= kTopTenRecords; ++i) {
        const TopTenEntryT1& e = table[static_cast<size_t>(i - 1)];
        const int y = 60 + 11 * i;
        for (const auto& [x, s] : {std::pair{20, e.name.text()}, std::pair{162, std::to_string(e.level)},
                                   std::pair{232, std::to_string(e.score)}}) {
            for (int py = y; py < y + 8; ++py) {
                for (int px = x; px < x + 8 * static_cast<int>(s.size()); ++px) {
                    const bool expected = TextInkAt(s, x, y, px, py);
                    ink += expected;
                    // Counts both missing ink and text colour where none belongs. The separate ink
                    // total proves that there was text to compare at all.
                    wrong += (a.at(px, py) == text) != expected;
                }
            }
        }
    }
    EXPECT_GT(ink, 500);
    EXPECT_EQ(wrong, 0) << "every row's name, level and score, and nothing else, in the text colour";
    // the background bands move from one tick to the next; the table's panel stays
    int moved = 0;
    // The patch is 28 rows by 14 columns, 392 pixels, of which more than 300 must change in a
    // single tick.
    for (int y = 12; y < 40; ++y)
        for (int x = 104; x < 118; ++x) moved += a.at(x, y) != b.at(x, y);
    EXPECT_GT(moved, 300);
    EXPECT_EQ(a.at(300, 120), b.at(300, 120));
    std::filesystem::remove_all(run.temp);
}

}  // namespace
