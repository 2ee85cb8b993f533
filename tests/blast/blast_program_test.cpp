// The blast game's program run headless with key scripts: its free-play menu over T4.PIC and
// the quit question, the command line's contest rule, a free game on a fixture level to game
// over and the top ten, and contest games with their session log and result sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_frame.h"
#include "programs/entries.h"
#include "tests/support/host_files.h"
#include "tests/support/blast_levels.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;
using vpc::test::Sheet;
using vpc::test::SheetRecord;

namespace {

struct BlastRun {
    std::string temp;
    std::string dir;
    int exitCode = -1;
};

BlastRun RunBlast(const std::string& tag, const std::string& args, const std::string& keys,
                  const vpc::test::PackageChanges& changes = {}, const std::string& extra = "") {
    const vpc::test::PackageRun r =
        vpc::test::RunOnPackageCopy("Blokan4V", tag, keys, changes, "--seed 7 --max-ticks 30000 " + extra + " " + args);
    return BlastRun{r.temp, r.dir, r.exitCode};
}

Bytes Package(const std::string& name) { return vpc::test::ReadHostBytes(vpc::test::PackageDir() + "/" + name); }

vpc::test::Screenshot Shot(const BlastRun& run, const std::string& name) {
    return vpc::test::ReadScreenshot(run.temp + "/" + name + ".png");
}

using vpc::test::BlastLevels;

// From item 1 of the menu, a while after the last key: Up to item 5, Enter asks the quit
// question, Enter takes the chosen answer (yes).
const char* const kQuitYes = "+100 Up\n+20 Enter\n+40 Enter\n";

}  // namespace

TEST(BlastProgram, TheMenuShowsItsPictureAndTheQuitQuestionEndsTheRun) {
    BlastRun run = RunBlast("blast-menu", "", "60 Up\n+20 Enter\n+40 Enter\n", {}, " --screenshot 50:@/menu.png --screenshot 70:@/five.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes palette = Package("pilado4.plt");
    const Bytes picture = Package("T4.PIC");
    const auto menu = Shot(run, "menu");
    for (const auto& [x, y] : {std::pair{10, 10}, {60, 100}, {200, 190}, {300, 20}, {230, 82}})
        EXPECT_EQ(menu.at(x, y), vpc::test::ShownColour(palette, picture[static_cast<size_t>(4 + 320 * y + x)])) << x << "," << y;
    EXPECT_NE(Shot(run, "five").px, menu.px) << "item 5 is chosen";
}

TEST(BlastProgram, TheContestLineNeedsRaceASlotAndADrivePrefixElseItIsFreePlay) {
    for (const char* args : {"race 3 C:", "RACE 9 C:", "RACE 3 x", "RACE"}) {
        BlastRun run = RunBlast("blast-line", args, std::string("0 Tab\n+1 Up\n") + kQuitYes, {{"T43.REC", std::nullopt}, {"T4.REC", std::nullopt}});
        EXPECT_EQ(run.exitCode, 0) << args;
        EXPECT_FALSE(std::filesystem::exists(run.dir + "/T43.REC")) << args;
        EXPECT_FALSE(std::filesystem::exists(run.dir + "/T4.REC")) << args;
        EXPECT_EQ(vpc::test::ReadHostBytes(run.dir + "/T3.REC"), Package("T3.REC")) << args;
    }
}

// Record 0 is a tall pile: rows 6 to 20 with a hole each, the target under them; a few pieces
// fill the top and the next does not fit. An empty table takes the score with the typed name
// and no level completed.
TEST(BlastProgram, AFreeGameEndsWhenAPieceDoesNotFitAndEntersTheTopTenWithLevelZero) {
    const Bytes levels = BlastLevels([](int x, int y) -> uint8_t {
        if (y < 6) return 0;
        if (x == 1 + y % 10) return 0;
        return static_cast<uint8_t>(x == 3 && y == 18 ? 8 : 1 + (x + y) % 7);
    });
    const Bytes empty(220, 0);
    BlastRun run = RunBlast("blast-over", "", "60 Enter\n+2000 A\n+5 n\n+5 n\n+5 Enter\n+300 Esc\n" + std::string(kQuitYes),
                            {{"T4B.LLL", levels}, {"TOPTEN4.DAT", empty}}, " --screenshot 200:@/play.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes table = vpc::test::ReadHostBytes(run.dir + "/TOPTEN4.DAT");
    ASSERT_EQ(table.size(), 220u);
    EXPECT_EQ(table[0], 3);
    EXPECT_EQ(std::string(table.begin() + 1, table.begin() + 4), "Ann");
    EXPECT_EQ(table[16] | table[17] << 8, 0) << "no level completed";
    const int32_t score = static_cast<int32_t>(table[18] | table[19] << 8 | table[20] << 16 | table[21] << 24);
    EXPECT_GT(score, 0);
    EXPECT_EQ(score % 15, 0) << "only pieces that came in scored";
    EXPECT_EQ(Bytes(table.begin() + 22, table.end()), Bytes(198, 0));
    // The play screen: the well's pile shows level record 0 through the palette, the target's
    // outer ring in 161.
    const auto play = Shot(run, "play");
    const Bytes palette = Package("pilado4.plt");
    EXPECT_EQ(play.at(112 + 8 * 5 + 4, 2 + 8 * 20 + 1), vpc::test::ShownColour(palette, 1 + (5 + 20) % 7));
}

// Every contest level holds a full bottom row and no target: each piece that comes in scores
// 15, clears the row for 30 and completes the level for 2000, and the game runs until the clock.
TEST(BlastProgram, AContestLogsItsGroupsKeysMarksAndSecondsAndStoresRecordFourAtTheEnd) {
    const Bytes levels = BlastLevels([](int, int y) -> uint8_t { return y == 20 ? 3 : 0; });
    // Eight Lefts from column 5: the last four are refused at the wall and logged all the same.
    std::string keys = "300 Left\n";
    for (int i = 1; i < 8; ++i) keys += "+2 Left\n";
    keys += "+5 Up\n+30 H\n+20 Right\n+40 Down\n";
    BlastRun run = RunBlast("blast-contest", "RACE 3 C:", keys,
                            {{"T4B.LLL", levels}, {"T3.REC", Sheet({11, 22, 33, 44, 55})}});
    EXPECT_EQ(run.exitCode, 0);
    const Bytes log = vpc::test::ReadHostBytes(run.dir + "/T43.REC");
    ASSERT_GE(log.size(), 8u);
    EXPECT_EQ(log[0], 250);
    EXPECT_EQ(log[1], 1);
    EXPECT_TRUE(log[2] >= 1 && log[2] <= 6) << int(log[2]);
    EXPECT_EQ(log[3], log[2]);
    EXPECT_EQ(log[4], 250);
    EXPECT_EQ(log[5], 2);
    EXPECT_EQ(log[6], log[2]);
    EXPECT_TRUE(log[7] >= 1 && log[7] <= 7);
    int groups = 0, seconds = 0, logged = 0;
    uint8_t lastMarker = 99;
    int expectedColour = 1;
    for (size_t i = 0; i < log.size(); ++i) {
        const uint8_t b = log[i];
        if (b == 250) {
            ASSERT_LE(i + 3, log.size() - 1) << "a whole group";
            EXPECT_EQ(log[i + 1], expectedColour) << i;
            expectedColour = expectedColour % 7 + 1;
            EXPECT_TRUE(log[i + 2] >= 1 && log[i + 2] <= 7 && log[i + 3] >= 1 && log[i + 3] <= 7) << i;
            ++groups;
            lastMarker = 99;
            i += 3;
        } else if (b == 152) {
            ++seconds;
        } else if (b >= 100 && b < 152) {
            EXPECT_EQ(b, lastMarker + 1) << "markers count up from 100 within a piece, at " << i;
            lastMarker = b;
        } else {
            EXPECT_TRUE(std::set<int>({13, 27, 32, 72, 75, 77, 80}).count(b)) << int(b) << " at " << i;
            ++logged;
        }
    }
    EXPECT_EQ(logged, 12);
    EXPECT_EQ(std::count(log.begin(), log.end(), 75), 8);
    EXPECT_GE(seconds, 301);
    // After the 301st the piece in play still falls to its fix (at most some 20 steps of 15
    // ticks), then comes the game-over picture; the marks end when the log is closed.
    EXPECT_LE(seconds, 301 + 25);
    const Bytes sheet = vpc::test::ReadHostBytes(run.dir + "/T3.REC");
    EXPECT_EQ(SheetRecord(sheet, 4), 2045 * (groups - 1));
    EXPECT_GT(groups, 10);
    for (int r : {1, 2, 3, 5}) EXPECT_EQ(SheetRecord(sheet, r), 11 * r);
}

// A score past what the panel shows when the clock runs out (as a level's 2000 can make it
// before the next piece shows the score) is stored as the panel shows it.
class ScoreAtTimeOut : public vpc::test::FrameHost {
public:
    void OnFrame(vpc::Machine& m) override {
        if (m.programStack.empty()) return;
        shootingframe::FrameGlobals& f = shootingframe::Frame();
        if (f.ContestMode == 1 && blast::Game().clockRunning && f.clock.minutes == 0 && f.clock.seconds == 0) f.GameScore = 150000;
    }
};

TEST(BlastProgram, AContestScoreIsStoredAsThePanelShowsIt) {
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), vpc::test::MakeTempDir("blast-clamp"));
    vpc::test::WriteHostFile(dir + "/T4B.LLL", BlastLevels([](int, int y) -> uint8_t { return y == 20 ? 3 : 0; }));
    vpc::test::WriteHostFile(dir + "/T3.REC", Sheet({11, 22, 33, 44, 55}));
    ScoreAtTimeOut host;
    const vpc::test::EntryRun run =
        vpc::test::RunEntryOnDrive(programs::Blokan4VMain, dir, "RACE 3 C:", "", 30000, [&](const vpc::Machine&) { return &host; });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(SheetRecord(vpc::test::ReadHostBytes(dir + "/T3.REC"), 4), 99999);
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}

// On the built-in levels a contest left alone soon fills its well: the score is stored and the
// run ends with 0. Esc ends it with 1 and leaves the sheet's record 4 as it was.
TEST(BlastProgram, AFullWellStoresTheContestScoreAndEscStoresNothing) {
    const struct {
        const char* what;
        const char* keys;
        int exitCode;
        bool stored;
    } cases[] = {{"full well", "", 0, true}, {"Esc", "200 Left\n+5 Esc\n", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BlastRun run = RunBlast("blast-end", "RACE 3 C:", c.keys, {{"T3.REC", Sheet({11, 22, 33, 44, 55})}});
        EXPECT_EQ(run.exitCode, c.exitCode);
        const Bytes log = vpc::test::ReadHostBytes(run.dir + "/T43.REC");
        EXPECT_EQ(log.at(0), 250);
        EXPECT_EQ(std::find(log.begin(), log.end(), 27) != log.end(), !c.stored);
        const int32_t record = SheetRecord(vpc::test::ReadHostBytes(run.dir + "/T3.REC"), 4);
        if (c.stored) {
            EXPECT_GT(record, 0);
            EXPECT_NE(record, 44);
        } else {
            EXPECT_EQ(record, 44);
        }
    }
}
