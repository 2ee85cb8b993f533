// The diamond game's program run headless with key scripts: its title menu, the options and a
// free game that ends in the top ten with them, the landing grace after Esc, the command line,
// and contest games with their session log and result sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "tests/frame/balloon_screens_support.h"
#include "tests/support/diamond_key_scripts.h"
#include "tests/support/host_files.h"
#include "tests/support/program_screens.h"
#include "tests/support/test_support.h"

using namespace vpc;
using namespace program_screens;
using vpc::test::Bytes;
using vpc::test::Sheet;
using vpc::test::SheetRecord;

namespace {

namespace fs = std::filesystem;

struct DiamondRun {
    std::string temp;
    std::string dir;  // the copy of the package: drive C:
    int exitCode = -1;
};

// Runs BLOKAN3V on a fresh copy of the package, with the files given replaced.
DiamondRun RunDiamond(const std::string& tag, const std::string& args, const std::string& keys,
                      const std::vector<std::pair<std::string, Bytes>>& files = {}, const std::string& extra = "") {
    test::PackageChanges changes(files.begin(), files.end());
    changes.emplace_back("T33.REC", std::nullopt);
    const test::PackageRun r = test::RunOnPackageCopy("Blokan3V", tag, keys, changes, "--seed 7 " + extra + " " + args);
    return DiamondRun{r.temp, r.dir, r.exitCode};
}

// The title palette, the head of T3.DAT.
Bytes TitlePalette(const std::string& dir) {
    Bytes title = test::ReadHostBytes(dir + "/T3.DAT");
    title.resize(768);
    return title;
}

// The session log as the game writes it: groups of three colour bytes (the contest's piece
// length 3; 4 from the level where it rises) and the codes of the keys, falls and seconds.
void ExpectOnlyDiamondCodes(const Bytes& log) {
    ASSERT_GE(log.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(log[static_cast<size_t>(i)] >= 1 && log[static_cast<size_t>(i)] <= 7) << "first piece";
    const std::set<uint8_t> codes{0, 13, 27, 32, 72, 75, 77, 80, 254};
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_TRUE(codes.count(log[i]) || (log[i] >= 1 && log[i] <= 9)) << int(log[i]) << " at " << i;
}

long Count(const Bytes& log, uint8_t code) { return std::count(log.begin(), log.end(), code); }

}  // namespace

TEST(DiamondProgram, TitleMenuMovesWrapsAndQuits) {
    // Up from item 1 wraps to item 4 (quit), Down back to 1, the capital M moves like Right;
    // quit's question answered yes ends the program.
    const std::string keys =
        "100 Up\n"
        "130 Down\n"
        "160 M\n"
        "190 Down\n"
        "195 Down\n"
        "220 Enter\n"
        "260 Enter\n";
    const std::string shots = " --screenshot 90:@/start.png --screenshot 120:@/quit.png --screenshot 150:@/back.png"
                              " --screenshot 180:@/options.png --screenshot 240:@/question.png";
    std::string extra = shots;
    const std::string temp = test::MakeTempDir("diamond-menu-shots");
    for (size_t p = extra.find('@'); p != std::string::npos; p = extra.find('@')) extra.replace(p, 1, temp);
    DiamondRun run = RunDiamond("diamond-menu", "", keys, {}, extra + " --max-ticks 2000");
    EXPECT_EQ(run.exitCode, 0);
    const uint32_t chosen = ShownColour(TitlePalette(run.dir), 48);
    struct Shot {
        const char* file;
        int chosenRowY;  // the rows of items 1-4: y 106, 124, 142, 160
    };
    for (const Shot& s : {Shot{"start.png", 106}, Shot{"quit.png", 160}, Shot{"back.png", 106}, Shot{"options.png", 124}}) {
        const auto px = Screenshot(temp + "/" + s.file);
        for (int y : {106, 124, 142, 160})
            EXPECT_EQ(CountColour(px, 232, y, 288, y + 1, chosen) > 0, y == s.chosenRowY) << s.file << " row " << y;
        EXPECT_EQ(CountColour(px, 232, 88, 288, 89, chosen), 0) << "no item in the row above";
    }
    EXPECT_NE(Screenshot(temp + "/question.png"), Screenshot(temp + "/quit.png")) << "the question is shown";
}

TEST(DiamondProgram, OptionsWrapAndAFreeGameStoresThemWithTheDoubledMultiplierAndTheName) {
    // Options: colours 5 -> 4 -> 3 -> 7 with Left, speed 7 -> 8 -> 9 -> 1 with Right (Up from
    // row 1 wraps to row 7). The game: a drop, a second Down lands it at once, Esc in the next
    // piece's grace still lands that piece; both score the doubled multiplier 2 x (7+3+3+1).
    const std::string keys =
        "100 Down\n110 Enter\n"                      // item 2
        "200 Down\n205 Down\n210 Down\n"             // row 4
        "215 Left\n220 Left\n225 Left\n"             // colours 7
        "230 Up\n233 Up\n236 Up\n240 Up\n"          // rows 3, 2, 1, then 7
        "245 Right\n250 Right\n255 Right\n"          // speed 1
        "260 Esc\n"
        "300 Up\n310 Enter\n"                        // item 1
        "420 Down\n423 Down\n"                       // dropped and landed
        "480 Down\n490 Esc\n"                        // dropped, Esc in its grace
        "1200 Backspace\n"
        "1300 A\n1305 B\n1310 C\n1320 Enter\n"
        "1500 Up\n1510 Enter\n1530 Enter\n";
    const std::string temp = test::MakeTempDir("diamond-free-shots");
    DiamondRun run = RunDiamond("diamond-free", "", keys, {{"TopTen.Bal", Bytes(190, 0)}},
                                "--max-ticks 4000 --screenshot 258:" + temp + "/options.png --screenshot 470:" + temp +
                                    "/play.png --screenshot 473:" + temp + "/later.png --screenshot 1000:" + temp +
                                    "/over.png");
    EXPECT_EQ(run.exitCode, 1) << "Esc in a game leaves the exit code 1";
    const Bytes table = test::ReadHostBytes(run.dir + "/TopTen.Bal");
    ASSERT_EQ(table.size(), 190u);
    EXPECT_EQ(table[0], 7) << "colours";
    EXPECT_EQ(table[1], 3) << "piece length";
    EXPECT_EQ(table[2], 3) << "match length";
    EXPECT_EQ(table[3], 1) << "speed";
    const int32_t score = static_cast<int32_t>(table[4] | (table[5] << 8) | (table[6] << 16) | (table[7] << 24));
    EXPECT_EQ(score, 2 * 28) << "two landings at the doubled multiplier";
    EXPECT_EQ(std::string(table.begin() + 9, table.begin() + 9 + table[8]), "ABC");
    EXPECT_EQ(table[19 + 4], 0) << "one entry";

    // the play screen: the panel's rings, the numbers in colour 12, the well's walls
    const Bytes play = test::ReadHostBytes(run.dir + "/PALETTE.BAL");
    const auto px = Screenshot(temp + "/play.png");
    for (int ring = 1; ring <= 5; ++ring)
        EXPECT_GT(CountColour(px, 215 - ring, 7 - ring, 285 + ring, 192 + ring, ShownColour(play, 8 + ring)), 100) << "ring " << ring;
    EXPECT_GT(CountColour(px, 238, 46, 262, 52, ShownColour(play, 12)), 0) << "colours 7 on the panel";
    EXPECT_GT(CountColour(px, 213, 23, 284, 29, ShownColour(play, 12)), 0) << "the score";
    // the timer turns the captions' colours every tick; the walls stay as they are
    const auto later = Screenshot(temp + "/later.png");
    int captionsTurned = 0, wallsChanged = 0;
    for (int y = 8; y <= 115; ++y)
        for (int x = 220; x <= 284; ++x) captionsTurned += px[static_cast<size_t>(y * 320 + x)] != later[static_cast<size_t>(y * 320 + x)];
    for (int y = 16; y <= 191; ++y)
        for (int x = 9; x <= 24; ++x) wallsChanged += px[static_cast<size_t>(y * 320 + x)] != later[static_cast<size_t>(y * 320 + x)];
    EXPECT_GT(captionsTurned, 200);
    EXPECT_EQ(wallsChanged, 0);
    // the game-over caption's lower line in the turned colours 220-227
    const auto over = Screenshot(temp + "/over.png");
    EXPECT_NE(CountColour(over, 65, 100, 125, 114, 0), 61 * 15) << "the caption is drawn";
}

TEST(DiamondProgram, OnlyAnExactContestLineStartsAContest) {
    for (const char* args : {"", "race 3 C:", "RACE 3", "RACE 3 C: X", "RACE 7 C:"}) {
        DiamondRun run = RunDiamond("diamond-args", args, "100 Up\n120 Enter\n140 Enter\n", {}, "--max-ticks 1000");
        EXPECT_EQ(run.exitCode, 0) << args;
        EXPECT_FALSE(fs::exists(run.dir + "/T33.REC")) << args;
    }
}

TEST(DiamondProgram, ContestRecordsItsPiecesKeysFallsAndSecondsAndStoresTheScore) {
    struct Case {
        const char* what;
        std::string keys;
        int exitCode;
        long seconds;      // -1: fewer than 300
        int32_t minScore;  // a landing scores the contest's multiplier 21, a level's end 1000
    };
    const std::vector<Case> cases = {
        {"overflow", "", 0, -1, 21},
        {"0:00", diamond_keys::SpreadingMoves(4, 6500), 0, 300, 1000 + 21},
        {"Esc", "100 Left\n104 K\n108 Up\n112 Space\n116 Enter\n120 Down\n124 Esc\n", 1, -1, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiamondRun run = RunDiamond("diamond-contest", "RACE 3 C:", c.keys, {{"T3.REC", Sheet({11, 22, 33, 44, 55})}},
                                    "--max-ticks 20000");
        EXPECT_EQ(run.exitCode, c.exitCode);
        const Bytes log = test::ReadHostBytes(run.dir + "/T33.REC");
        ExpectOnlyDiamondCodes(log);
        if (c.seconds >= 0) EXPECT_EQ(Count(log, 254), c.seconds);
        else EXPECT_LT(Count(log, 254), 300);
        const Bytes sheet = test::ReadHostBytes(run.dir + "/T3.REC");
        ASSERT_EQ(sheet.size(), 20u);
        EXPECT_GE(SheetRecord(sheet, 3), c.minScore);
        EXPECT_EQ(SheetRecord(sheet, 2), 22);
        EXPECT_EQ(SheetRecord(sheet, 4), 44);
    }
    // the keys in the order read, each logged before its move, K as Left; the clock's box
    const std::string temp = test::MakeTempDir("diamond-contest-shots");
    DiamondRun run = RunDiamond("diamond-contest-keys", "RACE 3 C:", cases[2].keys, {},
                                "--max-ticks 5000 --screenshot 90:" + temp + "/clock.png");
    const Bytes play = test::ReadHostBytes(run.dir + "/PALETTE.BAL");
    const auto clock = Screenshot(temp + "/clock.png");
    const int box = CountColour(clock, 238, 145, 283, 160, ShownColour(play, 2));
    const int text = CountColour(clock, 243, 150, 282, 157, ShownColour(play, 15));
    EXPECT_GT(text, 20) << "04:5x in colour 15";
    EXPECT_EQ(box + text, 46 * 16) << "the box filled with colour 2 under the text";
    const Bytes log = test::ReadHostBytes(run.dir + "/T33.REC");
    std::vector<uint8_t> keys;
    for (size_t i = 3; i < log.size(); ++i)
        if (log[i] != 0 && log[i] != 254 && log[i] > 9) keys.push_back(log[i]);
    EXPECT_EQ(keys, (std::vector<uint8_t>{75, 75, 72, 32, 13, 80, 27}));
}

TEST(DiamondProgram, TheMusicSwitchStopsAndRestartsTheTitleSongAndAGameHasItsVoices) {
    // The title song from the start; the options' music switch turns it off at tick 150 and
    // on again at 200; after Esc the game starts with the music off: silent until the drop
    // at tick 330 starts the drop voice (the diamond game has no level-start voice).
    const std::string keys =
        "100 Down\n110 Enter\n"
        "150 Right\n200 Right\n230 Right\n250 Esc\n"
        "280 Up\n290 Enter\n"
        "330 Down\n360 Esc\n"
        "900 Up\n910 Enter\n930 Enter\n";
    const std::string temp = test::MakeTempDir("diamond-sound-out");
    DiamondRun run = RunDiamond("diamond-sound", "", keys, {}, "--max-ticks 2000 --audio " + temp + "/sound.wav");
    const Bytes wav = test::ReadHostBytes(temp + "/sound.wav");
    ASSERT_GT(wav.size(), 44u);
    using balloon_screens::PeakBetweenTicks;
    EXPECT_GT(PeakBetweenTicks(wav, 20, 95), 1000) << "the title song";
    EXPECT_LT(PeakBetweenTicks(wav, 185, 198), 300) << "music off";
    EXPECT_GT(PeakBetweenTicks(wav, 205, 228), 1000) << "music on again";
    EXPECT_LT(PeakBetweenTicks(wav, 300, 328), 50) << "a game without music starts silent";
    EXPECT_GT(PeakBetweenTicks(wav, 331, 350), 1000) << "the drop voice";
}

TEST(DiamondProgram, TheTopTenViewShowsTheTableOverTurningBands) {
    // Item 3; a key leaves the view; quit.
    const std::string temp = test::MakeTempDir("diamond-topten-shots");
    DiamondRun run = RunDiamond("diamond-topten", "", "100 Down\n105 Down\n110 Enter\n300 Space\n350 Down\n360 Enter\n380 Enter\n",
                                {}, "--max-ticks 2000 --screenshot 250:" + temp + "/a.png --screenshot 260:" + temp + "/b.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes menu = test::ReadHostBytes(run.dir + "/Palette1.BAL");
    ASSERT_EQ(menu.size(), 768u);
    const auto a = Screenshot(temp + "/a.png"), b = Screenshot(temp + "/b.png");
    // the first row: its name and score in colour 55 (TopTen.Bal's best: 5000)
    EXPECT_GT(CountColour(a, 10, 71, 90, 78, ShownColour(menu, 55)), 20) << "the name";
    EXPECT_GT(CountColour(a, 252, 71, 290, 78, ShownColour(menu, 55)), 10) << "the score";
    int heads = 0;
    for (int i = 64; i <= 71; ++i) heads += CountColour(a, 10, 50, 280, 64, ShownColour(menu, i));
    EXPECT_GT(heads, 200) << "six column heads";
    EXPECT_GT(CountColour(a, 0, 0, 319, 0, ShownColour(menu, 48)), 300) << "the outer ramp frame";
    // the bands move between the two shots; the table does not
    int bandsMoved = 0, tableMoved = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool moved = a[static_cast<size_t>(y * 320 + x)] != b[static_cast<size_t>(y * 320 + x)];
            if (y >= 50 && y <= 180 && x >= 10 && x <= 300) tableMoved += moved;
            else bandsMoved += moved;
        }
    EXPECT_GT(bandsMoved, 1000);
    EXPECT_EQ(tableMoved, 0);
}
