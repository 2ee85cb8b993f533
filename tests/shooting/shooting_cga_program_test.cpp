// Blokan5C run headless with key scripts: the menu over T5C.PIC and the play screen over
// T4C2.PIC in the four colours of the CGA palette, CGA memory saved around a menu item, the
// last screen left standing at the end, contests with their log and result sheet, and the CGA
// setup screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/cga_screens.h"
#include "tests/support/host_files.h"
#include "tests/support/shooting_contest.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;
using vpc::test::Sheet;
using vpc::test::SheetRecord;
using namespace cga_screens;

namespace {

// The arguments come before the keys here, as in RunCgaProgram. Both are strings, so swapping them
// would still compile.
CgaRun RunBlokan5C(const std::string& tag, const std::string& args, const std::string& keys,
                   const vpc::test::PackageChanges& changes = {}, const std::string& extra = "") {
    return RunCgaProgram("Blokan5C", tag, args, keys, changes, extra);
}

}  // namespace

TEST(ShootingCgaProgram, TheMenuStandsOverItsPictureComesBackAfterAnItemAndTheLastScreenStays) { ExpectTheCgaMenu("Blokan5C", "T5C.PIC"); }

TEST(ShootingCgaProgram, AContestPlaysOverT4C2RecordsItsCodesAndStoresRecordFiveOrEndsWithEsc) {
    for (const shooting_contest::ContestEnd& c : shooting_contest::ContestEnds()) {
        SCOPED_TRACE(c.what);
        // The six starting records are nonzero and all different, so a stored score of 0 shows
        // against the old 55, and a write to the neighbouring record would show against 44.
        const CgaRun run = RunBlokan5C("shooting-cga-contest", "RACE 3 C:", c.keys, {{"T3.REC", Sheet({11, 22, 33, 44, 55, 66})}},
                                       "--screenshot 40:@/play.png");
        EXPECT_EQ(run.exitCode, c.exitCode);
        const Bytes log = vpc::test::ReadHostBytes(run.dir + "/T53.REC");
        shooting_contest::ExpectContestLog(log);
        EXPECT_GT(std::count(log.begin(), log.end(), 101), 1);
        const Bytes sheet = vpc::test::ReadHostBytes(run.dir + "/T3.REC");
        // When the ending stores a score, record 5 becomes 0, the score of these scripts;
        // otherwise the sheet keeps its 55.
        EXPECT_EQ(SheetRecord(sheet, 5), c.stored ? 0 : 55);
        EXPECT_EQ(SheetRecord(sheet, 4), 44);
        // The play screen: T4C2.PIC under the frames and panels, the first pattern's cells as
        // patterned boxes.
        const auto play = Shot(run, "play");
        ExpectOnlyCgaColours(play, "play screen");
        const Bytes background = vpc::test::PackageFile("T4C2.PIC");
        EXPECT_EQ(OffPicture(play, background, 0, 187, 319, 199), 0) << "the picture below the boxes";
        EXPECT_EQ(OffPicture(play, background, 0, 0, 91, 186), 0) << "the picture left of the field";
        // Column 1 covers x 100-107 and column 15 covers x 212-219. The count takes in the whole
        // height of the field, so it does not matter how far the pattern has come down.
        for (int column = 1; column <= 15; ++column) {
            int ink = 0;
            for (int y = 10; y <= 179; ++y)
                for (int x = 92 + 8 * column; x < 100 + 8 * column; ++x) ink += At(play, x, y) != kC0[0];
            EXPECT_GT(ink, 4) << "the first pattern's cells in column " << column;
        }
    }
}

TEST(ShootingCgaProgram, TheSetupScreenChangesValuesWithLeftAndRightAndMovesItsMarkerAfterEveryKey) {
    // Item 3, then: Enter, Down, Up, Right (the level), Left, Down, Right (music off), Left
    // (on again), Esc.
    const CgaRun run = RunBlokan5C("shooting-cga-setup", "",
                                   "40 Down\n+5 Down\n+5 Enter\n100 Enter\n120 Down\n140 Up\n160 Right\n180 Left\n194 Down\n200 Right\n210 Left\n225 Esc\n245 Down\n+10 Down\n+10 Enter\n+20 Enter\n", {},
                                   "--screenshot 90:@/open.png --screenshot 110:@/enter.png --screenshot 130:@/down.png "
                                   "--screenshot 150:@/up.png --screenshot 170:@/right.png --screenshot 190:@/left.png "
                                   "--screenshot 205:@/off.png --screenshot 217:@/on.png --screenshot 48:@/menu.png --screenshot 240:@/back.png");
    EXPECT_EQ(run.exitCode, 0);
    const auto open = Shot(run, "open");
    ExpectOnlyCgaColours(open, "setup", 2);  // the kit draws in colour 1 only
    EXPECT_EQ(Shot(run, "enter"), open) << "Enter changes nothing";
    const auto down = Shot(run, "down");
    const auto up = Shot(run, "up");
    ExpectTheSetupMarkerMoved(open, down, up);
    const auto right = Shot(run, "right");
    // The comparison is with the shot after Up, which has the marker on the same line. The two
    // zero checks cover everything left and right of x 130-160, so a change is allowed in the
    // value's columns alone.
    EXPECT_GT(Differing(right, up, 130, 60, 160, 75), 0) << "level 3";
    EXPECT_EQ(Differing(right, up, 0, 0, 129, 199), 0);
    EXPECT_EQ(Differing(right, up, 161, 0, 319, 199), 0);
    EXPECT_EQ(Shot(run, "left"), up) << "level 2 again";
    const auto off = Shot(run, "off");
    // Music is the second line, so the shot to compare with is the one after Down, where the
    // marker already stands there.
    EXPECT_GT(Differing(off, down, 130, 80, 160, 95), 0) << "music off";
    EXPECT_EQ(Differing(off, down, 0, 0, 129, 199), 0);
    EXPECT_EQ(Differing(off, down, 161, 0, 319, 199), 0);
    EXPECT_EQ(Shot(run, "on"), down) << "music on again";
    EXPECT_EQ(Shot(run, "back"), Shot(run, "menu")) << "the menu comes back as it was";
}

TEST(ShootingCgaProgram, ImagesWhoseHeadersAnnounceMoreThanTheirBytesAreNotDrawn) {
    // Overwrites two little-endian words at the given offset in a copy of the package file. They
    // hold the size less one: 319 by 999, stored as 3F 01 E7 03, announces 320x1000. The file
    // keeps its length, so the header promises more than there is.
    const auto withWords = [](const char* file, size_t at, uint16_t width, uint16_t height) {
        Bytes b = vpc::test::PackageFile(file);
        b.at(at) = static_cast<uint8_t>(width & 0xFF);
        b.at(at + 1) = static_cast<uint8_t>(width >> 8);
        b.at(at + 2) = static_cast<uint8_t>(height & 0xFF);
        b.at(at + 3) = static_cast<uint8_t>(height >> 8);
        return b;
    };
    // The cannon's barrel under column 7 (x 148-155) in the cannon row (y 170-177), above the
    // field frame's bottom rings.
    const auto cannonInk = [](const std::vector<uint32_t>& px) {
        int n = 0;
        for (int y = 170; y <= 177; ++y)
            for (int x = 148; x <= 155; ++x) n += At(px, x, y) != kC0[0];
        return n;
    };
    // Records in T5BC.DAT are 68 bytes long, so 68 * 16 is the header of the seventeenth and 68 *
    // 2 that of the third. A bad block header is expected to take the cannon away too, although
    // the cannon's own record is intact.
    const struct {
        const char* what;
        vpc::test::PackageChanges changes;
        bool cannon;
        bool menuPicture;
    } cases[] = {
        {"as generated", {}, true, true},
        {"the cannon's header 8x200", {{"T5BC.DAT", withWords("T5BC.DAT", 68 * 16, 7, 199)}}, false, true},
        {"a block's header 8x40", {{"T5BC.DAT", withWords("T5BC.DAT", 68 * 2, 7, 39)}}, false, true},
        {"the menu picture's header 320x1000", {{"T5C.PIC", withWords("T5C.PIC", 0, 319, 999)}}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CgaRun run = RunBlokan5C("shooting-cga-headers", "RACE 3 C:", "", c.changes, "--screenshot 40:@/play.png");
        EXPECT_EQ(run.exitCode, 0);
        // Compared as two truth values, so the case fails both when an expected cannon is absent
        // and when an unexpected one is drawn.
        EXPECT_EQ(cannonInk(Shot(run, "play")) > 4, c.cannon);
        // The screenshot at 30 comes before the first key at 40, so it shows the menu as it opens;
        // the keys then leave the program.
        const CgaRun menu = RunBlokan5C("shooting-cga-headers", "", std::string("40 Up\n+20 Enter\n+20 Enter\n"), c.changes, "--screenshot 30:@/menu.png");
        EXPECT_EQ(menu.exitCode, 0);
        const auto px = Shot(menu, "menu");
        // The reference is the unchanged package picture, not the altered copy the program was
        // given.
        EXPECT_EQ(OffPicture(px, vpc::test::PackageFile("T5C.PIC"), 0, 0, 200, 199) == 0, c.menuPicture);
        if (!c.menuPicture) {
            // The first 320 * 80 pixels are the top 80 rows; they must be black, with no part of
            // the picture drawn.
            EXPECT_TRUE(std::all_of(px.begin(), px.begin() + 320 * 80, [](uint32_t p) { return p == kC0[0]; }));
        }
    }
}

TEST(ShootingCgaProgram, AFreeGameEndedByAFullFieldEntersItsScoreInTheTopTen) {
    // Seed 32 starts with pattern 1: two shots under column 2 fill its first segment, which
    // vanishes for 50 points; then the field fills, and 50 passes a table of ones.
    Bytes low(220, 0);
    // Ten records of 22 bytes, each with a score of 1 in the little-endian word at offset 18. A
    // full table of low scores means 50 has to displace an entry rather than fill an empty place.
    for (size_t i = 0; i < 10; ++i) low[22 * i] = 1, low[22 * i + 1] = 'a', low[22 * i + 18] = 1;
    // Five Lefts take the cannon from column 7 to column 2, and the two Spaces are the shots. The
    // seed fixes the patterns, so another seed would need other keys. The wait of 3000 gives the
    // field time to fill before the closing keys.
    const vpc::test::PackageRun r = vpc::test::RunOnPackageCopy(
        "Blokan5C", "shooting-cga-topten",
        "60 Enter\n+20 Left\n+5 Left\n+5 Left\n+5 Left\n+5 Left\n+5 Space\n+40 Space\n+3000 Z\n+10 Enter\n+200 Esc\n+100 Up\n+20 Enter\n+40 Enter\n",
        {{"TOPTEN5.DAT", low}}, "--seed 32 --max-ticks 30000");
    EXPECT_EQ(r.exitCode, 0);
    const Bytes table = vpc::test::ReadHostBytes(r.dir + "/TOPTEN5.DAT");
    ASSERT_EQ(table.size(), 220u);
    EXPECT_NE(table, low) << "the score went into the table";
    // The first record's score is read low byte first, so 50 here means the new entry went above
    // all the ones.
    EXPECT_EQ(table[18] | (table[19] << 8), 50) << "first place";
}
