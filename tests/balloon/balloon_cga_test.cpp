// The balloon game on CGA: its pictures (the cell images in blocks of the graphics driver's
// image size, the title in CGA memory's layout), the title menu and play screen as the
// screenshots show them in the four colours of the CGA palette, and the rules' CGA timing: rows
// cleared without flashing, the faster game-over picture, the balloon stepped from the play
// loop.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "games/balloon/balloon_cga.h"
#include "games/balloon/balloon_game.h"
#include "games/balloon/balloon_well.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "tests/support/balloon_fixture.h"
#include "tests/support/dialog_test_util.h"
#include "tests/support/test_support.h"

using namespace vpc;
using namespace balloon_fixture;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kC0[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};  // black, green, red, yellow

// Pixel (x, y) of a picture of CGA memory.
uint8_t CgaMemoryPixel(const Bytes& memory, int x, int y) {
    const uint8_t byte = memory[static_cast<size_t>((y & 1) * 0x2000 + (y >> 1) * 80 + (x >> 2))];
    return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

// Pixel (x, y) of a CGA ImageBlock starting at `at` in the bytes.
uint8_t BlockPixel(const Bytes& bytes, size_t at, int x, int y) {
    const int width = (bytes[at] | (bytes[at + 1] << 8)) + 1;
    const size_t rowBytes = static_cast<size_t>(width + 3) / 4;
    const uint8_t byte = bytes[at + 4 + static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x >> 2)];
    return static_cast<uint8_t>((byte >> (6 - 2 * (x & 3))) & 3);
}

uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y * 320 + x)]; }

void ExpectOnlyCgaColours(const std::vector<uint32_t>& px, const std::string& what) {
    std::set<uint32_t> seen(px.begin(), px.end());
    for (uint32_t c : seen) EXPECT_TRUE(c == kC0[0] || c == kC0[1] || c == kC0[2] || c == kC0[3]) << what << std::hex << ": colour " << c;
    EXPECT_GE(seen.size(), 3u) << what << ": a picture, not a blank screen";
}

int RunBlokan1C(const std::string& dir, const std::string& args, const std::string& keys, const std::string& extra) {
    test::WriteHostText(dir + "/../keys.txt", keys);
    return test::RunExecutable("Blokan1C", "--dir " + dir + " --keys " + dir + "/../keys.txt --seed 7 " + extra + " " + args);
}

std::string PackageCopy(const std::string& tag) { return test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag)); }

}  // namespace

TEST(BalloonCga, CellFileHoldsBlocksOfTheDriversImageSize) {
    const Bytes file = test::PackageFile("CBLOCK.KID");
    test::InCgaProgram([&](const std::string&) {
        const uint16_t cell = ImageSize(0, 0, 8, 8), balloonBlock = ImageSize(10, 20, 28, 38);
        EXPECT_EQ(cell, 31);
        EXPECT_EQ(balloonBlock, 99);
        ASSERT_EQ(file.size(), 16u * cell + balloonBlock);
        // Each block put and taken back with the driver is the same block.
        for (size_t at = 0; at < file.size(); at += cell) {
            const bool balloon = at == 16u * cell;
            const int side = balloon ? 19 : 9;
            EXPECT_EQ(file[at] | (file[at + 1] << 8), side - 1) << at;
            EXPECT_EQ(file[at + 2] | (file[at + 3] << 8), side - 1) << at;
            PutImage(30, 40, file.data() + at, CopyPut);
            std::vector<uint8_t> back(ImageSize(30, 40, static_cast<int16_t>(30 + side - 1), static_cast<int16_t>(40 + side - 1)));
            GetImage(30, 40, static_cast<int16_t>(30 + side - 1), static_cast<int16_t>(40 + side - 1), back.data());
            EXPECT_TRUE(std::equal(back.begin(), back.end(), file.begin() + static_cast<long>(at))) << at;
            if (balloon) break;
        }
    });
    // The sixteen cell values look different from each other.
    std::set<Bytes> looks;
    for (size_t v = 0; v < 16; ++v) looks.insert(Bytes(file.begin() + static_cast<long>(31 * v), file.begin() + static_cast<long>(31 * v + 31)));
    EXPECT_EQ(looks.size(), 16u);
}

TEST(BalloonCga, TitleMenuShowsTheCgaTitleAndComesBackWholeAfterAnItem) {
    const Bytes title = test::PackageFile("T1C.DAT");
    ASSERT_EQ(title.size(), 16384u);
    for (int y = 88; y <= 174; ++y) {
        for (int x = 232; x <= 287; ++x) ASSERT_EQ(CgaMemoryPixel(title, x, y), 0) << "the captions' area is black: " << x << "," << y;
    }
    const std::string dir = PackageCopy("cga-title");
    const std::string shots = " --screenshot 20:" + dir + "/../start.png --screenshot 70:" + dir + "/../item4.png --screenshot 100:" + dir +
                              "/../table.png --screenshot 160:" + dir + "/../back.png";
    // Down three times to item 4 (the top ten), Enter, a key back; Down to item 5 and yes.
    const int code = RunBlokan1C(dir, "", "40 Down\n45 Down\n50 Down\n80 Enter\n130 Space\n200 Down\n220 Enter\n240 Enter\n",
                                 "--max-ticks 2000" + shots);
    EXPECT_EQ(code, 0);
    const auto start = test::ReadScreenshot(dir + "/../start.png").px;
    ExpectOnlyCgaColours(start, "title");
    // Outside the captions the screen is the picture, colour for colour.
    int differing = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (x >= 230 && x <= 290 && y >= 86 && y <= 177) continue;
            differing += At(start, x, y) != kC0[CgaMemoryPixel(title, x, y)];
        }
    }
    EXPECT_EQ(differing, 0);
    // The chosen item is a solid block of colour 1 with its glyphs cut out: most of its first
    // caption's 16x15 pixels are colour 1; a plain caption's are mostly black.
    auto chosen = [](const std::vector<uint32_t>& px, int y) {
        int n = 0;
        for (int yy = y; yy < y + 15; ++yy) {
            for (int x = 232; x <= 247; ++x) n += At(px, x, yy) == kC0[1];
        }
        return n > 120;
    };
    EXPECT_TRUE(chosen(start, 88));
    EXPECT_FALSE(chosen(start, 160));
    const auto item4 = test::ReadScreenshot(dir + "/../item4.png").px;
    EXPECT_TRUE(chosen(item4, 142));
    EXPECT_FALSE(chosen(item4, 88));
    const auto table = test::ReadScreenshot(dir + "/../table.png").px;
    ExpectOnlyCgaColours(table, "top ten");
    EXPECT_NE(table, item4);
    EXPECT_EQ(test::ReadScreenshot(dir + "/../back.png").px, item4) << "the screen saved around the item comes back";
}

TEST(BalloonCga, PlayScreenShowsTheLevelInTheCellImages) {
    std::vector<std::string> rows(18, "............");
    rows[12] = "BB..........";
    rows[13] = "BB..........";
    rows[15] = "12345tTX12..";
    rows[16] = "X.X.X.X.X.X.";
    rows[17] = "XXXXXXXXXXX.";
    const Bytes level = LevelRecord(rows);
    const std::string dir = PackageCopy("cga-play");
    test::WriteHostFile(dir + "/LEVEL.KID", Repeat(level, 120));
    const std::string shot = dir + "/../play.png";
    EXPECT_EQ(RunBlokan1C(dir, "RACE 3 C:", "60 Esc\n", "--max-ticks 3000 --screenshot 40:" + shot), 1);
    const auto px = test::ReadScreenshot(shot).px;
    ExpectOnlyCgaColours(px, "play screen");
    const Bytes cells = test::PackageFile("CBLOCK.KID");
    int blocks = 0;
    for (int r = 15; r <= 18; ++r) {
        for (int c = 1; c <= 12; ++c) {
            const uint8_t v = level[static_cast<size_t>((r - 1) * 12 + c - 1)];
            const int x = 58 + 10 * c, y = 2 + 10 * r;
            for (int dy = 0; dy < 10; ++dy) {
                for (int dx = 0; dx < 10; ++dx) {
                    // a block's 9x9 image, its gap and an empty cell black
                    const uint8_t want = v != 0 && dx < 9 && dy < 9 ? BlockPixel(cells, 31u * (v - 1u), dx, dy) : 0;
                    ASSERT_EQ(At(px, x + dx, y + dy), kC0[want]) << "row " << r << " column " << c << " pixel " << dx << "," << dy;
                }
            }
            blocks += v != 0;
        }
    }
    EXPECT_GT(blocks, 20);
    // the score "0" and the level "100" in colour 1, the clock in its frame
    int green = 0;
    for (int y = 57; y <= 65; ++y) {
        for (int x = 214; x <= 268; ++x) green += At(px, x, y) == kC0[1];
    }
    EXPECT_GT(green, 5);
    EXPECT_NE(At(px, 215, 145), kC0[0]) << "the clock's ridge frame";
}

TEST(BalloonCga, RowsClearWithoutFlashingAndTheGameOverPictureIsQuicker) {
    struct Build {
        const char* name;
        const gameframe::GameForm& (*form)();
        const char* driver;
    };
    struct Timing {
        uint64_t lockTicks = 0, fillTicks = 0;
        int32_t score = 0;
        bool rowsEmpty = false;
    };
    auto measure = [](const Build& b) {
        Timing t;
        test::InGraphicsProgram(b.driver, [&](const std::string& dir) {
            for (const auto& e : fs::directory_iterator(test::PackageDir()))
                if (e.is_regular_file()) fs::copy_file(e.path(), dir + "/" + e.path().filename().string());
            gameframe::Frame().form = &b.form();
            b.form().loadGameData();
            balloon::BalloonGlobals& g = balloon::Game();
            // rows 17 and 18 full but for columns 5 and 6, where a square lands
            for (int c = 1; c <= 12; ++c) {
                if (c == 5 || c == 6) continue;
                g.board[17][static_cast<size_t>(c)] = 9;
                g.board[18][static_cast<size_t>(c)] = 10;
            }
            g.shape = 2;
            g.colour = 3;
            g.rotation = 0;
            g.column = 5;
            g.row = 17;
            balloon::BalloonDrawBoard();
            balloon::BalloonDrawPiece(2, 0);
            const uint64_t tick = TicksToNs(1);
            uint64_t t0 = Pc().now;
            balloon::BalloonLockPiece();
            t.lockTicks = (Pc().now - t0) / tick;
            t.score = g.GameScore;
            t.rowsEmpty = true;
            for (int c = 1; c <= 12; ++c) t.rowsEmpty = t.rowsEmpty && g.board[17][static_cast<size_t>(c)] == 0 && g.board[18][static_cast<size_t>(c)] == 0;
            for (int c = 1; c <= 12; ++c) g.board[18][static_cast<size_t>(c)] = 9;
            t0 = Pc().now;
            balloon::BalloonGameOverFill();
            t.fillTicks = (Pc().now - t0) / tick;
        });
        return t;
    };
    const Timing vga = measure({"VGA", balloon::BalloonVgaForm, "SVGA256"});
    const Timing cga = measure({"CGA", balloon::BalloonCgaForm, "CGA"});
    for (const Timing* t : {&vga, &cga}) {
        EXPECT_EQ(t->score, 25 + 10 * 2 * 2) << "the same points";
        EXPECT_TRUE(t->rowsEmpty);
    }
    // VGA flashes the rows ten times (about 10 ticks) before the cascade pause of 15 hundredths.
    EXPECT_GE(vga.lockTicks, 10u);
    EXPECT_LE(cga.lockTicks, 4u) << "only the cascade pause";
    EXPECT_LT(cga.fillTicks + 5, vga.fillTicks);
}

TEST(BalloonCga, TheBalloonStepsFromThePlayLoopEverySecondTick) {
    // No keys: the first piece falls while the balloon rises through open sky; the gravity
    // steps logged before the level is won measure the balloon's time: two ticks a step on CGA,
    // three on VGA (the timer interrupt moves it there).
    auto gravityBeforeWin = [](const char* exe) {
        const std::string dir = PackageCopy(std::string("cga-balloon-") + exe);
        test::WriteHostFile(dir + "/LEVEL.KID", Repeat(OpenSkyLevel(), 120));
        // Without the level-start sound the loop starts with the level: on VGA the timer would
        // move the balloon while the sound plays, before any gravity step is logged.
        fs::remove(dir + "/T11.Voc");
        fs::remove(dir + "/T11.VOC");
        // Esc typed during a level change is flushed at the next level's start: it is typed
        // until a level's play reads it.
        std::string keys;
        for (int t = 400; t < 900; t += 10) keys += std::to_string(t) + " Esc\n";
        test::WriteHostText(dir + "/../keys.txt", keys);
        EXPECT_EQ(test::RunExecutable(exe, "--dir " + dir + " --keys " + dir + "/../keys.txt --seed 7 --max-ticks 3000 RACE 3 C:"), 1);
        const Bytes log = test::ReadHostBytes(dir + "/T13.REC");
        int zeros = 0;
        for (size_t i = 2; i < log.size() && log[i] != 255; ++i) zeros += log[i] == 0;
        EXPECT_NE(std::find(log.begin(), log.end(), 255), log.end()) << exe << ": the level was won";
        return zeros;
    };
    const int vga = gravityBeforeWin("Blokan1V");
    const int cga = gravityBeforeWin("Blokan1C");
    EXPECT_GE(vga, 11);
    EXPECT_NEAR(cga * 3, vga * 2, 3) << "VGA " << vga << ", CGA " << cga;
}
