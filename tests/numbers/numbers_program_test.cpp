// The numbers game's program run headless with key scripts: free games from the title menu to
// their end with the top ten, and contest games with their session log and result sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "host/png.h"
#include "tests/frame/balloon_screens_support.h"
#include "tests/support/host_files.h"
#include "tests/support/numbers_fixture.h"
#include "tests/support/test_support.h"

using namespace vpc;
using vpc::test::Sheet;
using vpc::test::SheetRecord;
using numbers_fixture::Bytes;
using numbers_fixture::NumbersLevel;

namespace {

namespace fs = std::filesystem;

// With this seed the first falling tile is a "+".
constexpr const char* kPlusFirstSeed = "4";

struct NumbersRun {
    std::string dir;  // the copy of the package: drive C:
    std::string temp;
    int exitCode = -1;
};

// Runs BLOKAN2V on a fresh copy of the package, with the files given replaced.
NumbersRun RunNumbers(const std::string& tag, const std::string& args, const std::string& keys,
                      const std::vector<std::pair<std::string, Bytes>>& files, const std::string& extra) {
    test::PackageChanges changes(files.begin(), files.end());
    changes.emplace_back("T23.REC", std::nullopt);
    std::string options = extra;  // {temp} stands for the run's own folder
    for (size_t at; (at = options.find("{temp}")) != std::string::npos;) options.replace(at, 6, "@");
    const test::PackageRun r = test::RunOnPackageCopy("Blokan2V", tag, keys, changes, options + " " + args);
    return NumbersRun{r.dir, r.temp, r.exitCode};
}

// A level file of `count` records, the first one given, the others a pair far from column 8.
Bytes LevelFile(const Bytes& first, int count) {
    Bytes file = first;
    for (int i = 1; i < count; ++i) {
        const Bytes other = NumbersLevel({"1.2"});
        file.insert(file.end(), other.begin(), other.end());
    }
    return file;
}

std::string Keys(const std::vector<std::pair<int, std::string>>& keys) {
    std::string s;
    for (const auto& [tick, key] : keys) s += std::to_string(tick) + " " + key + "\n";
    return s;
}

// The session log's tile codes and the ticks (0 bytes) between them.
bool IsTile(uint8_t b) { return b >= 1 && b <= 21; }

long Count(const Bytes& log, uint8_t code) {
    long n = 0;
    for (uint8_t b : log) n += b == code;
    return n;
}

void ExpectOnlyGameCodes(const Bytes& log) {
    const std::set<uint8_t> codes{0, 27, 32, 75, 77, 80, 254};
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(IsTile(log[0])) << "the log begins with the first tile";
    for (size_t i = 0; i < log.size(); ++i) EXPECT_TRUE(IsTile(log[i]) || codes.count(log[i])) << int(log[i]) << " at " << i;
}

uint32_t ShownColour(const Bytes& palette, int index) {
    auto widen = [](uint8_t v) { return static_cast<uint32_t>((v & 63) * 255 / 63); };
    const size_t k = static_cast<size_t>(index) * 3;
    return (widen(palette[k]) << 16) | (widen(palette[k + 1]) << 8) | widen(palette[k + 2]);
}

int CountColour(const std::vector<uint32_t>& px, int x1, int y1, int x2, int y2, uint32_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += (px[static_cast<size_t>(y * 320 + x)] & 0xFFFFFF) == colour;
    return n;
}

}  // namespace

TEST(NumbersProgram, AFreeGameWonByOneDropEntersTheTopTenWithItsLevel) {
    // Level 1 is "3.4=7": the first tile, a "+", moved from column 8 to column 2 and dropped
    // wins it (250 + 25 and the level's 1000). Esc in level 2 ends the game with exit code 1.
    std::vector<std::pair<int, std::string>> keys = {{40, "Enter"}};
    for (int i = 0; i < 6; ++i) keys.push_back({150 + 2 * i, "Left"});
    keys.insert(keys.end(), {{170, "Space"}, {400, "Esc"}, {1500, "Backspace"}, {1600, "Z"}, {1605, "E"},
                             {1610, "D"}, {1620, "Enter"}, {1800, "Up"}, {1820, "Enter"}, {1840, "Enter"}});
    NumbersRun run = RunNumbers("numbers-free-won", "", Keys(keys),
                                {{"LEVEL.NUM", LevelFile(NumbersLevel({"3.4=7"}), 60)}, {"TopTen.Num", Bytes(260, 0)}},
                                std::string("--seed ") + kPlusFirstSeed + " --max-ticks 5000");
    EXPECT_EQ(run.exitCode, 1);
    const Bytes table = test::ReadHostBytes(run.dir + "/TopTen.Num");
    ASSERT_EQ(table.size(), 260u);
    EXPECT_EQ(table[0], 2) << "the game ended in level 2";
    const int32_t score = static_cast<int32_t>(table[5] | (table[6] << 8) | (table[7] << 16) | (table[8] << 24));
    EXPECT_EQ(score, 1275);
    EXPECT_EQ(std::string(table.begin() + 11, table.begin() + 11 + table[10]), "ZED");
}

TEST(NumbersProgram, AFreeGameLeftAloneEndsWhenColumn8IsFullAndTheProgramQuitsWith0) {
    // Every tile falls into column 8; the game ends when one fills it to row 1, after the
    // caption and the song (cut short by a key) the title menu comes back and is left.
    NumbersRun run = RunNumbers("numbers-free-full", "",
                                Keys({{40, "Enter"}, {2500, "Backspace"}, {2700, "Up"}, {2720, "Enter"}, {2740, "Enter"}}),
                                {{"LEVEL.NUM", LevelFile(NumbersLevel({"1.2"}), 60)}, {"TopTen.Num", Bytes(260, 0)}},
                                "--seed 7 --max-ticks 6000");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(test::ReadHostBytes(run.dir + "/TopTen.Num"), Bytes(260, 0)) << "a score of 0 does not rank";
}

TEST(NumbersProgram, AContestLogsOnlyItsCodesAndStores624For5Gt3Plus4) {
    // Level 51 is "5>3.4" at the left of row 15: the first tile, a "+", moved to column 4
    // and dropped makes "5>3+4", whose blanks to the row's end give 615 + 9. Then Esc.
    Bytes levels = LevelFile(NumbersLevel({"1.2"}), 99);
    const Bytes level51 = NumbersLevel({"5>3.4"});
    std::copy(level51.begin(), level51.end(), levels.begin() + 50 * 225);
    NumbersRun run = RunNumbers("numbers-contest-624", "RACE 3 C:",
                                Keys({{80, "Left"}, {82, "K"}, {84, "Left"}, {86, "Left"}, {88, "x"}, {90, "Space"}, {200, "Esc"}}),
                                {{"LEVEL.NUM", levels}, {"T3.REC", Sheet({11, 22, 33, 44, 55})}},
                                std::string("--seed ") + kPlusFirstSeed + " --max-ticks 3000");
    EXPECT_EQ(run.exitCode, 1);
    const Bytes log = test::ReadHostBytes(run.dir + "/T23.REC");
    ExpectOnlyGameCodes(log);
    EXPECT_EQ(log.front(), 11) << "the first tile, a +";
    std::vector<uint8_t> keysLogged;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == 75 || log[i] == 32 || log[i] == 27) keysLogged.push_back(log[i]);
        if (log[i] == 32) {
            ASSERT_LT(i + 2, log.size());
            EXPECT_TRUE(IsTile(log[i + 1])) << "the drop's landing takes the next tile";
            EXPECT_EQ(log[i + 2], 0);
        }
    }
    EXPECT_EQ(keysLogged, (std::vector<uint8_t>{75, 75, 75, 75, 32, 27})) << "K reads as Left, x is no key";
    EXPECT_EQ(log.back(), 27);
    const Bytes sheet = test::ReadHostBytes(run.dir + "/T3.REC");
    EXPECT_EQ(SheetRecord(sheet, 2), 624);
    EXPECT_EQ(SheetRecord(sheet, 1), 11);
    EXPECT_EQ(SheetRecord(sheet, 3), 33);
}

TEST(NumbersProgram, AnUntouchedContestFillsColumn8AfterTheTicksOfTheFallRule) {
    NumbersRun run = RunNumbers("numbers-contest-fill", "RACE 3 C:", "", {{"LEVEL.NUM", LevelFile(NumbersLevel({"1.2"}), 99)},
                                {"T3.REC", Sheet({1, 2, 3, 4, 5})}}, "--seed 7 --max-ticks 6000");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes log = test::ReadHostBytes(run.dir + "/T23.REC");
    ExpectOnlyGameCodes(log);
    // A tile lands after (15 - h) * 11 ticks in a column of h tiles; a bomb takes one away.
    int height = 0;
    long ticks = 0;
    bool first = true;
    for (size_t i = 1; i < log.size(); ++i) {
        if (log[i] == 0) ++ticks;
        if (!IsTile(log[i])) continue;
        const uint8_t landed = [&] {
            for (size_t j = i; j-- > 0;)
                if (IsTile(log[j])) return log[j];
            return uint8_t{0};
        }();
        const long expected = (15 - height) * 11 - (first ? 1 : 0);
        EXPECT_EQ(ticks, expected) << "landing at log byte " << i << ", height " << height;
        first = false;
        ticks = 0;
        height = landed == 21 ? std::max(0, height - 1) : height + 1;
    }
    EXPECT_EQ(height, 15) << "the game ends with column 8 full";
    EXPECT_TRUE(IsTile(log.back())) << "the tick that ends the game logs no 0";
    EXPECT_EQ(SheetRecord(test::ReadHostBytes(run.dir + "/T3.REC"), 2), 0);
}

TEST(NumbersProgram, AContestRunsToZeroWithThreeHundredLoggedSeconds) {
    // Left every 11 ticks: the tiles drift to the left and pile up in a slope, far from filling
    // a column before the clock runs out.
    std::vector<std::pair<int, std::string>> keys;
    for (int t = 60; t < 12000; t += 11) keys.push_back({t, "Left"});
    NumbersRun run = RunNumbers("numbers-contest-time", "RACE 3 C:", Keys(keys),
                                {{"LEVEL.NUM", LevelFile(NumbersLevel({"..............1"}), 99)}, {"T3.REC", Sheet({1, 2, 3, 4, 5})}},
                                "--seed 7 --max-ticks 20000");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes log = test::ReadHostBytes(run.dir + "/T23.REC");
    ExpectOnlyGameCodes(log);
    EXPECT_EQ(Count(log, 254), 300);
    size_t lastSecond = log.size();
    while (lastSecond > 0 && log[lastSecond - 1] != 254) --lastSecond;
    EXPECT_LE(log.size() - lastSecond, 2u) << "at most a key and its landing after 0:00";
    // A tile moves left at most seven times; the Lefts that found no room are logged as well.
    long tiles = 0;
    for (uint8_t b : log) tiles += IsTile(b);
    EXPECT_GT(Count(log, 75), 7 * tiles);
}

TEST(NumbersProgram, AContestWhoseFirstLevelIsEmptyStoresZeroAndWritesItsLog) {
    Bytes levels = LevelFile(NumbersLevel({"1.2"}), 99);
    std::fill(levels.begin() + 50 * 225, levels.begin() + 51 * 225, 0);
    NumbersRun run = RunNumbers("numbers-contest-empty", "RACE 3 C:", "", {{"LEVEL.NUM", levels}, {"T3.REC", Sheet({1, 777, 3, 4, 5})}},
                                "--seed 7 --max-ticks 2000");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes log = test::ReadHostBytes(run.dir + "/T23.REC");
    ASSERT_EQ(log.size(), 1u) << "the first tile only";
    EXPECT_TRUE(IsTile(log[0]));
    const Bytes sheet = test::ReadHostBytes(run.dir + "/T3.REC");
    EXPECT_EQ(SheetRecord(sheet, 2), 0) << "no earlier contest's score stays";
    EXPECT_EQ(SheetRecord(sheet, 3), 3);
}

TEST(NumbersProgram, ThePlayScreenShowsItsFramesStripAndPanelsInTheirColours) {
    NumbersRun run = RunNumbers("numbers-screen", "RACE 3 C:", "", {{"LEVEL.NUM", LevelFile(NumbersLevel({"3.7"}), 99)}},
                                "--seed 7 --max-ticks 120 --screenshot 100:{temp}/play.png");
    const Bytes palette = test::ReadHostBytes(run.dir + "/PALETTE.NUM");
    ASSERT_EQ(palette.size(), 768u);
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(ReadPng(run.temp + "/play.png", w, h, px));
    ASSERT_EQ(px.size(), 64000u);
    struct Area {
        const char* what;
        int x1, y1, x2, y2;
        int colour;
        int atLeast;
    };
    const Area areas[] = {
        {"the top strip", 0, 0, 319, 10, 20, 3520},
        {"the board's innermost ring", 24, 16, 190, 16, 32, 167},
        {"the board's outermost ring", 20, 12, 194, 12, 40, 175},
        {"the board's inside", 25, 17, 189, 180, 0, 160 * 150},
        {"the side panel's innermost ring", 214, 14, 286, 14, 16, 73},
        {"the side panel's outermost ring", 212, 12, 288, 12, 20, 77},
        {"the score", 217, 61, 277, 68, 12, 4},
        {"the level number", 246, 36, 273, 43, 12, 4},
        {"the clock's text", 220, 150, 270, 165, 15, 10},
        {"the level caption", 230, 19, 270, 34, 48, 10},
        {"the preview caption", 217, 73, 281, 88, 192, 10},
    };
    for (const Area& a : areas)
        EXPECT_GE(CountColour(px, a.x1, a.y1, a.x2, a.y2, ShownColour(palette, a.colour)), a.atLeast) << a.what;
}

TEST(NumbersProgram, FreePlayIsHeardWithTheTitleSongTheLevelSongAndTheVoices) {
    NumbersRun run = RunNumbers("numbers-sound", "", Keys({{40, "Enter"}, {200, "Space"}, {400, "Esc"}}),
                                {{"LEVEL.NUM", LevelFile(NumbersLevel({"1.2"}), 60)}},
                                "--seed 7 --max-ticks 450 --audio {temp}/sound.wav");
    const Bytes wav = test::ReadHostBytes(run.temp + "/sound.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_GT(balloon_screens::PeakBetweenTicks(wav, 10, 38), 1000) << "the title song";
    EXPECT_GT(balloon_screens::PeakBetweenTicks(wav, 60, 110), 1000) << "the level-start voice";
    EXPECT_GT(balloon_screens::PeakBetweenTicks(wav, 150, 195), 1000) << "the first level's song";
    EXPECT_GT(balloon_screens::PeakBetweenTicks(wav, 200, 215), 1000) << "the drop";
}

TEST(NumbersProgram, AWonContestLevelAddsItsBonusAndLogsTheNextLevelsFirstTileAfterItsTick) {
    // Level 51 "3.4=7" is won by the first tile, a "+", in column 2: 250 + 25 and 1000.
    Bytes levels = LevelFile(NumbersLevel({"1.2"}), 99);
    const Bytes level51 = NumbersLevel({"3.4=7"});
    std::copy(level51.begin(), level51.end(), levels.begin() + 50 * 225);
    std::vector<std::pair<int, std::string>> keys;
    for (int i = 0; i < 6; ++i) keys.push_back({80 + 2 * i, "Left"});
    keys.insert(keys.end(), {{100, "Down"}, {400, "Esc"}});
    NumbersRun run = RunNumbers("numbers-contest-won", "RACE 3 C:", Keys(keys),
                                {{"LEVEL.NUM", levels}, {"T3.REC", Sheet({1, 2, 3, 4, 5})}},
                                std::string("--seed ") + kPlusFirstSeed + " --max-ticks 3000");
    EXPECT_EQ(run.exitCode, 1);
    const Bytes log = test::ReadHostBytes(run.dir + "/T23.REC");
    ExpectOnlyGameCodes(log);
    const auto drop = std::find(log.begin(), log.end(), uint8_t{80});
    ASSERT_LT(std::distance(drop, log.end()), static_cast<long>(log.size()));
    ASSERT_GE(std::distance(drop, log.end()), 4);
    EXPECT_TRUE(IsTile(drop[1])) << "the landing's new tile";
    EXPECT_EQ(drop[2], 0) << "the end of the tick";
    EXPECT_TRUE(IsTile(drop[3])) << "the next level's first tile";
    EXPECT_EQ(SheetRecord(test::ReadHostBytes(run.dir + "/T3.REC"), 2), 1275);
}

TEST(NumbersProgram, AfterAWonLevelTheStartVoiceAndSongComeOnlyWithTheMusicOn) {
    // Level 1 "3.4=7" won by the first tile; then the next level's screen, and with the music
    // on its song after the level-start voice, with the music off nothing at all.
    for (bool music : {true, false}) {
        std::vector<std::pair<int, std::string>> keys = {{30, "Tab"}, {35, "Tab"}, {40, "Enter"}};
        if (!music) keys.insert(keys.end(), {{80, "Down"}, {85, "Right"}});
        keys.insert(keys.end(), {{110, "Esc"}, {140, "Up"}, {145, "Up"}, {150, "Enter"}});
        for (int i = 0; i < 6; ++i) keys.push_back({260 + 2 * i, "Left"});
        keys.insert(keys.end(), {{275, "Space"}, {560, "Esc"}});
        NumbersRun run = RunNumbers(music ? "numbers-won-music" : "numbers-won-quiet", "", Keys(keys),
                                    {{"LEVEL.NUM", LevelFile(NumbersLevel({"3.4=7"}), 60)}},
                                    std::string("--seed ") + kPlusFirstSeed +
                                        " --max-ticks 560 --audio {temp}/sound.wav --screenshot 500:{temp}/next.png");
        // Level 2 ("1.2") on the board: column 1 holds a tile again, column 5 none.
        int w = 0, h = 0;
        std::vector<uint32_t> px;
        ASSERT_TRUE(ReadPng(run.temp + "/next.png", w, h, px));
        EXPECT_EQ(CountColour(px, 69, 182, 79, 192, 0), 121) << "column 5 of row 15 is empty";
        EXPECT_LT(CountColour(px, 25, 182, 35, 192, 0), 100) << "column 1 holds level 2's first tile";
        const Bytes wav = test::ReadHostBytes(run.temp + "/sound.wav");
        ASSERT_GT(wav.size(), 44u);
        const int peak = balloon_screens::PeakBetweenTicks(wav, 380, 550);
        if (music) EXPECT_GT(peak, 1000) << "the next level's song";
        else EXPECT_LT(peak, 50) << "no level-start voice without the music";
    }
}
