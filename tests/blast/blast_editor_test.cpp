// The blast game's level editor run headless on a fixture T4B.UUU: blocks and the single target
// placed and saved into the shown record alone, the commands a save and a play need a target
// for, the page keys' wrap, a missing or short file saved whole, and the play command playing
// the start level's record as last saved and coming back to the menu; the save and the play on
// the VGA and the CGA build alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "games/blast/blast_game.h"
#include "games/shooting/frame/shooting_frame.h"
#include "programs/entries.h"
#include "tests/support/host_files.h"
#include "tests/support/level_files.h"
#include "tests/support/test_support.h"

using vpc::test::Bytes;

namespace {

size_t Cell(int record, int x, int y) { return static_cast<size_t>(200 * record + 20 * (x - 1) + (y - 1)); }

// Record n: a pile in rows 15-20 with a hole in column 1 + n % 10, its colours by cell, and the
// target at (7, 18) (at (8, 18) when that is the hole).
Bytes UserLevels() {
    Bytes file = vpc::test::LevelFileOf(30, [](int) { return Bytes(200, 0); });
    for (int n = 0; n < 30; ++n) {
        for (int x = 1; x <= 10; ++x)
            for (int y = 15; y <= 20; ++y)
                if (x != 1 + n % 10) file[Cell(n, x, y)] = static_cast<uint8_t>(1 + (x + y + n) % 7);
        file[Cell(n, 1 + n % 10 == 7 ? 8 : 7, 18)] = 8;
    }
    return file;
}

// From the menu's item 1: Down and Enter open the editor, its keys 5 ticks apart from tick
// 150, then Esc back to the menu on item 2, Up to item 1 and the quit question.
std::string EditorKeys(const std::vector<std::string>& keys) {
    std::string script = "60 Down\n+10 Enter\n150 ";
    for (const std::string& k : keys) script += k + "\n+5 ";
    return script + "Esc\n+60 Up\n+10 Up\n+20 Enter\n+40 Enter\n";
}

struct EditorRun {
    int exitCode;
    Bytes file;
    bool exists;
    std::string temp;
};

EditorRun RunEditor(const std::string& tag, const std::vector<std::string>& keys, const std::optional<Bytes>& userFile,
                    const std::string& extra = "", const std::string& program = "Blokan4V") {
    const vpc::test::PackageRun run =
        vpc::test::RunOnPackageCopy(program, tag, EditorKeys(keys), {{"T4B.UUU", userFile}}, "--seed 7 --max-ticks 30000" + extra);
    const std::string path = run.dir + "/T4B.UUU";
    const bool exists = std::filesystem::exists(path);
    return {run.exitCode, exists ? vpc::test::ReadHostBytes(path) : Bytes{}, exists, run.temp};
}

}  // namespace

// On record 1 (PgUp from record 0): a block of colour 2 at (3, 3), the target at (3, 4) in
// place of the record's own at (7, 18), a block of colour 1 at (2, 4). "M" is the target brush,
// not Right. The other 29 records stay as they were. Both builds edit alike.
TEST(BlastEditor, SaveWritesTheShownRecordColumnByColumnAndLeavesTheOthers) {
    const Bytes levels = UserLevels();
    for (const char* program : {"Blokan4V", "Blokan4C"}) {
        SCOPED_TRACE(program);
        const EditorRun run = RunEditor("blast-editor-save",
                                        {"PgUp", "Right", "Right", "Down", "Down", "c", "Space", "M", "Down", "Space", "Left", "C", "Space", "S"}, levels,
                                        "", program);
        EXPECT_EQ(run.exitCode, 0);
        Bytes expected = levels;
        expected[Cell(1, 3, 3)] = 2;
        expected[Cell(1, 7, 18)] = 0;
        expected[Cell(1, 3, 4)] = 8;
        expected[Cell(1, 2, 4)] = 1;
        ASSERT_EQ(run.file.size(), 6000u);
        EXPECT_EQ(run.file, expected);
    }
}

TEST(BlastEditor, WithoutATargetSaveAndPlayDoNothing) {
    const Bytes levels = UserLevels();
    // "Z" empties the grid; "P" neither plays nor moves the cursor, "S" saves nothing, and after
    // Esc the menu is back on item 2.
    const EditorRun run = RunEditor("blast-editor-none", {"PgUp", "z", "P", "Space", "Right", "Space", "S", "p", "s"}, levels,
                                    " --screenshot 148:@/before.png --screenshot 190:@/after.png");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.file, levels);
    const auto before = vpc::test::ReadScreenshot(run.temp + "/before.png"), after = vpc::test::ReadScreenshot(run.temp + "/after.png");
    int changed = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) changed += before.at(x, y) != after.at(x, y);
    EXPECT_GT(changed, 0) << "the grid was emptied";
    for (int y = 3; y <= 165; ++y)
        for (int x = 210; x <= 317; ++x) ASSERT_EQ(before.at(x, y), after.at(x, y)) << "the legend stays: " << x << "," << y;
}

TEST(BlastEditor, ThePageKeysWrapRoundTheThirtyRecords) {
    const struct {
        const char* what;
        std::vector<std::string> pages;
        int record;
    } cases[] = {{"PgDn on 1 shows 30", {"PgDn"}, 29}, {"PgUp on 30 shows 1", {"PgDn", "PgUp"}, 0}, {"PgUp twice", {"PgUp", "PgUp"}, 2}};
    const Bytes levels = UserLevels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> keys = c.pages;
        keys.insert(keys.end(), {"Down", "Space", "S"});
        const EditorRun run = RunEditor("blast-editor-pages", keys, levels);
        Bytes expected = levels;
        expected[Cell(c.record, 1, 2)] = 1;
        EXPECT_EQ(run.file, expected);
    }
}

// The store is empty before the file is read: what the file lacks is saved as empty levels.
TEST(BlastEditor, AMissingOrShortFileIsSavedWhole) {
    const Bytes levels = UserLevels();
    const struct {
        const char* what;
        std::optional<Bytes> file;
    } cases[] = {{"missing", std::nullopt}, {"short", Bytes(levels.begin(), levels.begin() + 450)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const EditorRun run = RunEditor("blast-editor-short", {"PgUp", "PgUp", "M", "Space", "S"}, c.file);
        ASSERT_TRUE(run.exists);
        Bytes expected(6000, 0);
        if (c.file) std::copy(c.file->begin(), c.file->end(), expected.begin());
        expected[Cell(2, 1, 1)] = 8;
        if (c.file) expected[Cell(2, 7, 18)] = 0;
        EXPECT_EQ(run.file, expected);
    }
}

// What the user-level game started with, and whether the run came back to the menu after it.
class PlayWatch : public vpc::test::FrameHost {
public:
    bool played = false, userModeInGame = false, userModeAfter = true, gameOver = false;
    int32_t score = 0;
    blast::BlastLevelRecord record{};
    void OnFrame(vpc::Machine& m) override {
        if (m.programStack.empty()) return;
        const blast::BlastGlobals& g = blast::Game();
        if (g.play.levelsPlayed != 0 && !played) {
            played = true;
            userModeInGame = g.play.userLevelMode;
            record = g.record;
        }
        if (!played) return;
        userModeAfter = g.play.userLevelMode;
        gameOver = gameOver || g.play.gameOverFlag;
        score = shootingframe::Frame().GameScore;  // kept after the game
    }
};

// Record 0 saved with a block at (1, 5), then one more at (2, 5) unsaved on record 1: "P" plays
// record 0 of the file (the setup's start level) as saved. Its pile leaves no room for long;
// the game ends and the menu is back on item 2, where Up, Up and Enter ask the quit question.
// Both builds play it alike.
TEST(BlastEditor, PlayPlaysTheStartLevelsRecordAsLastSavedAndComesBackToTheMenu) {
    Bytes levels = UserLevels();
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 20; ++y)
            levels[Cell(0, x, y)] = static_cast<uint8_t>(y < 6 || x == 1 + y % 10 ? 0 : x == 3 && y == 18 ? 8 : 1 + (x + y) % 7);
    const struct {
        const char* build;
        void (*entry)();
    } builds[] = {{"VGA", programs::Blokan4VMain}, {"CGA", programs::Blokan4CMain}};
    for (const auto& b : builds) {
        SCOPED_TRACE(b.build);
        const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), vpc::test::MakeTempDir("blast-editor-play"));
        vpc::test::WriteHostFile(dir + "/T4B.UUU", levels);
        const std::string keys = "60 Down\n+10 Enter\n150 Down\n+5 Down\n+5 Down\n+5 Down\n+5 c\n+5 Space\n+5 S\n+5 PgUp\n+5 Right\n+5 Space\n+5 P\n"
                                 "6000 Up\n+10 Up\n+20 Enter\n+40 Enter\n";
        PlayWatch watch;
        const vpc::test::EntryRun run = vpc::test::RunEntryOnDrive(b.entry, dir, "", keys, 30000, [&](const vpc::Machine&) { return &watch; });
        EXPECT_EQ(run.exitCode, 0) << "the menu took the quit question";
        ASSERT_TRUE(watch.played);
        EXPECT_TRUE(watch.userModeInGame);
        EXPECT_FALSE(watch.userModeAfter);
        Bytes saved(levels.begin(), levels.begin() + 200);
        saved[Cell(0, 1, 5)] = 2;
        EXPECT_EQ(Bytes(watch.record.begin(), watch.record.end()), saved);
        Bytes file = levels;
        file[Cell(0, 1, 5)] = 2;
        EXPECT_EQ(vpc::test::ReadHostBytes(dir + "/T4B.UUU"), file);
        std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
    }
}

// The cursor on (2, 15), a block of colour 4 on record 0, blinks between the brush (colour 1)
// and an empty cell, never the block; moved on, it leaves the block drawn again.
TEST(BlastEditor, TheCursorBlinksTheBrushAndAnEmptyCellAndLeavesTheCellsValue) {
    std::string keys = "60 Down\n+10 Enter\n150 Right\n";
    for (int i = 0; i < 14; ++i) keys += "+5 Down\n";
    keys += "255 Right\n400 Esc\n+60 Up\n+10 Up\n+20 Enter\n+40 Enter\n";
    std::string shots = " --screenshot 300:@/left.png";
    for (int t = 230; t < 250; ++t) shots += " --screenshot " + std::to_string(t) + ":@/blink" + std::to_string(t) + ".png";
    const Bytes levels = UserLevels();
    const vpc::test::PackageRun run = vpc::test::RunOnPackageCopy("Blokan4V", "blast-editor-blink", keys, {{"T4B.UUU", levels}}, "--seed 7 --max-ticks 30000" + shots);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(levels[Cell(0, 2, 15)], 4);
    const Bytes palette = vpc::test::PackageFile("pilado4.plt");
    const int px = 112 + 8 * 2, py = 2 + 8 * 15;
    std::set<uint32_t> seen;
    for (int t = 230; t < 250; ++t) seen.insert(vpc::test::ReadScreenshot(run.temp + "/blink" + std::to_string(t) + ".png").at(px, py + 3));
    EXPECT_EQ(seen, (std::set<uint32_t>{vpc::test::ShownColour(palette, 1), vpc::test::ShownColour(palette, 0)}));
    EXPECT_EQ(vpc::test::ReadScreenshot(run.temp + "/left.png").at(px, py + 3), vpc::test::ShownColour(palette, 4));
}

// A user level may hold a full row: record 0's bottom row is full, the target in it. The first
// piece that is fixed clears it (15 + 30), the level is complete and the game ends there,
// without game over, and the menu comes back.
TEST(BlastEditor, ACompletedUserLevelEndsTheGameWithoutGameOver) {
    Bytes levels = UserLevels();
    std::fill(levels.begin(), levels.begin() + 200, uint8_t{0});
    for (int x = 1; x <= 10; ++x) levels[Cell(0, x, 20)] = static_cast<uint8_t>(x == 5 ? 8 : 3);
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), vpc::test::MakeTempDir("blast-editor-done"));
    vpc::test::WriteHostFile(dir + "/T4B.UUU", levels);
    PlayWatch watch;
    const vpc::test::EntryRun run = vpc::test::RunEntryOnDrive(programs::Blokan4VMain, dir, "", "60 Down\n+10 Enter\n150 P\n1500 Up\n+10 Up\n+20 Enter\n+40 Enter\n", 30000,
                                                               [&](const vpc::Machine&) { return &watch; });
    EXPECT_EQ(run.exitCode, 0) << "the menu took the quit question";
    ASSERT_TRUE(watch.played);
    EXPECT_FALSE(watch.gameOver);
    EXPECT_EQ(watch.score, 45);
    EXPECT_FALSE(watch.userModeAfter);
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}
