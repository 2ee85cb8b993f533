// The numbers game on CGA: the title menu over T2C.DAT, the play screen and the level editor as
// the screenshots show them in the four colours of the CGA palette; CBLOCK.NUM read block by
// block with its bad blocks blank; the landings, bombs and removals drawn through the graphics
// library leaving the board on screen as the grids say; the CGA title menu without the hidden
// sequence; the exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/panels.h"
#include "games/numbers/numbers_board.h"
#include "games/numbers/numbers_cga.h"
#include "games/numbers/numbers_draw.h"
#include "games/numbers/numbers_game.h"
#include "games/numbers/numbers_state.h"
#include "games/numbers/numbers_tiles.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "programs/entries.h"
#include "runtime/cga_kit.h"
#include "tests/support/host_files.h"
#include "tests/support/numbers_fixture.h"
#include "tests/support/test_support.h"

using namespace vpc;
using numbers_fixture::Bytes;
using numbers_fixture::CgaMemoryPixel;
using numbers_fixture::NumbersLevel;
using numbers_fixture::Repeat;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kC0[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};  // black, green, red, yellow
constexpr uint32_t kTileBytes = 37;

using Pixels = std::vector<uint8_t>;  // 320x200 CGA colours 0-3

Pixels Decode(const uint8_t* memory) {
    Pixels px(64000);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) px[static_cast<size_t>(320 * y + x)] = CgaMemoryPixel(memory, x, y);
    return px;
}

// A screenshot as CGA colours; a colour outside the four fails.
Pixels ShotColours(const std::string& path) {
    const std::vector<uint32_t> shot = test::ReadScreenshot(path).px;
    Pixels px(shot.size());
    for (size_t i = 0; i < shot.size(); ++i) {
        const auto* at = std::find(std::begin(kC0), std::end(kC0), shot[i] & 0xFFFFFF);
        EXPECT_NE(at, std::end(kC0)) << std::hex << shot[i] << " at " << std::dec << i;
        px[i] = static_cast<uint8_t>(at - std::begin(kC0));
    }
    return px;
}

uint8_t At(const Pixels& px, int x, int y) { return px[static_cast<size_t>(320 * y + x)]; }

// The screen a drawing leaves on a cleared CGA screen.
Pixels Drawn(const std::function<void()>& draw) {
    Pixels px;
    test::InCgaProgram([&](const std::string&) {
        draw();
        px = Decode(Pc().cga.data());
    });
    return px;
}

// Pixels of the box that differ between the two screens.
int Differing(const Pixels& a, const Pixels& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += At(a, x, y) != At(b, x, y);
    return n;
}

int Count(const Pixels& px, int x1, int y1, int x2, int y2, uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += At(px, x, y) == colour;
    return n;
}

// Pixel (x, y) of tile code's block in CBLOCK.NUM.
uint8_t TilePixel(const Bytes& file, int code, int x, int y) {
    const uint8_t byte = file[static_cast<size_t>(kTileBytes * code + 4 + 3 * y + (x >> 2))];
    return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

// Whether the cell (column 1-15, row 1-15) of the screen shows the tile code's block.
bool CellShows(const Pixels& px, const Bytes& file, int column, int row, int code) {
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (At(px, 25 + 11 * (column - 1) + x, 17 + 11 * row + y) != TilePixel(file, code, x, y)) return false;
    return true;
}

// Level tiles of many kinds in rows 14 and 15, and no true relation among them.
Bytes ShowLevel() { return NumbersLevel({"0123456789", "+-*/<>=()#"}); }

test::PackageRun RunBlokan2C(const std::string& tag, const std::string& keys, const std::string& options,
                             const Bytes& levels = Repeat(ShowLevel(), 99)) {
    return test::RunOnPackageCopy("Blokan2C", tag, keys, {{"LEVEL.NUM", levels}, {"T23.REC", std::nullopt}},
                                  "--seed 7 " + options);
}

// Every cell of the level record but the one skipped shows its level tile, or is black.
void ExpectBoardShows(const Pixels& px, const Bytes& level, const std::string& what, int skipColumn, int skipRows) {
    const Bytes file = test::PackageFile("CBLOCK.NUM");
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 15; ++c) {
            if (c == skipColumn && r <= skipRows) continue;
            const int code = level[static_cast<size_t>(15 * (r - 1) + c - 1)];
            EXPECT_TRUE(CellShows(px, file, c, r, code)) << what << ": cell " << c << "," << r << " code " << code;
        }
}

}  // namespace

TEST(NumbersCga, TheTitleMenuShowsT2CUnderItsCaptionsAndQuitsWith0) {
    const Bytes title = test::PackageFile("T2C.DAT");
    ASSERT_EQ(title.size(), 16384u);
    const test::PackageRun run = RunBlokan2C("numbers-cga-title", "60 Up\n70 Enter\n80 Enter\n",
                                             "--max-ticks 1000 --screenshot 20:@/title.png --screenshot 65:@/item5.png");
    EXPECT_EQ(run.exitCode, 0);
    const Pixels shot = ShotColours(run.temp + "/title.png");
    const Pixels picture = Decode(title.data());
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (!(x >= 225 && x <= 295 && y >= 85 && y <= 180)) differing += At(shot, x, y) != At(picture, x, y);
    EXPECT_EQ(differing, 0) << "outside the captions the screen is the picture";
    // The chosen item is a block of colour 1 with its glyphs cut out.
    auto chosen = [](const Pixels& px, int y) { return Count(px, 232, y, 247, y + 14, 1) > 120; };
    EXPECT_TRUE(chosen(shot, 88));
    EXPECT_FALSE(chosen(shot, 160));
    const Pixels item5 = ShotColours(run.temp + "/item5.png");
    EXPECT_TRUE(chosen(item5, 160)) << "Up on item 1 goes to item 5";
    EXPECT_FALSE(chosen(item5, 88));
}

TEST(NumbersCga, ThePlayScreenShowsTheLevelInTheCgaTilesWithPatternFramesAndTheGreenStrip) {
    const test::PackageRun run = RunBlokan2C("numbers-cga-play", "", "--max-ticks 130 --screenshot 110:@/play.png RACE 3 C:");
    const Pixels px = ShotColours(run.temp + "/play.png");
    ExpectBoardShows(px, ShowLevel(), "play screen", 8, 13);  // the falling tile's way
    // The side panel's frame reaches into the strip's last row.
    EXPECT_EQ(Count(px, 0, 0, 319, 9, 1), 320 * 10) << "the top strip in colour 1";
    // The frames: a band of fill pattern 5 (board) and 9 (side panel) in colour 3, five pixels
    // wide, round a black inside; the first level's background in fill type 1.
    const Pixels expected = Drawn([] {
        gameframe::CgaFillBackground(1);
        vpc::SetFillStyle(5, 3);
        vpc::Bar(20, 12, 194, 197);
        vpc::SetFillStyle(9, 3);
        vpc::Bar(210, 10, 290, 110);
    });
    EXPECT_EQ(Differing(px, expected, 0, 11, 19, 199), 0) << "the background";
    EXPECT_EQ(Differing(px, expected, 20, 12, 194, 16), 0) << "the board's frame, top";
    EXPECT_EQ(Differing(px, expected, 20, 193, 194, 197), 0) << "the board's frame, bottom";
    EXPECT_EQ(Differing(px, expected, 210, 11, 290, 14), 0) << "the side panel's frame, top";
    EXPECT_EQ(Differing(px, expected, 286, 15, 290, 110), 0) << "the side panel's frame, right";
    EXPECT_GT(Count(px, 20, 12, 194, 16, 3), 50);
    EXPECT_GT(Count(px, 217, 61, 277, 68, 1), 4) << "the score in colour 1";
    EXPECT_GT(Count(px, 246, 36, 273, 43, 1), 4) << "the level number in colour 1";
    EXPECT_GT(Count(px, 217, 73, 281, 88, 1), 20) << "the preview's caption";
    EXPECT_NE(At(px, 215, 145), 0) << "the clock's ridge frame";
    EXPECT_GT(Count(px, 220, 150, 270, 165, 0), 0);
    EXPECT_GT(Count(px, 220, 150, 270, 165, 3), 10) << "the clock's text";
}

TEST(NumbersCga, TheEditorShowsFill2APatternFramePlainKeysAndInverseWordsAndSaves) {
    // Item 2: the editor on level 1; "7" placed at (1, 1) and saved, then Esc and quit.
    const test::PackageRun run =
        RunBlokan2C("numbers-cga-editor", "40 Down\n45 Enter\n100 7\n105 Space\n110 s\n200 Esc\n240 Up\n242 Up\n250 Enter\n260 Enter\n",
                    "--max-ticks 2000 --screenshot 90:@/editor.png --screenshot 118:@/saved.png");
    EXPECT_EQ(run.exitCode, 0);
    const Bytes stored = test::ReadHostBytes(run.dir + "/LEVEL.NUM");
    ASSERT_EQ(stored.size(), 99u * 225u);
    Bytes level1 = ShowLevel();
    level1[0] = numbers::LevelTileFor('7');
    EXPECT_TRUE(std::equal(level1.begin(), level1.end(), stored.begin())) << "record 1 written";
    EXPECT_TRUE(std::equal(stored.begin() + 225, stored.end(), Repeat(ShowLevel(), 98).begin())) << "only record 1";

    const Pixels px = ShotColours(run.temp + "/editor.png");
    ExpectBoardShows(px, ShowLevel(), "editor", 1, 1);  // the cursor's cell flickers
    const Pixels expected = Drawn([] {
        gameframe::CgaFillBackground(2);
        vpc::SetFillStyle(5, 3);
        vpc::Bar(20, 23, 194, 197);
    });
    EXPECT_EQ(Differing(px, expected, 0, 0, 19, 199), 0) << "the background in fill type 2";
    EXPECT_EQ(Differing(px, expected, 20, 23, 194, 27), 0) << "the board's frame";
    // Row y 10: the space bar's three key glyphs plain (ink on black), "place tile" inverse.
    const int keyInk = Count(px, 200, 10, 247, 24, 1), wordInk = Count(px, 248, 10, 311, 24, 1);
    EXPECT_GT(keyInk, 20);
    EXPECT_LT(keyInk, 48 * 15 / 2);
    EXPECT_GT(wordInk, 64 * 15 / 2);
    EXPECT_EQ(Count(px, 200, 159, 305, 191, 2) > 5, true) << "the level number in colour 2";
    EXPECT_NE(At(px, 200, 159), 0) << "the level box's shaded frame";
    const Pixels saved = ShotColours(run.temp + "/saved.png");
    EXPECT_GT(Count(saved, 208, 10, 303, 24, 1), 50) << "the saved message";
    EXPECT_EQ(Count(saved, 200, 26, 315, 155, 1), 0) << "alone in the legend panel";
}

TEST(NumbersCga, TheTileFileIsReadBlockByBlockAndABadOrShortBlockIsBlank) {
    const Bytes package = test::PackageFile("CBLOCK.NUM");
    ASSERT_EQ(package.size(), 42u * kTileBytes);
    Bytes spoilt = package;
    spoilt[5 * kTileBytes] = 9;                            // block 5: a 10-pixel-wide header
    spoilt[7 * kTileBytes + 2] = 200;                      // block 7: 201 rows
    spoilt.resize(40 * kTileBytes + 20);                   // block 40 cut short, 41 missing
    Bytes blank(kTileBytes, 0);
    blank[0] = blank[2] = 10;
    test::InCgaProgram([&](const std::string& dir) {
        for (const auto& e : fs::directory_iterator(test::PackageDir()))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir + "/" + e.path().filename().string());
        test::WriteHostFile(dir + "/CBLOCK.NUM", spoilt);
        gameframe::Frame().form = &numbers::NumbersCgaForm();
        numbers::NumbersCgaLoadGameData();
        const auto& images = numbers::CgaGame().tileImages;
        for (int code = 0; code < 42; ++code) {
            const Bytes& image = images[static_cast<size_t>(code)];
            const bool bad = code == 5 || code == 7 || code >= 40;
            const Bytes want = bad ? blank : Bytes(package.begin() + kTileBytes * code, package.begin() + kTileBytes * (code + 1));
            EXPECT_EQ(image, want) << "code " << code;
        }
        // A blank block draws black; a cell and the falling tile are put where the game says.
        vpc::SetFillStyle(vpc::SolidFill, 3);
        vpc::Bar(0, 0, 319, 199);
        numbers::DrawCellTile(5, 1, 15);
        numbers::DrawTileAt(3, 102, 18);
        const Pixels px = Decode(Pc().cga.data());
        EXPECT_EQ(Count(px, 25, 182, 35, 192, 0), 121);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) ASSERT_EQ(At(px, 102 + x, 18 + y), TilePixel(package, 3, x, y));
        numbers::NumbersCgaFreeGameData();
        for (const Bytes& image : images) EXPECT_TRUE(image.empty());
    });
}

// The landings' animations of both builds: after drops that push columns up, bombs and a
// removal, every cell on screen shows the tile the grids hold there.
TEST(NumbersCga, LandingsBombsAndRemovalsLeaveTheBoardOnScreenAsTheGridsSay) {
    struct Build {
        const char* driver;
        const gameframe::GameForm& (*form)();
    };
    for (const Build& b : {Build{"SVGA256", numbers::NumbersVgaForm}, Build{"CGA", numbers::NumbersCgaForm}}) {
        test::InGraphicsProgram(b.driver, [&](const std::string& dir) {
            for (const auto& e : fs::directory_iterator(test::PackageDir()))
                if (e.is_regular_file()) fs::copy_file(e.path(), dir + "/" + e.path().filename().string());
            test::WriteHostFile(dir + "/LEVEL.NUM", Repeat(NumbersLevel({"9....", "3....", "1.7.5"}), 60));
            gameframe::Frame().form = &b.form();
            b.form().loadGameData();
            numbers::NumbersGlobals& g = numbers::Game();
            g.GameLevel = 1;
            numbers::NumbersLoadLevel();
            g.backgroundNumber = 1;
            numbers::NumbersPlayScreen();
            // Column 1 pushed up, tiles in empty columns, bombs on the level's 7 and on a tile,
            // "<" pushing a 4 up, then "3" completes 2<3 in row 15, which goes and lets
            // columns 1-3 slide down.
            for (const auto& [symbol, column] : std::vector<std::pair<char, int>>{
                     {'2', 1}, {'8', 6}, {'B', 3}, {'4', 2}, {'<', 2}, {'6', 9}, {'B', 9}, {'=', 5}, {'5', 5}, {'3', 3}}) {
                numbers_fixture::DropInto(symbol, column);
            }
            const bool cga = std::string(b.driver) == "CGA";
            for (int r = 1; r <= 15; ++r)
                for (int c = 1; c <= 15; ++c) {
                    const uint8_t level = numbers::LevelCell(r, c);
                    const char symbol = numbers::CharCell(r, c);
                    const uint8_t code = level != 0 ? level : symbol == ' ' ? 0 : numbers::FallingTileFor(symbol);
                    const int x0 = 25 + 11 * (c - 1), y0 = 17 + 11 * r;
                    bool same = true;
                    for (int y = 0; y < 11 && same; ++y)
                        for (int x = 0; x < 11 && same; ++x) {
                            if (cga) {
                                const Bytes& block = numbers::CgaGame().tileImages[code];
                                same = CgaMemoryPixel(Pc().cga.data(), x0 + x, y0 + y) == TilePixel(block, 0, x, y);
                            } else {
                                same = Pc().vga[static_cast<size_t>(320 * (y0 + y) + x0 + x)] ==
                                       g.tileImages[code][static_cast<size_t>(4 + 11 * y + x)];
                            }
                        }
                    EXPECT_TRUE(same) << b.driver << ": cell " << c << "," << r << " '" << symbol << "'";
                }
            EXPECT_EQ(g.GameScore, 15 + 9) << b.driver << ": 2<3 was removed";
            EXPECT_EQ(numbers::RowText(15).substr(0, 6), "14  58") << b.driver;
            if (b.form().freeGameData) b.form().freeGameData();
            else gameframe::FreeGameData();
        });
    }
}

namespace {

// What the title menu let through: the highest level limit and start level seen, and whether
// the editor's cursor reached column 2.
class MenuWatch : public test::FrameHost {
public:
    void OnFrame(Machine& m) override {
        if (m.programStack.empty()) return;
        maxLevelLimit = std::max(maxLevelLimit, gameframe::Settings().LevelLimit);
        maxStartLevel = std::max(maxStartLevel, gameframe::Settings().StartLevel);
        cursorInColumn2 = cursorInColumn2 || numbers::Game().tileColumn == 2;
    }
    int maxLevelLimit = 0, maxStartLevel = 0;
    bool cursorInColumn2 = false;
};

}  // namespace

TEST(NumbersCga, TheCgaTitleMenuHasNoHiddenSequenceAndKeepsKeysLeftAfterAnItem) {
    struct Case {
        ProgramEntry entry;
        int levelLimit;
        bool settingsRan;
    };
    // The hidden sequence; the editor, left with Esc and Down typed during its saved message;
    // then Enter and Right. VGA lifts the limit to the file's 99 records and drops the Down:
    // Enter opens the editor again, whose cursor Right moves. CGA does neither: Down moves the
    // menu to the settings, whose start level Right raises.
    for (const Case& c : {Case{programs::Blokan2VMain, 99, false}, Case{programs::Blokan2CMain, 50, true}}) {
        const std::string dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir("numbers-cga-menu"));
        test::WriteHostFile(dir + "/LEVEL.NUM", Repeat(ShowLevel(), 99));
        test::TestMachine tm;
        MenuWatch watch;
        test::RunEntryWithKeys(tm.m, c.entry, dir, "",
                               "30 Z\n32 Q\n34 X\n70 Down\n75 Enter\n120 s\n124 Esc\n124 Down\n250 Enter\n280 Right\n", watch, 330);
        EXPECT_EQ(watch.maxLevelLimit, c.levelLimit);
        EXPECT_EQ(watch.maxStartLevel, c.settingsRan ? 2 : 1);
        EXPECT_EQ(watch.cursorInColumn2, !c.settingsRan);
    }
}
TEST(NumbersCga, Rerun_2CEndsWith1WithoutItsTwoArgumentsAndWith0WithoutALog) {
    const test::PackageChanges noLog = {{"T23.REC", std::nullopt}};
    EXPECT_EQ(test::RunOnPackageCopy("Rerun_2C", "numbers-cga-args", "", noLog, "--max-ticks 500 3").exitCode, 1);
    EXPECT_EQ(test::RunOnPackageCopy("Rerun_2C", "numbers-cga-nolog", "", noLog, "--max-ticks 500 3 C:").exitCode, 0);
}

TEST(NumbersCga, AFreeGameThatRanksIsEnteredInTheTopTenThroughTheCgaEntry) {
    // Level 1 is "3.4=7": the first tile, a "+" (seed 4), moved to column 2 and dropped wins
    // it (250 + 25 and the level's 1000); Esc in level 2 ends the game with exit code 1.
    std::string keys = "40 Enter\n";
    for (int i = 0; i < 6; ++i) keys += std::to_string(120 + 2 * i) + " Left\n";
    keys += "140 Space\n400 Esc\n600 Backspace\n700 Z\n705 E\n710 D\n720 Enter\n800 Up\n820 Enter\n840 Enter\n";
    Bytes levels = Repeat(NumbersLevel({"3.4=7"}), 1);
    const Bytes rest = Repeat(NumbersLevel({"1.2"}), 59);
    levels.insert(levels.end(), rest.begin(), rest.end());
    const test::PackageRun run = test::RunOnPackageCopy("Blokan2C", "numbers-cga-topten", keys,
                                                        {{"LEVEL.NUM", levels}, {"TopTen.Num", Bytes(260, 0)}},
                                                        "--seed 4 --max-ticks 3000 --screenshot 100:@/level1.png "
                                                        "--screenshot 380:@/level2.png --screenshot 650:@/entry.png");
    EXPECT_EQ(run.exitCode, 1);
    const Bytes table = test::ReadHostBytes(run.dir + "/TopTen.Num");
    ASSERT_EQ(table.size(), 260u);
    EXPECT_EQ(table[0], 2) << "the game ended in level 2";
    EXPECT_EQ(static_cast<int32_t>(table[5] | (table[6] << 8) | (table[7] << 16) | (table[8] << 24)), 1275);
    EXPECT_EQ(std::string(table.begin() + 11, table.begin() + 11 + table[10]), "ZED");
    // The backgrounds go 1, 2, 3, 4, 1, ...: the second level's is fill type 2.
    for (int level : {1, 2}) {
        const Pixels background = Drawn([&] { gameframe::CgaFillBackground(static_cast<int16_t>(level)); });
        const Pixels shot = ShotColours(run.temp + "/level" + std::to_string(level) + ".png");
        EXPECT_EQ(Differing(shot, background, 0, 11, 19, 199), 0) << "level " << level;
    }
    const Pixels entry = ShotColours(run.temp + "/entry.png");
    EXPECT_NE(At(entry, 75, 40), 0) << "the entry box's shaded frame";
}
