// The balloon game's program run headless with key scripts: its title menu and quit question,
// the command line and exit codes, a free game ending in the top ten, and contest games with
// their session log and result sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "tests/support/balloon_fixture.h"
#include "tests/support/program_screens.h"
#include "tests/support/test_support.h"

using namespace vpc;
using namespace balloon_fixture;
using namespace program_screens;

namespace {

namespace fs = std::filesystem;

// Runs BLOKAN1V on a fresh copy of the package with the files given replaced and no session log
// of slot 3.
test::PackageRun RunBalloon(const std::string& tag, const std::string& args, const std::string& keys,
                            test::PackageChanges files = {}, const std::string& extra = "") {
    files.push_back({"T13.REC", std::nullopt});
    return test::RunOnPackageCopy("Blokan1V", tag, keys, files, "--seed 7 " + extra + " " + args);
}

// A top-ten table of ten empty records, so that any positive score takes place 1.
Bytes EmptyTopTen() { return Bytes(230, 0); }

// The session log as the game writes it: a piece pair first, every byte a code of the game,
// every shape byte followed by a colour, a piece pair after every level-won mark.
void ExpectWellFormedLog(const Bytes& log) {
    ASSERT_GE(log.size(), 2u);
    ASSERT_LE(log.size(), 10000u);
    const std::set<uint8_t> codes{0, 13, 27, 32, 72, 75, 77, 80, 254, 255};
    EXPECT_TRUE(log[0] >= 1 && log[0] <= 7) << "the log begins with the first piece's shape";
    for (size_t i = 0; i < log.size(); ++i) {
        const uint8_t b = log[i];
        if (b >= 1 && b <= 7) {
            ASSERT_LT(i + 1, log.size()) << "a shape without its colour at the end";
            EXPECT_TRUE(log[i + 1] >= 1 && log[i + 1] <= 8) << "colour after the shape at " << i;
            ++i;
            continue;
        }
        EXPECT_TRUE(codes.count(b)) << "unknown code " << int(b) << " at " << i;
        if (b == 255 && i + 1 < log.size()) {
            EXPECT_TRUE(log[i + 1] >= 1 && log[i + 1] <= 7) << "a pair after level won";
        }
    }
    // Every level won has a counted second of its own: the clock always runs in a level.
    bool secondInLevel = false;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] >= 1 && log[i] <= 7) {
            ++i;
            continue;
        }
        if (log[i] == 254) secondInLevel = true;
        if (log[i] == 255) {
            EXPECT_TRUE(secondInLevel) << "a level won at " << i << " without a clock second";
            secondInLevel = false;
        }
    }
}

long CountByte(const Bytes& log, uint8_t code) {
    long n = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] >= 1 && log[i] <= 7) {
            ++i;
            continue;
        }
        n += log[i] == code;
    }
    return n;
}

}  // namespace

TEST(BalloonProgram, TitleMenuMovesWrapsAndAsksBeforeQuitting) {
    // Up from item 1 wraps to item 5; its quit question: Esc goes back with the title faded in
    // and item 5 still chosen; Tab + Enter answers no; Enter answers yes and the program ends.
    const std::string keys =
        "60 Up\n"
        "90 Enter\n"    // the question
        "120 Esc\n"     // back
        "200 Enter\n"   // the question again
        "230 Tab\n"
        "240 Enter\n"   // no
        "320 Tab\n"     // item 5 -> item 1
        "340 Up\n"      // item 1 -> item 5
        "360 Enter\n"
        "390 Enter\n";  // yes
    const std::string temp = test::MakeTempDir("balloon-menu");
    const std::string shots = " --screenshot 50:" + temp + "/start.png --screenshot 80:" + temp +
                              "/item5.png --screenshot 110:" + temp + "/question.png --screenshot 190:" + temp +
                              "/back.png --screenshot 330:" + temp + "/item1.png";
    test::PackageRun run = RunBalloon("balloon-menu", "", keys, {}, shots + " --max-ticks 2000");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes menuPalette = test::ReadHostBytes(run.dir + "/PALETTE1.KID");
    ASSERT_EQ(menuPalette.size(), 768u);
    const uint32_t chosen = test::ShownColour(menuPalette, 48);
    struct Shot {
        const char* file;
        bool item1Chosen, item5Chosen;
    };
    for (const Shot& s : {Shot{"start.png", true, false}, Shot{"item5.png", false, true}, Shot{"back.png", false, true},
                          Shot{"item1.png", true, false}}) {
        const auto px = test::ReadScreenshot(temp + "/" + s.file).px;
        ASSERT_EQ(px.size(), 64000u);
        EXPECT_EQ(CountColour(px, 232, 88, 288, 89, chosen) > 0, s.item1Chosen) << s.file;
        EXPECT_EQ(CountColour(px, 232, 160, 288, 161, chosen) > 0, s.item5Chosen) << s.file;
    }
    // the question box is drawn over the title: its face colour appears around the question
    const auto question = test::ReadScreenshot(temp + "/question.png").px;
    const auto item5 = test::ReadScreenshot(temp + "/item5.png").px;
    EXPECT_NE(question, item5);
}

TEST(BalloonProgram, OnlyAnExactContestLineStartsAContest) {
    // Each of these is free play: the title menu, quit at once, no session log.
    for (const char* args : {"", "race 3 C:", "RACE 3", "RACE 3 C: X", "RACE 9 C:", "RACE 3 C:\\X"}) {
        test::PackageRun run = RunBalloon("balloon-args", args, "40 Up\n60 Enter\n80 Enter\n", {}, "--max-ticks 1000");
        EXPECT_EQ(run.exitCode, 0) << args;
        EXPECT_FALSE(fs::exists(run.dir + "/T13.REC")) << args;
    }
}

TEST(BalloonProgram, FreeGameEndsInTheTopTenAndEscMakesTheExitCode1) {
    // A well filled to row 3 loses within a few pieces; the name is typed into the top ten.
    const test::PackageChanges files = {{"LEVEL.KID", Repeat(FullWellLevel(), 120)}, {"TopTen.KID", EmptyTopTen()}};
    struct Case {
        const char* tag;
        const char* escDuringPlay;
        int exitCode;
    };
    for (const Case& c : {Case{"balloon-free", "", 0}, Case{"balloon-free-esc", "120 Down\n160 Esc\n", 1}}) {
        // Backspace ends the game-over song's wait if it still plays, and does nothing in an
        // empty name if the entry is already asking.
        const std::string keys = std::string("40 Enter\n") + c.escDuringPlay +
                                 "1500 Backspace\n"
                                 "1600 Z\n1605 E\n1610 D\n1620 Enter\n"
                                 "1800 Up\n1820 Enter\n1840 Enter\n";
        const std::string temp = test::MakeTempDir(c.tag);
        test::PackageRun run = RunBalloon(c.tag, "", keys, files, "--max-ticks 5000 --screenshot 90:" + temp + "/play.png");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.tag;
        const Bytes table = test::ReadHostBytes(run.dir + "/TopTen.KID");
        ASSERT_EQ(table.size(), 230u) << c.tag;
        const int32_t score = static_cast<int32_t>(table[3] | (table[4] << 8) | (table[5] << 16) | (table[6] << 24));
        EXPECT_EQ(table[0], 1) << "level 1";
        EXPECT_GE(score, 25) << "at least one piece locked";
        EXPECT_EQ(score % 25, 0) << "no rows were cleared: 25 points a lock";
        EXPECT_EQ(std::string(table.begin() + 8, table.begin() + 8 + table[7]), "ZED") << c.tag;
        // the play screen shows the score panel's text colour
        const Bytes playPalette = test::ReadHostBytes(run.dir + "/PALETTE.KID");
        const auto px = test::ReadScreenshot(temp + "/play.png").px;
        EXPECT_GT(CountColour(px, 214, 58, 268, 65, test::ShownColour(playPalette, 12)), 0) << "score digits";
    }
}

TEST(BalloonProgram, ContestPlaysFiveClockMinutesLogsEveryKeyAndStoresItsScore) {
    // Levels won by the balloon alone keep the well from filling, so the game runs to 0:00.
    // Within the first level's play: Alt+D's scan code is Space's character, a rotation logged
    // as 32; x is no key of the game.
    const std::string keys = "60 Left\n64 Right\n68 Up\n72 Space\n76 Enter\n80 K\n84 x\n88 Alt+D\n92 Down\n";
    test::PackageRun run = RunBalloon("balloon-contest", "RACE 3 C:", keys,
                         {{"LEVEL.KID", Repeat(OpenSkyLevel(), 120)}, {"T3.REC", test::Sheet({11, 22, 33, 44, 55})}},
                         "--max-ticks 30000");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes log = test::ReadHostBytes(run.dir + "/T13.REC");
    ExpectWellFormedLog(log);
    EXPECT_EQ(CountByte(log, 254), 300) << "five minutes of counted seconds, ending at 0:00";
    EXPECT_GT(CountByte(log, 255), 5) << "levels won by the rising balloon";
    EXPECT_EQ(CountByte(log, 27), 0);
    // the keys in the order read: Left, Right, Up, Space, Enter, K (as Left); x is not logged
    std::vector<uint8_t> keysLogged;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] >= 1 && log[i] <= 7) {
            ++i;
            continue;
        }
        if (log[i] != 0 && log[i] != 254 && log[i] != 255) keysLogged.push_back(log[i]);
    }
    EXPECT_EQ(keysLogged, (std::vector<uint8_t>{75, 77, 72, 32, 13, 75, 32, 80}));
    const Bytes sheet = test::ReadHostBytes(run.dir + "/T3.REC");
    ASSERT_EQ(sheet.size(), 20u);
    EXPECT_GE(test::SheetRecord(sheet, 1), 1000 * CountByte(log, 255));
    EXPECT_EQ(test::SheetRecord(sheet, 2), 22);
    EXPECT_EQ(test::SheetRecord(sheet, 5), 55);
}

TEST(BalloonProgram, ContestEndedByEscStoresTheScoreAndExitsWith1) {
    test::PackageRun run = RunBalloon("balloon-contest-esc", "RACE 3 C:", "50 Down\n70 Esc\n",
                         {{"T3.REC", test::Sheet({12345, 2, 3, 4, 5})}}, "--max-ticks 5000");
    EXPECT_EQ(run.exitCode, 1);
    const Bytes log = test::ReadHostBytes(run.dir + "/T13.REC");
    ExpectWellFormedLog(log);
    EXPECT_EQ(CountByte(log, 27), 1);
    EXPECT_EQ(CountByte(log, 80), 1);
    const Bytes sheet = test::ReadHostBytes(run.dir + "/T3.REC");
    EXPECT_GE(test::SheetRecord(sheet, 1), 25) << "the drop locked a piece before Esc";
    EXPECT_LT(test::SheetRecord(sheet, 1), 12345);
    EXPECT_EQ(test::SheetRecord(sheet, 3), 3);
}

TEST(BalloonProgram, ContestWithoutABalloonInItsFirstLevelStoresNothingButZero) {
    Bytes levels = Repeat(OpenSkyLevel(), 120);
    const Bytes empty(216, 0);
    std::copy(empty.begin(), empty.end(), levels.begin() + 99 * 216);  // level 100
    test::PackageRun run = RunBalloon("balloon-contest-none", "RACE 3 C:", "", {{"LEVEL.KID", levels}, {"T3.REC", test::Sheet({777, 2, 3, 4, 5})}},
                         "--max-ticks 2000");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(test::SheetRecord(test::ReadHostBytes(run.dir + "/T3.REC"), 1), 0);
    const Bytes log = test::ReadHostBytes(run.dir + "/T13.REC");
    EXPECT_EQ(log.size(), 2u) << "only the first piece pair was logged";
}

// Damaged level files whose levels are won before anything is played: a level whose balloon is
// in the top row cannot be played (the level just won is played again); one won by its balloon
// during the level-start voice waits for a second of its own play. A contest ends at 0:00, or
// at Esc, which every level gives the player the time to press.
TEST(BalloonProgram, ContestsOnDamagedLevelFilesEndByTheirClockOrByEsc) {
    std::vector<std::string> rows(18, "............");
    rows[1] = "BB..........";  // the balloon in row 2, the sky above it open
    rows[2] = "BB..........";
    rows[17] = "1.2.3.4.5.1.";
    const Bytes wonAtOnce = LevelRecord(rows);
    Bytes topRow = Repeat(Bytes(216, 255), 120);
    const Bytes openSky = OpenSkyLevel();
    std::copy(openSky.begin(), openSky.end(), topRow.begin() + 99 * 216);  // level 100
    std::string escs;
    for (int t = 400; t < 4000; t += 37) escs += std::to_string(t) + " Esc\n";
    struct Case {
        const char* what;
        Bytes levels;
        std::string keys;
        int exitCode;
        long seconds;  // logged
        bool wins;
    };
    const Case cases[] = {
        {"the balloon in the top row after level 100", topRow, "", 0, 300, true},
        {"levels won during their start voice", Repeat(wonAtOnce, 120), "", 0, 300, true},
        {"Esc in such a contest", Repeat(wonAtOnce, 120), escs, 1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::PackageRun run = RunBalloon("balloon-contest-damaged", "RACE 3 C:", c.keys,
                                          {{"LEVEL.KID", c.levels}, {"T3.REC", test::Sheet({7, 2, 3, 4, 5})}},
                                          "--max-ticks 60000");
        EXPECT_EQ(run.exitCode, c.exitCode);
        const Bytes log = test::ReadHostBytes(run.dir + "/T13.REC");
        ExpectWellFormedLog(log);
        if (c.seconds >= 0) {
            EXPECT_EQ(CountByte(log, 254), c.seconds);
        }
        if (c.exitCode == 1) {
            EXPECT_EQ(CountByte(log, 27), 1);
        }
        EXPECT_EQ(CountByte(log, 255) > 0, c.wins);
        EXPECT_GE(test::SheetRecord(test::ReadHostBytes(run.dir + "/T3.REC"), 1), 1000 * CountByte(log, 255));
    }
    // A file of nothing but 255: its level 100 cannot be played; the contest stores 0.
    test::PackageRun run = RunBalloon("balloon-contest-all-255", "RACE 3 C:", "",
                                      {{"LEVEL.KID", Bytes(120 * 216, 255)}, {"T3.REC", test::Sheet({7, 2, 3, 4, 5})}},
                                      "--max-ticks 2000");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(test::SheetRecord(test::ReadHostBytes(run.dir + "/T3.REC"), 1), 0);
    EXPECT_EQ(test::ReadHostBytes(run.dir + "/T13.REC").size(), 2u) << "only the first piece pair";
}

// The host stops a contest in its middle (here the tick limit; closing the window and Ctrl+C stop
// the machine the same way): the slot's previous log stays whole, and so does its sheet.
TEST(BalloonProgram, AContestTheHostStopsKeepsThePreviousLogAndSheet) {
    const Bytes oldLog = {1, 2, 3, 4, 5, 6};
    const Bytes oldSheet = test::Sheet({12345, 2, 3, 4, 5});
    test::PackageRun run = test::RunOnPackageCopy("Blokan1V", "balloon-contest-stopped", "",
                                                  {{"T13.REC", oldLog}, {"T3.REC", oldSheet}},
                                                  "--seed 7 --max-ticks 150 RACE 3 C:");
    EXPECT_EQ(run.exitCode, 124);
    EXPECT_EQ(test::ReadHostBytes(run.dir + "/T13.REC"), oldLog);
    EXPECT_EQ(test::ReadHostBytes(run.dir + "/T3.REC"), oldSheet);
}
