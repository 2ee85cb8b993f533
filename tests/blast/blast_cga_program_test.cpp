// Blokan4C run headless with key scripts: the menu over T4C.PIC with CGA memory saved around an
// item and the last screen left standing, the play screen over T4C2.PIC with the cells as fill
// patterns (a colour-4 block only its outline, 1 and 5, 2 and 6, 3 and 7 alike), a free game
// to game over and the CGA name entry, and a contest
// whose one clock runs 5:00 across level changes, with its log, record 4 and "GAME OVER" in
// colour 0; the setup screen with its marker frame, values and help box; the editor's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/frame/balloon_screens_support.h"
#include "tests/support/cga_screens.h"
#include "tests/support/host_files.h"
#include "tests/support/level_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;
using vpc::test::Sheet;
using vpc::test::SheetRecord;
using namespace cga_screens;

namespace {

CgaRun RunBlokan4C(const std::string& tag, const std::string& args, const std::string& keys,
                   const vpc::test::PackageChanges& changes = {}, const std::string& extra = "") {
    return RunCgaProgram("Blokan4C", tag, args, keys, changes, extra);
}

// A level file of 100 records, every record the same function of the cell.
Bytes EveryLevel(uint8_t (*value)(int x, int y)) {
    return vpc::test::LevelFileOf(100, [&](int) {
        Bytes r(200, 0);
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 20; ++y) r[static_cast<size_t>(20 * (x - 1) + (y - 1))] = value(x, y);
        return r;
    });
}

// The 8x8 pixels of well cell (x, y).
std::vector<uint32_t> CellPixels(const std::vector<uint32_t>& px, int x, int y) {
    std::vector<uint32_t> cell;
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) cell.push_back(At(px, 112 + 8 * x + dx, 2 + 8 * y + dy));
    return cell;
}

bool OnRing(int dx, int dy) { return dx == 0 || dy == 0 || dx == 7 || dy == 7; }

// Row 20 holds colours 1 to 7 in columns 1 to 7 and column 8 is empty: 1 and 5, 2 and 6, 3
// and 7 alike, the three fills apart, colour 4 only its outline, no outline round an empty cell.
void ExpectBottomRowCells(const std::vector<uint32_t>& px) {
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(CellPixels(px, x, 20), CellPixels(px, x + 4, 20)) << "colours " << x << " and " << x + 4;
    EXPECT_NE(CellPixels(px, 1, 20), CellPixels(px, 2, 20));
    EXPECT_NE(CellPixels(px, 2, 20), CellPixels(px, 3, 20));
    EXPECT_NE(CellPixels(px, 1, 20), CellPixels(px, 3, 20));
    const std::vector<uint32_t> four = CellPixels(px, 4, 20), empty = CellPixels(px, 8, 20);
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) {
            EXPECT_EQ(four[static_cast<size_t>(8 * dy + dx)], OnRing(dx, dy) ? kC0[1] : kC0[0]) << "colour 4 at " << dx << "," << dy;
            EXPECT_EQ(empty[static_cast<size_t>(8 * dy + dx)], kC0[0]) << "an empty cell has no outline";
        }
    for (int x = 1; x <= 3; ++x) {
        const std::vector<uint32_t> cell = CellPixels(px, x, 20);
        EXPECT_GT(std::count(cell.begin(), cell.end(), kC0[1]), 28) << "colour " << x << ": outline and pattern";
    }
}

// A level with colours 1 to 7 in row 20, columns 1 to 7, and the target far from it.
uint8_t BottomRowColours(int x, int y) {
    if (y == 20 && x <= 7) return static_cast<uint8_t>(x);
    return x == 10 && y == 12 ? 8 : 0;
}

// From item 1 of the menu: Up to item 5, Enter asks the quit question, Enter takes yes.
const char* const kQuitYes = "+100 Up\n+20 Enter\n+40 Enter\n";

}  // namespace

TEST(BlastCgaProgram, TheMenuStandsOverT4CComesBackAfterAnItemAndTheLastScreenStays) { ExpectTheCgaMenu("Blokan4C", "T4C.PIC"); }

// Record 0's bottom row holds colours 1 to 7 in columns 1 to 7; the target lies far from it.
TEST(BlastCgaProgram, ThePlayScreenStandsOverT4C2AndItsCellsAreFillsWithAnOutline) {
    const Bytes levels = EveryLevel(BottomRowColours);
    const CgaRun run = RunBlokan4C("blast-cga-play", "", "60 Enter\n+150 Esc\n" + std::string(kQuitYes), {{"T4B.LLL", levels}}, "--screenshot 120:@/play.png");
    EXPECT_EQ(run.exitCode, 0);
    const auto play = Shot(run, "play");
    ExpectOnlyCgaColours(play, "play screen");
    const Bytes background = vpc::test::PackageFile("T4C2.PIC");
    EXPECT_EQ(OffPicture(play, background, 0, 0, 111, 199), 0) << "left of the well";
    EXPECT_EQ(OffPicture(play, background, 0, 178, 319, 199), 0) << "below the well";
    EXPECT_EQ(OffPicture(play, background, 208, 0, 244, 177), 0) << "between the well and the panel";
    EXPECT_EQ(OffPicture(play, background, 306, 0, 319, 177), 0) << "right of the panel";
    ExpectBottomRowCells(play);
}

// Record 0 is a tall pile with a hole in every row: a few pieces fill the top and the next does
// not fit. The CGA name entry takes the typed name into an empty table, no level completed.
TEST(BlastCgaProgram, AFreeGameEndsWhenAPieceDoesNotFitAndEntersTheCgaTopTen) {
    const Bytes levels = EveryLevel([](int x, int y) -> uint8_t {
        if (y < 6 || x == 1 + y % 10) return 0;
        return static_cast<uint8_t>(x == 3 && y == 18 ? 8 : 1 + (x + y) % 7);
    });
    const CgaRun run = RunBlokan4C("blast-cga-over", "", "60 Enter\n+2000 A\n+5 n\n+5 n\n+5 Enter\n+300 Esc\n" + std::string(kQuitYes),
                                   {{"T4B.LLL", levels}, {"TOPTEN4.DAT", Bytes(220, 0)}}, "--screenshot 2058:@/entry.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes table = vpc::test::ReadHostBytes(run.dir + "/TOPTEN4.DAT");
    ASSERT_EQ(table.size(), 220u);
    EXPECT_EQ(std::string(table.begin(), table.begin() + 4), "\x03" "Ann");
    EXPECT_EQ(table[16] | table[17] << 8, 0) << "no level completed";
    const int32_t score = static_cast<int32_t>(table[18] | table[19] << 8 | table[20] << 16 | table[21] << 24);
    EXPECT_GT(score, 0);
    EXPECT_EQ(score % 15, 0) << "only pieces that came in scored";
    ExpectOnlyCgaColours(Shot(run, "entry"), "the name entry", 2);
}

// Every contest level holds a full bottom row and no target: each piece completes a level.
// One clock runs through them all, so the game ends after 301 marks and stores 2045 a piece.
TEST(BlastCgaProgram, AContestRunsOneClockAcrossLevelChangesStoresRecordFourAndEndsOnGameOverInColourZero) {
    const Bytes levels = EveryLevel([](int, int y) -> uint8_t { return y == 20 ? 3 : 0; });
    const CgaRun run = RunBlokan4C("blast-cga-contest", "RACE 3 C:", "300 Left\n+20 Up\n+40 Down\n",
                                   {{"T4B.LLL", levels}, {"T3.REC", Sheet({11, 22, 33, 44, 55})}}, "--screenshot-exit @/end.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes log = vpc::test::ReadHostBytes(run.dir + "/T43.REC");
    ASSERT_GE(log.size(), 8u);
    EXPECT_EQ(log[0], 250);
    EXPECT_EQ(log[1], 1);
    EXPECT_EQ(log[4], 250);
    EXPECT_EQ(log[5], 2);
    int groups = 0, seconds = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == 250) {
            ++groups;
            i += 3;
        } else if (log[i] == 152) {
            ++seconds;
        }
    }
    EXPECT_GE(seconds, 301);
    EXPECT_LE(seconds, 301 + 25);
    EXPECT_GT(groups, 10);
    const Bytes sheet = vpc::test::ReadHostBytes(run.dir + "/T3.REC");
    EXPECT_EQ(SheetRecord(sheet, 4), 2045 * (groups - 1));
    for (int r : {1, 2, 3, 5}) EXPECT_EQ(SheetRecord(sheet, r), 11 * r);
    // The last screen: the well filled with solid target blocks, "GAME OVER" cut out of them.
    const auto end = Shot(run, "end");
    int text = 0, solid = 0, other = 0;
    for (int y = 10; y <= 169; ++y)
        for (int x = 120; x <= 199; ++x) {
            const bool inText = x >= 124 && x < 124 + 72 && y >= 95 && y < 103;
            const uint32_t c = At(end, x, y);
            if (inText && c == kC0[0]) ++text;
            else if (c == kC0[1]) ++solid;
            else ++other;
        }
    EXPECT_GT(text, 40) << "the caption in colour 0";
    EXPECT_EQ(other, 0);
    EXPECT_GT(solid, 80 * 150);
}

// Menu item 3: the setup screen of frames and glyphs. The marker frame follows Down and Up; a
// value stepped away and back shows the same pixels (each value box cleared before it is
// drawn), Enter steps too, and the music switch shows its new state; Esc brings the menu back
// as it was. Switched off there, the music plays on: on CGA the switch changes only the setting.
TEST(BlastCgaProgram, TheSetupScreenMovesItsMarkerWithDownAndUpAndRedrawsItsValuesInPlace) {
    const CgaRun run = RunBlokan4C("blast-cga-setup", "",
                                   "40 Down\n+5 Down\n+5 Enter\n100 Down\n120 Up\n140 Left\n160 Right\n180 Up\n200 Left\n220 Enter\n"
                                   "240 Down\n250 Down\n260 Down\n270 Enter\n290 Left\n310 Esc\n350 Down\n+10 Down\n+10 Enter\n+20 Enter\n",
                                   {},
                                   "--screenshot 48:@/menu.png --screenshot 90:@/open.png --screenshot 110:@/down.png --screenshot 130:@/up.png "
                                   "--screenshot 150:@/left.png --screenshot 170:@/round.png --screenshot 190:@/five.png "
                                   "--screenshot 210:@/slower.png --screenshot 230:@/faster.png --screenshot 265:@/music.png "
                                   "--screenshot 280:@/off.png --screenshot 300:@/on.png --screenshot 340:@/back.png --audio @/sound.wav");
    EXPECT_EQ(run.exitCode, 0);
    const auto open = Shot(run, "open");
    ExpectOnlyCgaColours(open, "setup", 3);  // the kit in colour 1, the numbers in colour 3
    // The help box's heading and three lines have ink.
    for (int line = 0; line < 4; ++line) {
        int ink = 0;
        const int y = line == 0 ? 65 : 70 + 20 * line;
        for (int yy = y; yy < y + 15; ++yy)
            for (int x = 190; x < 275; ++x) ink += At(open, x, yy) != kC0[0];
        EXPECT_GT(ink, 20) << "help line " << line;
    }
    const auto down = Shot(run, "down");
    const auto up = Shot(run, "up");
    ExpectTheSetupMarkerMoved(open, down, up);
    const auto left = Shot(run, "left");
    EXPECT_GT(Differing(left, up, 130, 60, 160, 75), 0) << "level 29";
    EXPECT_EQ(Differing(left, up, 0, 0, 129, 199), 0);
    EXPECT_EQ(Differing(left, up, 161, 0, 319, 199), 0);
    EXPECT_EQ(Shot(run, "round"), up) << "level 0 again";
    const auto five = Shot(run, "five");
    EXPECT_GT(Differing(five, up, 20, 134, 100, 159), 0) << "Up on item 1 marks item 5";
    const auto slower = Shot(run, "slower");
    EXPECT_GT(Differing(slower, five, 130, 140, 160, 155), 0) << "speed 2";
    EXPECT_EQ(Differing(slower, five, 0, 0, 129, 199), 0);
    EXPECT_EQ(Differing(slower, five, 0, 0, 319, 139), 0);
    EXPECT_EQ(Shot(run, "faster"), five) << "Enter: speed 3 again";
    const auto music = Shot(run, "music"), off = Shot(run, "off");
    EXPECT_GT(Differing(off, music, 130, 100, 160, 115), 0) << "music off";
    EXPECT_EQ(Differing(off, music, 0, 0, 129, 199), 0);
    EXPECT_EQ(Differing(off, music, 161, 0, 319, 199), 0);
    EXPECT_EQ(Shot(run, "on"), music) << "music on again";
    const Bytes wav = vpc::test::ReadHostBytes(run.temp + "/sound.wav");
    EXPECT_GT(balloon_screens::PeakBetweenTicks(wav, 272, 288), 1000) << "switched off, the song goes on";
    EXPECT_EQ(Shot(run, "back"), Shot(run, "menu")) << "the menu comes back as it was";
}

// Menu item 2: the editor over T4C2.PIC, its well, level box and legend emptied and framed,
// captions and texts in them, record 0 of T4B.UUU drawn as the play screen draws cells; Esc
// brings the menu back as it was.
TEST(BlastCgaProgram, TheEditorStandsOverT4C2DrawsItsCellsAsInPlayAndGivesTheMenuBack) {
    const Bytes levels = vpc::test::LevelFileOf(30, [](int) {
        Bytes r(200, 0);
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 20; ++y) r[static_cast<size_t>(20 * (x - 1) + (y - 1))] = BottomRowColours(x, y);
        return r;
    });
    const CgaRun run = RunBlokan4C("blast-cga-editor", "", "60 Down\n+10 Enter\n150 Esc\n+60 Up\n+10 Up\n+20 Enter\n+40 Enter\n", {{"T4B.UUU", levels}},
                                   "--screenshot 65:@/menu.png --screenshot 140:@/editor.png --screenshot 200:@/back.png");
    EXPECT_EQ(run.exitCode, 0);
    const auto editor = Shot(run, "editor");
    ExpectOnlyCgaColours(editor, "editor");
    const Bytes background = vpc::test::PackageFile("T4C2.PIC");
    struct Box {
        int x1, y1, x2, y2;
    };
    constexpr Box kDrawn[] = {{112, 2, 207, 177}, {5, 10, 105, 80}, {210, 3, 317, 165}};
    int off = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            bool drawn = false;
            for (const Box& b : kDrawn) drawn = drawn || (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2);
            if (!drawn) off += At(editor, x, y) != kC0[PicturePixel(background, x, y)];
        }
    EXPECT_EQ(off, 0) << "T4C2.PIC round the three boxes";
    ExpectBottomRowCells(editor);
    const std::vector<uint32_t> target = CellPixels(editor, 10, 12);
    EXPECT_EQ(std::count(target.begin(), target.end(), kC0[1]), 64) << "the target solid";
    // Ink in the level box's rows (level, PgUp, PgDn) and in every legend row.
    const auto inkIn = [&](int x1, int y1, int x2, int y2) { return Differing(editor, std::vector<uint32_t>(320 * 200, kC0[0]), x1, y1, x2, y2); };
    for (int y : {20, 40, 60}) EXPECT_GT(inkIn(15, y, 95, y + 14), 20) << "level box row at " << y;
    EXPECT_GT(inkIn(55, 23, 70, 30), 5) << "level 1";
    for (int y = 13; y <= 139; y += 18) EXPECT_GT(inkIn(218, y, 310, y + 14), 20) << "legend row at " << y;
    EXPECT_EQ(Shot(run, "back"), Shot(run, "menu")) << "the menu comes back as it was";
}
