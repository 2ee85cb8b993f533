// The diamond game on CGA: the title menu over T3C.DAT, the options screen and top-ten view
// drawn by code, the play screen in the CBLOCK.BAL cells, all in the four colours of the CGA
// palette; contests recorded by Blokan3C and Blokan3V replayed by Rerun_3C and Rerun_3V alike;
// the CGA replay's pace, exit codes and its cut and spoilt logs; the flash and the cells that
// stand in for a spoilt CBLOCK.BAL.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "games/diamond/diamond_cga.h"
#include "games/diamond/diamond_game.h"
#include "games/diamond/diamond_rules.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "programs/entries.h"
#include "runtime/cga_kit.h"
#include "tests/support/diamond_runs.h"
#include "tests/support/program_screens.h"
#include "tests/support/test_support.h"

using namespace vpc;
using namespace diamond_runs;
using program_screens::CountColour;
using program_screens::Screenshot;

namespace {

// The index is the two-bit pixel value, so a screenshot pixel can be compared directly with a
// pixel read from CGA memory or from a picture file.
constexpr uint32_t kC0[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};  // black, green, red, yellow
// Four header bytes, then 16 rows of 4 bytes with four pixels in each: 4 + 16 x 4 = 68.
constexpr size_t kTileBytes = 68;

// Rows of 320 pixels from the top, with no range check: (5, 2) is entry 645.
uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y * 320 + x)]; }

// Gathering the pixels in a set first reports a wrong colour once, not once for each pixel that
// has it.
void ExpectOnlyCgaColours(const std::vector<uint32_t>& px, const std::string& what) {
    std::set<uint32_t> seen(px.begin(), px.end());
    for (uint32_t c : seen) EXPECT_TRUE(c == kC0[0] || c == kC0[1] || c == kC0[2] || c == kC0[3]) << what << std::hex << ": colour " << c;
    EXPECT_GE(seen.size(), 2u) << what << ": a picture, not a blank screen";
}

// Pixel (x, y) of tile t of CBLOCK.BAL.
uint8_t TilePixel(const Bytes& file, int t, int x, int y) {
    // Pixel (5, 3) of tile 2 is in byte 2 x 68 + 4 + 3 x 4 + 1 = 153. The leftmost pixel of a byte
    // is in its top two bits, so x & 3 = 1 shifts down by 4.
    const uint8_t byte = file[static_cast<size_t>(t) * kTileBytes + 4 + static_cast<size_t>(y) * 4 + static_cast<size_t>(x >> 2)];
    return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

// How many pixels of the 16x16 area at (x, y) differ from tile t (t < 0: black).
int TileMismatches(const uint8_t* cga, int x, int y, const Bytes& file, int t) {
    // 0 means the whole area matches and 256 that no pixel does. Going pixel by pixel lets the
    // area start anywhere, as the cells do at x = 25, which is not on a byte boundary.
    int n = 0;
    for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 16; ++dx) n += CgaPixel(cga, x + dx, y + dy) != (t < 0 ? 0 : TilePixel(file, t, dx, dy));
    return n;
}

// Both corners are inside the area. It reads video memory, so the colour is a pixel value from 0
// to 3, where CountColour on a screenshot takes an RGB colour.
int CountCga(const uint8_t* cga, int x1, int y1, int x2, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += CgaPixel(cga, x, y) == colour;
    return n;
}

// The chosen title-menu item is a solid block of colour 1 with its glyphs cut out.
bool ItemChosen(const std::vector<uint32_t>& px, int y) { return CountColour(px, 232, y, 247, y + 14, kC0[1]) > 120; }

// Outside the captions the title screen is T3C.DAT, colour for colour.
int DifferencesFromTitle(const std::vector<uint32_t>& px, const Bytes& title) {
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The caption box is left out because the highlight in it moves with the chosen item;
            // both edges belong to the box.
            if (x >= 230 && x <= 290 && y >= 104 && y <= 177) continue;
            // The picture file is read with the same function as video memory, so it must have
            // that layout and its full 16384 bytes; the caller checks the size first.
            differing += At(px, x, y) != kC0[CgaPixel(title.data(), x, y)];
        }
    return differing;
}

// The contest is played once, on the first call, and its result is shared by the tests that replay
// or damage its log. Those tests must work on copies of the log, never change it.
const Contest& CgaContest() {
    static const Contest c = PlayContest("diamond-cga-contest", programs::Blokan3CMain, ContestKeys());
    return c;
}

}  // namespace

TEST(DiamondCga, TitleMenuOptionsAndTopTenAreDrawnInFourColours) {
    // Item 2 with a Down typed at once: the menu leaves it for the options screen, which marks
    // row 2. Row 4 (colours) 5 -> 4; Esc; item 3, a key back; item 4 and yes.
    const std::string keys =
        "40 Down\n60 Enter\n60 Down\n"
        "100 Down\n105 Down\n110 Left\n150 Esc\n"
        "180 Down\n190 Enter\n240 Space\n"
        "280 Down\n290 Enter\n310 Enter\n";
    // Each screenshot tick lies between two key events: 30 before the first key, 80 on the options
    // screen, 130 after the Left at 110, 170 after the Esc at 150, 220 in the top-ten view and 260
    // after the Space at 240.
    const test::PackageRun run = test::RunOnPackageCopy(
        "Blokan3C", "diamond-cga-menu", keys, {},
        "--seed 7 --max-ticks 2000 --screenshot 30:@/start.png --screenshot 80:@/options.png --screenshot 130:@/changed.png"
        " --screenshot 170:@/back.png --screenshot 220:@/top.png --screenshot 260:@/back2.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes title = test::PackageFile("T3C.DAT");
    // Fatal, since the comparisons below read the picture without a bounds check.
    ASSERT_EQ(title.size(), 16384u);

    const auto start = Screenshot(run.temp + "/start.png");
    ExpectOnlyCgaColours(start, "title");
    EXPECT_EQ(DifferencesFromTitle(start, title), 0);
    EXPECT_TRUE(ItemChosen(start, 106));
    EXPECT_FALSE(ItemChosen(start, 124));

    const auto options = Screenshot(run.temp + "/options.png");
    ExpectOnlyCgaColours(options, "options");
    // the ridge frame's solid outer ring on row 2 (y 64-89), none on row 1
    EXPECT_EQ(CountColour(options, 20, 64, 20, 89, kC0[1]), 26) << "row 2 marked: the Down typed with Enter was kept";
    // Neighbouring rows' frames overlap: row 1 would span y 44-69 and row 2 starts at 64, so only
    // the part above 64 can show that row 1 is unmarked.
    EXPECT_EQ(CountColour(options, 20, 44, 20, 63, kC0[1]), 0);
    EXPECT_GT(CountColour(options, 190, 90, 274, 144, kC0[1]), 150) << "the key help";
    EXPECT_GT(CountColour(options, 30, 50, 90, 184, kC0[1]), 400) << "the row captions";
    EXPECT_GT(CountColour(options, 0, 0, 319, 0, kC0[1]), 300) << "the outer shade frame";
    for (int row = 1; row <= 7; ++row)
        EXPECT_GT(CountColour(options, 130, 30 + 20 * row, 160, 44 + 20 * row, kC0[1]), 4) << "value of row " << row;

    const auto changed = Screenshot(run.temp + "/changed.png");
    EXPECT_EQ(CountColour(changed, 20, 104, 20, 129, kC0[1]), 26) << "row 4 marked";
    // Stops at 103 because row 4's ring, which is expected here, starts at 104.
    EXPECT_EQ(CountColour(changed, 20, 64, 20, 103, kC0[1]), 0) << "the ring of row 2 erased";
    int valueChanged = 0, othersChanged = 0;
    // Row 4's value box starts at 30 + 20 x 4 = 110. Differences at y 110-125 go to one counter
    // and those in the other rows' values to the other, so a redraw that spills over is caught.
    for (int y = 50; y <= 184; ++y)
        for (int x = 130; x <= 160; ++x) (y >= 110 && y <= 125 ? valueChanged : othersChanged) += At(options, x, y) != At(changed, x, y);
    EXPECT_GT(valueChanged, 4) << "colours 5 became 4";
    EXPECT_EQ(othersChanged, 0);

    const auto back = Screenshot(run.temp + "/back.png");
    EXPECT_EQ(DifferencesFromTitle(back, title), 0) << "the screen saved around the item comes back";
    // The highlight is on item 2, 18 pixels below item 1, so the menu returns to the item that was
    // left.
    EXPECT_TRUE(ItemChosen(back, 124));

    const auto top = Screenshot(run.temp + "/top.png");
    ExpectOnlyCgaColours(top, "top ten");
    EXPECT_GT(CountColour(top, 10, 71, 90, 78, kC0[2]), 20) << "the best name in colour 2";
    EXPECT_GT(CountColour(top, 252, 71, 290, 78, kC0[2]), 10) << "its score";
    EXPECT_GT(CountColour(top, 10, 50, 280, 64, kC0[1]), 200) << "six column heads";
    EXPECT_GT(CountColour(top, 134, 20, 183, 34, kC0[1]), 60) << "the title";
    EXPECT_EQ(DifferencesFromTitle(Screenshot(run.temp + "/back2.png"), title), 0);
}

TEST(DiamondCga, TheScreenShowsTheWellInTheCellImages) {
    // Esc at tick 1400 stops the game with pieces in the well and gives exit code 1, where a
    // contest played to its end gives 0.
    const Contest c = PlayContest("diamond-cga-screen", programs::Blokan3CMain, diamond_keys::SpreadingMoves(5, 1400) + "1400 Esc\n");
    EXPECT_EQ(c.play.exitCode, 1);
    const Snapshot& end = c.play.final;
    // Fatal, because the pixel reads below go through a bare pointer.
    ASSERT_EQ(end.cgaMemory.size(), 16384u);
    const uint8_t* cga = end.cgaMemory.data();
    const Bytes tiles = test::PackageFile("CBLOCK.BAL");
    ASSERT_EQ(tiles.size(), 10 * kTileBytes);
    // Counts the filled cells, so that an almost empty well cannot pass the comparison by being
    // black all over.
    int gems = 0;
    for (int r = 1; r <= 10; ++r)
        for (int col = 1; col <= 10; ++col) {
            if (r >= 5 && r <= 7 && col >= 3 && col <= 7) continue;  // under the game-over caption
            // The well is stored row by row from index 0 while rows and columns count from 1:
            // column 3 of row 2 is entry 12.
            const uint8_t v = end.well[static_cast<size_t>((r - 1) * 10 + col - 1)];
            // Cell (1, 1) has its corner at pixel (25, 16). An empty cell is passed as -1 for
            // black, since tile 0 is the wall image and would be compared instead.
            EXPECT_EQ(TileMismatches(cga, 25 + 16 * (col - 1), 16 * r, tiles, v == 0 ? -1 : v), 0) << "cell " << col << "," << r;
            gems += v != 0;
        }
    EXPECT_GT(gems, 15);
    // The wall is one cell left of column 1, at 25 - 16 = 9, and runs down to row 11, where it
    // shares its last cell with the floor at y 176.
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(TileMismatches(cga, 9, 16 * r, tiles, 0), 0) << "the left wall, row " << r;
    for (int col = 0; col <= 11; ++col) EXPECT_EQ(TileMismatches(cga, 9 + 16 * col, 176, tiles, 0), 0) << "the floor, column " << col;
    // the preview from its top cell down
    for (int k = 0; k < 3; ++k) EXPECT_EQ(TileMismatches(cga, 221, 124 + 16 * k, tiles, end.next[static_cast<size_t>(3 - k)]), 0) << k;
    // the panel: its 5-pixel hatched border in colour 3, the numbers in colour 1 on black
    EXPECT_GT(CountCga(cga, 210, 2, 214, 197, 3), 200);
    // The hatching may leave black gaps, but colours 1 and 2 must not appear in the border.
    EXPECT_EQ(CountCga(cga, 210, 2, 214, 197, 1) + CountCga(cga, 210, 2, 214, 197, 2), 0);
    EXPECT_GT(CountCga(cga, 216, 23, 284, 29, 1), 5) << "the score";
    EXPECT_EQ(CountCga(cga, 216, 23, 284, 29, 2) + CountCga(cga, 216, 23, 284, 29, 3), 0);
    EXPECT_GT(CountCga(cga, 238, 176, 269, 184, 1), 5) << "gems to clear";
    // the keyboard build's clock box is cleared: above its text nothing is drawn
    EXPECT_EQ(CountCga(cga, 238, 145, 283, 149, 1), 0);
    // the first background: the fill pattern of type 1 left of the walls
    EXPECT_GT(CountCga(cga, 0, 20, 8, 190, 1), 50);
    // Both colour 1 and black have to be plentiful, which tells a pattern from a solid fill and
    // from a blank strip.
    EXPECT_GT(CountCga(cga, 0, 20, 8, 190, 0), 50);
}

TEST(DiamondCga, ContestsReplayOnEitherBuildToTheSameEnd) {
    const Contest& cga = CgaContest();
    // Fatal, as each replay below is compared with this contest.
    ASSERT_EQ(cga.play.exitCode, 0);
    EXPECT_GE(Count(cga.log, 254), 200) << "minutes of play";
    EXPECT_GE(cga.play.final.score, 1000) << "a level was ended";
    // The score must also have reached the record file, not just the game's memory.
    EXPECT_EQ(test::SheetRecord(test::ReadHostBytes(cga.dir + "/T3.REC"), 3), cga.play.final.score);
    {
        SCOPED_TRACE("Rerun_3C");
        // Keys are typed during the replay on purpose: they must not disturb the moves taken from
        // the log.
        const GameRun replay = Replay(programs::Rerun3CMain, cga.dir, "40 Left\n300 Down\n900 a\n");
        EXPECT_EQ(replay.exitCode, 0);
        // Taking the last entry of an empty map would be undefined, so this has to stop the test.
        ASSERT_FALSE(replay.byPosition.empty());
        EXPECT_EQ(replay.byPosition.rbegin()->first, static_cast<int>(cga.log.size())) << "the whole log was taken";
        // The number of points compared must exceed a quarter of the zero bytes in the log, so a
        // replay that matched at only a few points does not pass.
        EXPECT_GT(ExpectSameGame(cga.play, replay, cga.log, true), static_cast<int>(Count(cga.log, 0)) / 4);
        // the replay's clock box interleaved, the keyboard build's cleared
        ASSERT_EQ(replay.final.cgaMemory.size(), 16384u);
        EXPECT_GT(CountCga(replay.final.cgaMemory.data(), 238, 145, 283, 149, 1), 40);
        EXPECT_EQ(CountCga(cga.play.final.cgaMemory.data(), 238, 145, 283, 149, 1), 0);
    }
    {
        SCOPED_TRACE("Rerun_3V");
        // The log recorded on CGA is fed to the VGA replay, so the game's course must not depend
        // on the screen it is drawn on.
        const GameRun replay = Replay(programs::Rerun3VMain, cga.dir);
        EXPECT_EQ(replay.exitCode, 0);
        EXPECT_GT(ExpectSameGame(cga.play, replay, cga.log, false), static_cast<int>(Count(cga.log, 0)) / 4);
    }
    {
        SCOPED_TRACE("Blokan3V replayed by Rerun_3C");
        const Contest vga = PlayContest("diamond-cga-from-vga", programs::Blokan3VMain, diamond_keys::SpreadingMoves(6, 2000) + "2000 Esc\n");
        EXPECT_EQ(vga.play.exitCode, 1);
        // The log must hold the Esc exactly once. The player's own Esc ended the contest with 1,
        // while the same key read from the log ends the replay with 0.
        ASSERT_EQ(Count(vga.log, 27), 1);
        const GameRun replay = Replay(programs::Rerun3CMain, vga.dir);
        EXPECT_EQ(replay.exitCode, 0) << "a logged Esc ends with 0";
        EXPECT_GT(ExpectSameGame(vga.play, replay, vga.log, false), static_cast<int>(Count(vga.log, 0)) / 4);
    }
}

TEST(DiamondCga, TheReplayKeepsItsPaceAndEndsEveryLogCleanly) {
    {
        SCOPED_TRACE("25 ms a pass: 300 clock seconds, each with a turn, one a pass");
        Bytes log{1, 2, 3};
        // Five pairs more than the 300 seconds on the clock, so the clock runs out before the log
        // does.
        for (int i = 0; i < 305; ++i) log.insert(log.end(), {254, 13});
        const GameRun run = Replay(programs::Rerun3CMain, ReplayFolder("diamond-cga-pace", log));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.final.minutes * 60 + run.final.seconds, 0);
        ASSERT_TRUE(run.byPosition.count(21) && run.byPosition.count(221));
        // Three bytes come before the pairs and a pass takes two, so position 21 is after 9 passes
        // and 221 after 109: 200 bytes, 100 passes.
        const uint64_t hundredPasses = run.byPosition.at(221).at - run.byPosition.at(21).at;
        // Times are in nanoseconds: 25 ms a pass is the least allowed, and the limit of 40 ms
        // leaves room for the work done in a pass.
        EXPECT_GE(hundredPasses, 100 * 25'000'000ull);
        EXPECT_LT(hundredPasses, 100 * 40'000'000ull);
    }
    const Bytes& log = CgaContest().log;
    ASSERT_GT(log.size(), 400u);
    size_t inGrace = 0, piece = 0;
    // Finds a piece's zero in the second half of the log that does not follow another zero. Index
    // 0 stands for not found, which is unambiguous because the search starts well past it; that
    // also keeps log[i - 1] in range.
    for (size_t i = log.size() / 2; i + 1 < log.size() && inGrace == 0; ++i)
        if (log[i] == 0 && IsColour(log[i + 1]) && log[i - 1] != 0) inGrace = i;
    // Here the index kept is that of the first colour after the zero, so piece + 1 below is the
    // next byte of the same piece.
    for (size_t i = 100; i + 1 < log.size() && piece == 0; ++i)
        if (log[i] == 0 && IsColour(log[i + 1])) piece = i + 1;
    ASSERT_GT(inGrace, 0u);
    struct Case {
        std::string what;
        Bytes log;
    };
    std::vector<Case> cases;
    // An empty log, its first three bytes alone, one that stops just before a piece's zero, one
    // cut at about a third, and one short by a single byte.
    for (size_t cut : {size_t{0}, size_t{3}, inGrace, log.size() / 3 + 1, log.size() - 1})
        cases.push_back({"cut at " + std::to_string(cut), Bytes(log.begin(), log.begin() + static_cast<long>(cut))});
    // One value just below the colours 1-9, one just above, and the largest a byte can hold.
    for (uint8_t bad : {uint8_t{0}, uint8_t{10}, uint8_t{255}}) {
        Bytes spoilt = log;
        spoilt[piece + 1] = bad;
        cases.push_back({"colour " + std::to_string(bad), spoilt});
    }
    // The unbroken log's end time is the yardstick: a damaged log may run at most 50 ticks longer,
    // so a replay that waits for missing bytes fails.
    const uint64_t wholeEnd = Replay(programs::Rerun3CMain, ReplayFolder("diamond-cga-whole", log)).endedAt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun run = Replay(programs::Rerun3CMain, ReplayFolder("diamond-cga-cut", c.log));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_LE(run.endedAt, wholeEnd + TicksToNs(50));
        for (const auto& [pos, snap] : run.byPosition) {
            EXPECT_LE(pos, static_cast<int>(c.log.size()));
            // Checked at every recorded position, not just at the end, so a bad colour that
            // entered the well and was cleared later is still noticed.
            for (uint8_t cell : snap.well) EXPECT_LE(cell, 9) << pos;
        }
    }
    const std::string dir = ReplayFolder("diamond-cga-exit", log);
    const std::string temp = test::MakeTempDir("diamond-cga-exit-keys");
    test::WriteHostText(temp + "/esc.txt", "100 Left\n150 Esc\n");
    // The key comes from the keyboard at tick 150, not from the log, and so ends the replay with
    // 1.
    EXPECT_EQ(test::RunExecutable("Rerun_3C", "--dir " + dir + " --keys " + temp + "/esc.txt --max-ticks 20000 3 C:"), 1) << "the real Esc";
    EXPECT_EQ(test::RunExecutable("Rerun_3C", "--dir " + dir + " --max-ticks 20000 4 C:"), 0) << "no log";
    // None, one and three arguments all end with 1, unlike the well-formed call above, whose log
    // is absent and which ends with 0.
    for (const char* args : {"", "3", "3 C: X"})
        EXPECT_EQ(test::RunExecutable("Rerun_3C", "--dir " + dir + " --max-ticks 200 " + std::string(args)), 1) << args;
}

TEST(DiamondCga, FlashInvertsInPlaceAndASpoiltCellFileDrawsFilledCells) {
    struct Case {
        const char* what;
        bool spoil;
    };
    for (const Case& c : {Case{"the package's cells", false}, Case{"a spoilt CBLOCK.BAL", true}}) {
        SCOPED_TRACE(c.what);
        test::InCgaProgram([&](const std::string& dir) {
            // The files are copied so that the cell file can be overwritten without touching the
            // package.
            for (const auto& e : std::filesystem::directory_iterator(test::PackageDir()))
                if (e.is_regular_file()) std::filesystem::copy_file(e.path(), dir + "/" + e.path().filename().string());
            Bytes file = test::PackageFile("CBLOCK.BAL");
            if (c.spoil) {
                file[kTileBytes * 1] = 20;  // tile 1 says 21 pixels wide
                // Four whole tiles take 272 bytes, so tiles 0-3 are complete and tile 4 keeps only
                // 28 of its 68.
                file.resize(300);           // tiles 4-9 cut short or missing
                test::WriteHostFile(dir + "/CBLOCK.BAL", file);
            }
            gameframe::Frame().form = &diamond::DiamondCgaForm();
            diamond::DiamondCgaLoadGameData();
            const diamond::DiamondCgaGlobals& cg = diamond::CgaGame();
            for (int t = 0; t < 10; ++t) {
                const std::vector<uint8_t>& image = cg.tiles[static_cast<size_t>(t)];
                // The size holds for replaced tiles too, so drawing code can rely on it whatever
                // the file held.
                ASSERT_EQ(image.size(), kTileBytes);
                const bool standIn = c.spoil && (t == 1 || t >= 4);
                // Testing standIn first matters: the shortened file ends at byte 300, and
                // comparing tile 4 or later would read past it. The tiles still compared, 0, 2 and
                // 3, end by byte 272.
                const bool asFile = !standIn && std::equal(image.begin(), image.end(), file.begin() + static_cast<long>(kTileBytes * static_cast<size_t>(t)));
                EXPECT_EQ(asFile, !standIn) << t;
                if (standIn) {
                    // 64 bytes of four pixels with both bits set: 256 pixels of colour 3.
                    EXPECT_EQ(std::count(image.begin() + 4, image.end(), 0xFF), 64) << "a filled cell stands in for " << t;
                }
            }
            const uint8_t* cga = Pc().cga.data();
            diamond::DiamondCgaDrawCell(3, 4, 6);
            // Column 4 of row 6: 25 + 16 x 3 = 73 across and 16 x 6 = 96 down. The first argument
            // of the draw call is the tile.
            const int x = 25 + 16 * 3, y = 96;
            std::vector<uint8_t> drawn;
            for (int dy = 0; dy < 16; ++dy)
                for (int dx = 0; dx < 16; ++dx) drawn.push_back(CgaPixel(cga, x + dx, y + dy));
            diamond::DiamondCgaInvertCell(4, 6);
            int inverted = 0;
            // Inverting flips both bits of a pixel, which is 3 minus its value: 0 and 3 change
            // places, as do 1 and 2.
            for (int dy = 0; dy < 16; ++dy)
                for (int dx = 0; dx < 16; ++dx) inverted += CgaPixel(cga, x + dx, y + dy) == 3 - drawn[static_cast<size_t>(dy * 16 + dx)];
            EXPECT_EQ(inverted, 256);
            // Starts at 1 because one inversion is already done; nine more make ten, and an even
            // number restores the image.
            for (int i = 1; i < 10; ++i) diamond::DiamondCgaInvertCell(4, 6);
            int back = 0;
            for (int dy = 0; dy < 16; ++dy)
                for (int dx = 0; dx < 16; ++dx) back += CgaPixel(cga, x + dx, y + dy) == drawn[static_cast<size_t>(dy * 16 + dx)];
            EXPECT_EQ(back, 256) << "after ten passes the gem shows again";
            // an interleave fill in force does not reach the black cells
            CgaFillBox(0, 0, 319, 199, 2);
            diamond::DiamondCgaBlackCell(4, 6);
            EXPECT_EQ(CountCga(cga, x, y, x + 15, y + 15, 0), 256);
            // Tile 5 lies wholly beyond the shortened file, so the spoilt case must draw it
            // filled.
            diamond::DiamondCgaDrawCell(5, 4, 6);
            if (c.spoil) {
                EXPECT_EQ(CountCga(cga, x, y, x + 15, y + 15, 3), 256) << "the filled cell";
            }
        });
    }
}

TEST(DiamondCga, BackgroundsTakeFourFillPatternsInTurn) {
    test::InCgaProgram([](const std::string& dir) {
        for (const auto& e : std::filesystem::directory_iterator(test::PackageDir()))
            if (e.is_regular_file()) std::filesystem::copy_file(e.path(), dir + "/" + e.path().filename().string());
        gameframe::Frame().form = &diamond::DiamondCgaForm();
        diamond::DiamondCgaLoadGameData();
        diamond::DiamondGlobals& g = diamond::Game();
        // Drawing the play screen moves the number on before using it, so starting from 0 gives
        // background 1 first.
        g.background = 0;
        g.result = TopTenEntryT3{};
        g.result.pieceLength = 3;
        std::vector<Bytes> strips;
        std::vector<uint8_t> numbers;
        // Five draws for four patterns: the fifth shows the step from 4 back to 1.
        for (int level = 0; level < 5; ++level) {
            diamond::DiamondDrawPlayScreen();
            numbers.push_back(g.background);
            Bytes strip;
            // Columns 0-7 are left of the wall at x = 9, so the strip holds background only.
            for (int y = 20; y < 190; ++y)
                for (int x = 0; x < 8; ++x) strip.push_back(CgaPixel(Pc().cga.data(), x, y));
            strips.push_back(strip);
        }
        EXPECT_EQ(numbers, (std::vector<uint8_t>{1, 2, 3, 4, 1}));
        // A set drops equal strips, so a size of four proves that the patterns all differ on
        // screen, not just in number.
        EXPECT_EQ(std::set<Bytes>(strips.begin(), strips.begin() + 4).size(), 4u);
        EXPECT_EQ(strips[4], strips[0]);
    });
}

TEST(DiamondCga, AFreeGameEndsInTheTopTenEnteredOnCga) {
    // Play; a drop and a second Down land the first piece at once; Esc; a key for the
    // game-over song; the name; quit.
    const std::string keys =
        "40 Enter\n100 Down\n103 Down\n150 Esc\n250 Backspace\n"
        "300 A\n305 B\n310 C\n320 Enter\n"
        "400 Up\n410 Enter\n420 Enter\n";
    // The table starts as all zeros, so any positive score takes first place. The screenshot at
    // 280 falls after the Backspace at 250 and before the first letter at 300.
    const test::PackageRun run = test::RunOnPackageCopy("Blokan3C", "diamond-cga-free", keys, {{"TopTen.Bal", Bytes(190, 0)}},
                                                        "--seed 7 --max-ticks 3000 --screenshot 280:@/entry.png");
    EXPECT_EQ(run.exitCode, 1) << "Esc in a game";
    const Bytes table = test::ReadHostBytes(run.dir + "/TopTen.Bal");
    ASSERT_EQ(table.size(), 190u);
    EXPECT_EQ(Bytes(table.begin(), table.begin() + 4), (Bytes{5, 3, 3, 7})) << "the settings the game ended on";
    // The score is four bytes, lowest first: 32, 1, 0, 0 is 32 + 256 = 288, which is 8 x 36.
    const int32_t score = static_cast<int32_t>(table[4] | (table[5] << 8) | (table[6] << 16) | (table[7] << 24));
    EXPECT_GT(score, 0);
    EXPECT_EQ(score % 36, 0) << "landings at the doubled multiplier 2 x (5+3+3+7)";
    // Byte 8 holds the length of the name and the text starts at byte 9, so only that many
    // characters are compared.
    EXPECT_EQ(std::string(table.begin() + 9, table.begin() + 9 + table[8]), "ABC");
    ExpectOnlyCgaColours(Screenshot(run.temp + "/entry.png"), "the top-ten entry");
}
