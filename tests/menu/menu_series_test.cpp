// The contest and replay series of the menu, its slot table and its disk prompts, run headless
// with fake games that record their command lines and store scores as the games do.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu/contest_table.h"
#include "menu/menu_state.h"
#include "platform/rtl.h"
#include "tests/menu/menu_test_support.h"

using namespace menutest;

namespace {

// Item 6 (contest) is three Ups from item 1, item 7 (replay) two; item 8 (exit) two Downs from
// item 6.
std::string Line(uint64_t tick, const char* key) { return std::to_string(tick) + " " + key + "\n"; }

// Counted from the key that brings the table up: Enter on the menu item, or the key that answers
// the data-disk prompt.
constexpr uint64_t kTableUp = 30;       // the slot table is up and waiting for keys
// Counted from about the Enter on the table. It allows 52 ticks a game; a fake game itself waits
// half a second, about 9 ticks, and the rest is for fades and zooms.
constexpr uint64_t kSeriesOfFive = 260; // five fake games with the menu between them

// Holds the text as drawn, leading spaces included, so comparing it checks the alignment as well
// as the number.
struct TableRow {
    std::vector<std::string> scores;  // five fields of 5 characters
    std::string sum;                  // 6 characters
};

// The fields start 41 pixels apart and five cells take 40, so they do not overlap: the last ends
// before x = 254 and the sum starts at 260. A cell that matches no digit, minus or space reads as
// '?', so a damaged number fails the comparison.
TableRow ReadRow(const Machine& m, int row) {
    TableRow r;
    const int y = ContestRowTop(row) + 7;
    for (int g = 0; g < 5; ++g) r.scores.push_back(ReadText(m, 50 + 41 * g, y, 5));
    r.sum = ReadText(m, 260, y, 6);
    return r;
}

// Both ends are included, and the strings have the form RunTails gives: prefix "BLOKAN" with tail
// "RACE 3 C:" makes "BLOKAN1V.EXE RACE 3 C:" for game 1.
std::vector<std::string> Expected(const std::string& prefix, const std::string& tail, int from, int to) {
    std::vector<std::string> v;
    for (int n = from; n <= to; ++n) v.push_back(prefix + std::to_string(n) + "V.EXE " + tail);
    return v;
}

}  // namespace

TEST(MenuSeries, AContestRunsEveryGameForTheSlotAndTheTableShowsTheNewScores) {
    MenuRig rig("series-contest");
    for (int n = 1; n <= 5; ++n) rig.programs.push_back(Game(n));
    // In ticks: the item is chosen at 46, the table gets its first key at 76, and it is opened
    // again at 336 after the five games.
    const uint64_t choose = kMenuReady + 6, slot3 = choose + kTableUp, again = slot3 + kSeriesOfFive;
    std::vector<TableRow> before, after;
    bool markOnRow3 = false;
    // Five ticks before the first key on the table, so these are the sheets as the rig wrote them.
    rig.At(choose + kTableUp - 5, [&](Machine& m) {
        for (int row = 1; row <= 6; ++row) before.push_back(ReadRow(m, row));
    });
    // Down and Tab have moved the mark from row 1 to row 3 by now, and the Enter comes two ticks
    // later; colour 39 at x = 5 shows the mark.
    rig.At(slot3 + 6, [&](Machine& m) { markOnRow3 = m.vga[static_cast<size_t>(320 * ContestRowTop(3) + 5)] == 39; });
    rig.At(again + kTableUp - 5, [&](Machine& m) {
        for (int row = 1; row <= 6; ++row) after.push_back(ReadRow(m, row));
    });
    // The second Enter on the menu needs no arrow keys because item 6 is still selected after the
    // series.
    rig.Keys(Line(kMenuReady, "Up") + Line(kMenuReady + 2, "Up") + Line(kMenuReady + 4, "Up") + Line(choose, "Enter") +
             Line(slot3, "Down") + Line(slot3 + 2, "Tab") + Line(slot3 + 8, "Enter") + Line(again, "Enter") +
             Line(again + kTableUp, "Esc") + Line(again + kTableUp + 20, "Down") + Line(again + kTableUp + 22, "Down") +
             Line(again + kTableUp + 24, "Enter"));
    EXPECT_EQ(rig.Run(), 1);

    EXPECT_EQ(rig.RunTails(), Expected("BLOKAN", "RACE 3 C:", 1, 5));
    for (const FakeRun& r : World().runs) EXPECT_TRUE(r.menuSongStopped);
    EXPECT_TRUE(markOnRow3);
    // The rows are indexed below, so a probe that did not run must stop the test here.
    ASSERT_EQ(before.size(), 6u);
    ASSERT_EQ(after.size(), 6u);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(before[static_cast<size_t>(row)].scores, std::vector<std::string>(5, "    0"));
        EXPECT_EQ(before[static_cast<size_t>(row)].sum, "     0");
    }
    // A fake game stores 1000 * n + slot, so slot 3 gives 1003 to 5003 and the sum is 15000 + 5 *
    // 3 = 15015.
    EXPECT_EQ(after[2].scores, (std::vector<std::string>{" 1003", " 2003", " 3003", " 4003", " 5003"}));
    EXPECT_EQ(after[2].sum, " 15015");
    EXPECT_EQ(after[0].sum, "     0");
}

TEST(MenuSeries, ExitCode1EndsASeriesAndOtherCodesLetItGoOn) {
    struct Case {
        const char* what;
        std::vector<int> exitCodes;  // of games 1-5
        int missingGame;             // 0: all there; a missing one is given up with Esc
        int lastRun;
    };
    // Only code 1 stops the series here: 2, 100 and 200 let the next game start. Esc at the prompt
    // of missing game 4 has the same effect as code 1, so game 3 is the last run.
    const Case cases[] = {
        {"game 3 ends with 1", {0, 2, 1, 0, 0}, 0, 3},
        {"run-time error codes go on", {200, 2, 100, 0, 0}, 0, 5},
        {"game 4 missing, Esc at its prompt", {0, 0, 0, 0, 0}, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRig rig("series-stop");
        for (int n = 1; n <= 5; ++n)
            if (n != c.missingGame) rig.programs.push_back(Game(n));
        // World() counts the games from 1 and the case's list from 0, hence the shift by one.
        for (int n = 1; n <= 5; ++n) World().exitCodes[static_cast<size_t>(n)] = c.exitCodes[static_cast<size_t>(n - 1)];
        const uint64_t choose = kMenuReady + 6, slot = choose + kTableUp, done = slot + kSeriesOfFive;
        std::string keys = Line(kMenuReady, "Up") + Line(kMenuReady + 2, "Up") + Line(kMenuReady + 4, "Up") +
                           Line(choose, "Enter") + Line(slot, "Enter");
        // Allows 45 ticks for each game before the missing one: for game 4 that is 135 ticks after
        // the slot's Enter. The Esc must find the prompt already up, because the menu drops keys
        // typed during a game.
        if (c.missingGame) keys += Line(slot + 45 * static_cast<uint64_t>(c.missingGame - 1), "Esc");
        keys += Line(done, "Down") + Line(done + 2, "Down") + Line(done + 4, "Enter");
        rig.Keys(keys);
        EXPECT_EQ(rig.Run(), 1);
        EXPECT_EQ(rig.RunTails(), Expected("BLOKAN", "RACE 1 C:", 1, c.lastRun));
        // the games not run keep their records
        const std::vector<uint8_t> sheet = vpc::test::ReadHostBytes(rig.dir + "/T1.REC");
        // Five records of four bytes, lowest byte first.
        ASSERT_EQ(sheet.size(), 20u);
        // The low byte is enough to show a stored score: for slot 1, games 4 and 5 would leave
        // 0xA1 (4001) and 0x89 (5001), not 0.
        for (int g = c.lastRun + 1; g <= 5; ++g) EXPECT_EQ(sheet[static_cast<size_t>(4 * (g - 1))], 0) << g;
    }
}

TEST(MenuSeries, AReplayRunsTheFiveReplayProgramsForTheSlot) {
    MenuRig rig("series-replay");
    rig.programs.push_back(Game(1));  // the slot choice looks for the first game
    for (int n = 1; n <= 5; ++n) rig.programs.push_back(Replay(n));
    // Replays use indexes 6 to 10, so the third one is 5 + 3 = 8.
    World().exitCodes[8] = 2;  // the third replay's code does not stop the series
    const uint64_t choose = kMenuReady + 4, slot = choose + kTableUp, done = slot + kSeriesOfFive;
    // Two Ups go from item 1 over 8 to 7; on the table, Up from slot 1 wraps to slot 6. One Down
    // from item 7 then reaches the exit.
    rig.Keys(Line(kMenuReady, "Up") + Line(kMenuReady + 2, "Up") + Line(choose, "Enter") + Line(slot, "Up") +
             Line(slot + 2, "Enter") + Line(done, "Down") + Line(done + 2, "Enter"));
    EXPECT_EQ(rig.Run(), 1);
    // Unlike a contest game, a replay gets just the slot and the drive, without the word RACE.
    EXPECT_EQ(rig.RunTails(), Expected("RERUN_", "6 C:", 1, 5));
}

TEST(MenuSeries, EscOnTheSlotTableRunsNothingAndAMissingFirstGameRefusesTheSlotChoice) {
    // Both cases use the same script: the Esc at tick 76 meets the table in one and the disk
    // prompt in the other.
    for (bool firstGameThere : {true, false}) {
        SCOPED_TRACE(firstGameThere ? "Esc on the table" : "Esc at the DISK1 prompt");
        MenuRig rig("series-esc");
        if (firstGameThere)
            for (int n = 1; n <= 5; ++n) rig.programs.push_back(Game(n));
        const uint64_t choose = kMenuReady + 6, esc = choose + kTableUp;
        int selected = -1;
        rig.At(esc + 10, [&](Machine& m) { selected = SelectedItem(m); });
        rig.Keys(Line(kMenuReady, "Up") + Line(kMenuReady + 2, "Up") + Line(kMenuReady + 4, "Up") +
                 Line(choose, "Enter") + Line(esc, "Esc") + Line(esc + 20, "Down") + Line(esc + 22, "Down") +
                 Line(esc + 24, "Enter"));
        EXPECT_EQ(rig.Run(), 1);
        EXPECT_TRUE(World().runs.empty());
        EXPECT_EQ(selected, 6) << "the menu screen is back with the contest item selected";
        EXPECT_EQ(CountBeeps(rig.sink), firstGameThere ? 0u : 2u);
    }
}

TEST(MenuSeries, TheDataDiskPromptSwitchesToDriveBWhereTheSheetsAreAndAsksOnlyOnce) {
    MenuRig rig("series-b");
    for (int n = 1; n <= 5; ++n) rig.programs.push_back(Game(n));
    // The rig put sheets on C:, so they are removed to leave drive B: as the one place that has
    // them.
    for (int s = 1; s <= 6; ++s) std::filesystem::remove(rig.dir + "/T" + std::to_string(s) + ".REC");
    const std::string b = vpc::test::MakeTempDir("series-b-disk");
    // Each sheet differs in its first score, so row 2 must read 2 and 7 with the sum 9, which
    // shows that the rows are not mixed up.
    for (int s = 1; s <= 6; ++s) vpc::test::WriteHostFile(b + "/T" + std::to_string(s) + ".REC", vpc::test::Sheet({s, 0, 0, 0, 7}));
    vpc::MapDrive(rig.tm.m, 'B', b);
    World().exitCodes[1] = 1;  // the first game ends the series at once

    // In ticks: prompt seen at 54, answered at 60, slot chosen at 90, table opened again at 170
    // and left at 200. Eighty ticks are enough before the second opening because just one game
    // runs.
    const uint64_t choose = kMenuReady + 6, prompt = choose + 8, key = prompt + 6, slot = key + kTableUp,
                   again = slot + 80, esc = again + kTableUp;
    uint8_t box = 0;
    std::string drive;
    TableRow row2, row2Again;
    // x = 70 lies left of column 80, where the missing-game prompt has its frame.
    rig.At(prompt, [&](Machine& m) { box = m.vga[320 * 80 + 70]; });
    rig.At(slot - 3, [&](Machine& m) {
        row2 = ReadRow(m, 2);
        drive = MenuState().DataDrive;
    });
    rig.At(esc - 3, [&](Machine& m) { row2Again = ReadRow(m, 2); });
    rig.Keys(Line(kMenuReady, "Up") + Line(kMenuReady + 2, "Up") + Line(kMenuReady + 4, "Up") + Line(choose, "Enter") +
             Line(key, "Space") + Line(slot, "Enter") + Line(again, "Enter") + Line(esc, "Esc") + Line(esc + 20, "Down") +
             Line(esc + 22, "Down") + Line(esc + 24, "Enter"));
    EXPECT_EQ(rig.Run(), 1);

    EXPECT_EQ(box, 39) << "the data-disk prompt's wider box";
    EXPECT_EQ(drive, "B:");
    EXPECT_EQ(row2.scores, (std::vector<std::string>{"    2", "    0", "    0", "    0", "    7"}));
    EXPECT_EQ(row2.sum, "     9");
    // The game played for slot 1, so row 2 must be unchanged when the sheets are read from B:
    // again.
    EXPECT_EQ(row2Again.sum, "     9");
    EXPECT_EQ(rig.RunTails(), (std::vector<std::string>{"BLOKAN1V.EXE RACE 1 B:"}));
    EXPECT_EQ(CountBeeps(rig.sink), 2u) << "two beeps before the key found the sheets; no prompt the second time";
}

TEST(MenuSeries, AMissingTablePictureAndMissingOrShortSheetsShowABlankTableOfZeros) {
    MenuRig rig("series-blank");
    rig.programs.push_back(Game(1));
    std::filesystem::remove(rig.dir + "/record.pic");
    vpc::test::WriteHostFile(rig.dir + "/T2.REC", vpc::test::Sheet({5, 6}));           // two records only
    std::filesystem::remove(rig.dir + "/T3.REC");
    vpc::test::WriteHostFile(rig.dir + "/T4.REC", {1, 2, 3});               // not one whole record
    // The lowest 32-bit number is written as a subtraction because 2147483648 does not fit an int,
    // so its negation would not be an int either.
    vpc::test::WriteHostFile(rig.dir + "/T5.REC", vpc::test::Sheet({-2147483647 - 1, 0, 0, 99999, 100000}));
    const uint64_t choose = kMenuReady + 6, esc = choose + kTableUp;
    std::vector<TableRow> rows;
    size_t otherPixels = 0;
    bool edgeClear = true;
    std::string total;
    rig.At(esc - 3, [&](Machine& m) {
        for (int row = 1; row <= 6; ++row) rows.push_back(ReadRow(m, row));
        // Seven cells from x = 260 end at 316; an eighth would cross the screen's edge at 320, so
        // seven is the most that can be read whole.
        total = ReadText(m, 260, ContestRowTop(5) + 7, 7);
        for (size_t i = 0; i < 64000; ++i)
            if (m.vga[i] != 0 && m.vga[i] != 15 && m.vga[i] != 39 && m.vga[i] != 35 && m.vga[i] != 32) ++otherPixels;
        // the long total of row 5 reaches past x = 319; nothing wraps into the next rows' left edge
        const int y = ContestRowTop(5) + 7;
        // In linear video memory a pixel past x = 319 lands at the left of the next row, so the
        // scan goes on below the text's eight rows.
        for (int yy = y; yy < y + 10; ++yy)
            for (int x = 0; x < 5; ++x)
                if (m.vga[static_cast<size_t>(320 * yy + x)] != 0) edgeClear = false;
    });
    rig.Keys(Line(kMenuReady, "Up") + Line(kMenuReady + 2, "Up") + Line(kMenuReady + 4, "Up") + Line(choose, "Enter") +
             Line(esc, "Esc") + Line(esc + 20, "Down") + Line(esc + 22, "Down") + Line(esc + 24, "Enter"));
    EXPECT_EQ(rig.Run(), 1) << "no run-time error stops the menu";

    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(otherPixels, 0u) << "a blank table: only the numbers and the row mark";
    EXPECT_EQ(rows[1].scores, (std::vector<std::string>{"    5", "    6", "    0", "    0", "    0"}));
    EXPECT_EQ(rows[2].sum, "     0");
    EXPECT_EQ(rows[3].sum, "     0");
    // a number wider than its field takes more characters and runs on to the right
    EXPECT_EQ(rows[4].scores[0], "-2147");
    // The first number has eleven characters and covers x = 50 to 137, which reaches into the
    // second and third fields, so those are not checked. The fourth starts at 173, clear of it,
    // and 99999 just fills its five cells.
    EXPECT_EQ(rows[4].scores[3], "99999");
    EXPECT_EQ(total, "-214728") << "the total, cut at the screen's edge";
    EXPECT_TRUE(edgeClear);
}
