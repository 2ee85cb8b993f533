// The shooting game's program run headless with key scripts: its free-play menu over T5.PIC,
// the quit question, a solo game left with Esc or ended with a full field into the top ten,
// the top-ten screen, the command line's contest rule, and contest games with their session
// log and result sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "programs/entries.h"
#include "tests/support/host_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;
using vpc::test::Sheet;
using vpc::test::SheetRecord;

namespace {

// Where a finished run left its results: screenshots lie in temp, the package copy with the files
// the game wrote in dir. The exit code stays -1 until a run fills it.
struct ShootingRun {
    std::string temp;
    std::string dir;
    int exitCode = -1;
};

// Each call plays on a copy of the package, so a test can compare files in run.dir with the
// unchanged originals. The seed fixes the random choices a scene relies on, and args go last,
// after the runner's own options. In changes, a name maps to new content, or to nullopt for a file
// the run must start without.
ShootingRun RunShooting(const std::string& tag, const std::string& args, const std::string& keys,
                        const vpc::test::PackageChanges& changes = {}, const std::string& extra = "", int seed = 7) {
    const vpc::test::PackageRun r = vpc::test::RunOnPackageCopy(
        "Blokan5V", tag, keys, changes, "--seed " + std::to_string(seed) + " --max-ticks 30000 " + extra + " " + args);
    return ShootingRun{r.temp, r.dir, r.exitCode};
}

// Reads from the original package, not from a run's copy, so it gives the expected side of a
// comparison.
Bytes Package(const std::string& name) { return vpc::test::ReadHostBytes(vpc::test::PackageDir() + "/" + name); }

// The "@/" in a --screenshot option stands for the run's temp directory, so "@/five.png" is read
// back here as "five".
vpc::test::Screenshot Shot(const ShootingRun& run, const std::string& name) {
    return vpc::test::ReadScreenshot(run.temp + "/" + name + ".png");
}

long Count(const Bytes& log, uint8_t code) { return std::count(log.begin(), log.end(), code); }

// From item 1 of the menu, a while after the last key: Up to item 5, Enter asks the quit
// question, Enter takes the chosen answer (yes).
const char* const kQuitYes = "+100 Up\n+20 Enter\n+40 Enter\n";

}  // namespace

TEST(ShootingProgram, TheMenuWrapsItsItemsAndTheQuitQuestionRestoresItOrEnds) {
    // The first number is a tick and each "+" counts from the key before: Up at 60, Down at 80, Up
    // at 100, Tab at 120, Up at 140, Right at 160, Up at 180. The quit question opens at 200, is
    // answered "no" at 260, reopens at 300 and is answered "yes" at 340.
    const std::string keys =
        "60 Up\n"       // 1 -> 5
        "+20 Down\n"    // 5 -> 1
        "+20 Up\n+20 Tab\n"
        "+20 Up\n+20 Right\n"
        "+20 Up\n+20 Enter\n+40 Left\n+20 Enter\n"  // item 5, "no"
        "+40 Enter\n+40 Enter\n";                    // item 5, "yes"
    // Each tick falls between two keys of the script, so moving a key means moving its shot: 70
    // lies after Up at 60, and 270 after the "no" at 260 but before Enter at 300.
    const std::string shots =
        " --screenshot 50:@/first.png --screenshot 70:@/five.png --screenshot 90:@/down.png"
        " --screenshot 130:@/tab.png --screenshot 170:@/right.png --screenshot 270:@/no.png --screenshot-exit @/end.png";
    ShootingRun run = RunShooting("shooting-menu", "", keys, {}, shots);
    EXPECT_EQ(run.exitCode, 0);
    const Bytes palette = Package("pilado4.plt");
    // Pixels follow 4 leading bytes, 320 to a row, so the point (10, 10) is byte 4 + 3200 + 10 =
    // 3214.
    const Bytes picture = Package("T5.PIC");
    const auto first = Shot(run, "first");
    // The menu picture outside the captions.
    for (const auto& [x, y] : {std::pair{10, 10}, {100, 100}, {200, 190}, {300, 20}})
        EXPECT_EQ(first.at(x, y), vpc::test::ShownColour(palette, picture[static_cast<size_t>(4 + 320 * y + x)])) << x << "," << y;
    const auto five = Shot(run, "five");
    // Without this the equal pictures below would also pass for a menu that ignores its keys.
    EXPECT_NE(five.px, first.px);
    for (const char* back : {"down", "tab", "right"}) EXPECT_EQ(Shot(run, back).px, first.px) << back;
    EXPECT_EQ(Shot(run, "no").px, five.px) << "the menu comes back as it was";
    const auto end = Shot(run, "end");
    EXPECT_TRUE(std::all_of(end.px.begin(), end.px.end(), [](uint32_t p) { return p == 0; }));
}

TEST(ShootingProgram, ASoloGameLeftWithEscEntersNothingAndAFullFieldEntersTheScore) {
    // Esc: the menu comes back unchanged and the table stays.
    {
        // Enter at 60 starts the game and Esc at 120 leaves it. Tick 100 therefore shows play, and
        // 200 shows the menu again before kQuitYes presses Up at 220.
        ShootingRun run = RunShooting("shooting-esc", "", std::string("60 Enter\n+60 Esc\n") + kQuitYes, {},
                                      " --screenshot 55:@/menu.png --screenshot 200:@/back.png --screenshot 100:@/play.png");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Shot(run, "back").px, Shot(run, "menu").px);
        EXPECT_EQ(vpc::test::ReadHostBytes(run.dir + "/TOPTEN5.DAT"), Package("TOPTEN5.DAT"));
        // The cannon under column 7 (x 148-155, y 170-185) on the play screen.
        const auto play = Shot(run, "play");
        const Bytes palette = Package("pilado4.plt");
        EXPECT_EQ(play.at(151, 172), vpc::test::ShownColour(palette, 7));
    }
    // Seed 32 starts with pattern 1: two shots under column 2 fill its first segment, which
    // vanishes for 50 points; then the field fills, and 50 passes a table of zeros.
    Bytes low(220, 0);
    // Ten records of 22 bytes make the 220-byte table; past the first two bytes of a record
    // everything stays zero, so a score of 50 beats them all.
    for (size_t i = 0; i < 10; ++i) low[22 * i] = 1, low[22 * i + 1] = 'a';
    // Five Lefts take the cannon from column 7 to column 2 before the two shots. The 3000 ticks
    // without a key let the field fill before Z and Enter arrive.
    ShootingRun run = RunShooting("shooting-over", "", "60 Enter\n+20 Left\n+5 Left\n+5 Left\n+5 Left\n+5 Left\n+5 Space\n+40 Space\n"
                                                   "+3000 Z\n+10 Enter\n+200 Esc\n" + std::string(kQuitYes),
                                  {{"TOPTEN5.DAT", low}}, "", 32);
    EXPECT_EQ(run.exitCode, 0);
    const Bytes table = vpc::test::ReadHostBytes(run.dir + "/TOPTEN5.DAT");
    ASSERT_EQ(table.size(), 220u);
    EXPECT_NE(table, low) << "the score went into the table";
}

// The four lines lack a slot, name a slot out of range, give no drive prefix, and spell RACE in
// lower case. Free play shows in the menu's quit keys ending the run with 0 and in no contest file
// being written.
TEST(ShootingProgram, TheContestLineNeedsASlotAndADrivePrefixElseItIsFreePlay) {
    for (const char* args : {"RACE", "RACE 9 C:", "RACE 3 x", "race 3 C:"}) {
        // Tab steps to item 2 and Up returns to item 1, where kQuitYes has to start. Both logs are
        // taken away first, so finding one afterwards would mean this run wrote it.
        ShootingRun run = RunShooting("shooting-line", args, std::string("0 Tab\n+1 Up\n") + kQuitYes, {{"T5.REC", std::nullopt}, {"T53.REC", std::nullopt}});
        EXPECT_EQ(run.exitCode, 0) << args;
        EXPECT_FALSE(std::filesystem::exists(run.dir + "/T5.REC")) << args;
        EXPECT_FALSE(std::filesystem::exists(run.dir + "/T53.REC")) << args;
        EXPECT_EQ(vpc::test::ReadHostBytes(run.dir + "/T3.REC"), Package("T3.REC")) << args;
    }
}

// With no keys the patterns descend until the field is full, which counts as a finished contest
// with score 0; Esc abandons it and must leave the sheet alone.
TEST(ShootingProgram, AContestRecordsItsCodesAndStoresRecordFiveOrEndsWithEsc) {
    const struct {
        const char* what;
        std::string keys;
        int exitCode;
        bool stored;
    } cases[] = {
        {"full field", "", 0, true},
        {"Esc", "200 Left\n+5 Right\n+5 Space\n+30 Esc\n", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Six different values show which record was written: a stored score turns 55 into 0,
        // while 22 and 44 must survive in both cases.
        ShootingRun run = RunShooting("shooting-contest", "RACE 3 C:", c.keys, {{"T3.REC", Sheet({11, 22, 33, 44, 55, 66})}});
        EXPECT_EQ(run.exitCode, c.exitCode);
        const Bytes log = vpc::test::ReadHostBytes(run.dir + "/T53.REC");
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], 250);
        // The byte after the opening 250 is the number of the first pattern.
        EXPECT_TRUE(log[1] >= 1 && log[1] <= 99);
        // Besides the key codes, 100 is a shot step, 101 the end of a wait and 102 a clock mark.
        const std::set<uint8_t> codes{13, 27, 32, 72, 75, 77, 100, 101, 102};
        for (size_t i = 2; i < log.size(); ++i) EXPECT_TRUE(codes.count(log[i])) << int(log[i]) << " at " << i;
        const Bytes sheet = vpc::test::ReadHostBytes(run.dir + "/T3.REC");
        ASSERT_GE(sheet.size(), 20u);
        EXPECT_EQ(SheetRecord(sheet, 5), c.stored ? 0 : 55);
        EXPECT_EQ(SheetRecord(sheet, 2), 22);
        EXPECT_EQ(SheetRecord(sheet, 4), 44);
        if (!c.stored) {
            const auto esc = std::find(log.begin(), log.end(), 27);
            ASSERT_NE(esc, log.end());
            // The wait in progress when Esc comes is still logged to its end, and no further wait
            // follows.
            EXPECT_EQ(Count(Bytes(esc, log.end()), 101), 1);
        } else {
            // about 34 shot steps a wait of 44 ticks at level 4's 34 ... and a mark every 18 ticks
            const long waits = Count(log, 101), steps = Count(log, 100), marks = Count(log, 102);
            EXPECT_GT(waits, 5);
            EXPECT_NEAR(static_cast<double>(steps) / static_cast<double>(waits), 34.0, 2.0);
            // Takes a wait as 34 ticks and a mark as 18: 18 waits last 612 ticks and should give
            // 34 marks, within 3.
            EXPECT_NEAR(static_cast<double>(waits * 34) / 18.0, static_cast<double>(marks), 3.0);
        }
    }
}

TEST(ShootingProgram, ItemFourShowsTheTableOverItsPictureAndAContestItsClock) {
    {
        // Three Downs reach item 4 and Enter at 75 opens the table. The shot at 250 comes before
        // Space closes it at 275; one more Down then reaches item 5 to quit.
        ShootingRun run = RunShooting("shooting-table", "", "60 Down\n+5 Down\n+5 Down\n+5 Enter\n+200 Space\n+100 Down\n+20 Enter\n+40 Enter\n",
                                      {}, " --screenshot 250:@/table.png");
        EXPECT_EQ(run.exitCode, 0);
        const Bytes palette = Package("pilado4.plt");
        const Bytes picture = Package("HISCORE.PIC");
        const auto table = Shot(run, "table");
        // These points lie clear of the text, so the background picture must show through
        // unchanged.
        for (const auto& [x, y] : {std::pair{5, 5}, {300, 150}, {100, 195}, {290, 60}})
            EXPECT_EQ(table.at(x, y), vpc::test::ShownColour(palette, picture[static_cast<size_t>(4 + 320 * y + x)])) << x << "," << y;
        int white = 0;
        for (int y = 71; y <= 178; ++y)
            for (int x = 20; x <= 280; ++x) white += table.at(x, y) == vpc::test::ShownColour(palette, 15);
        EXPECT_GT(white, 300) << "ten rows of names, levels and scores";
    }
    // Clock marks are 18 ticks apart, so between ticks 8 and 24 one can fall but not two. Esc at
    // 60 then ends the contest with 1.
    ShootingRun run = RunShooting("shooting-clock", "RACE 3 C:", "60 Esc\n", {}, " --screenshot 8:@/five.png --screenshot 24:@/later.png");
    EXPECT_EQ(run.exitCode, 1);
    const auto five = Shot(run, "five"), later = Shot(run, "later");
    const uint32_t white = vpc::test::ShownColour(Package("pilado4.plt"), 15);
    int ink = 0, changed = 0;
    for (int y = 130; y <= 145; ++y)
        for (int x = 250; x <= 300; ++x) {
            ink += five.at(x, y) == white;
            changed += five.at(x, y) != later.at(x, y);
        }
    EXPECT_GT(ink, 20) << "05:00 in colour 15";
    EXPECT_GT(changed, 0) << "04:59 a second later";
}

// Runs the program inside the test to reach video memory and DAC directly: a screenshot holds
// shown colours, so it could not tell cleared pixels from a blacked-out palette.
TEST(ShootingProgram, QuittingLeavesABlackScreenWithTheGamePaletteInTheDac) {
    vpc::test::TestMachine tm;
    const std::string temp = vpc::test::MakeTempDir("shooting-quit-dac");
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), temp);
    // Frames need no handling here, because the checks look at the machine after the program has
    // ended.
    struct : vpc::test::FrameHost {
        void OnFrame(vpc::Machine&) override {}
    } host;
    const int exitCode = vpc::test::RunEntryWithKeys(tm.m, programs::Blokan5VMain, dir, "", std::string("60 Up\n+20 Enter\n+40 Enter\n"), host, 3000);
    EXPECT_EQ(exitCode, 0);
    // 64000 bytes are the 320 by 200 screen, and each must hold colour number 0.
    EXPECT_TRUE(std::all_of(tm.m.vga.begin(), tm.m.vga.begin() + 64000, [](uint8_t p) { return p == 0; }));
    const Bytes palette = Package("pilado4.plt");
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), tm.m.dac.begin())) << "the DAC holds pilado4.plt";
}
