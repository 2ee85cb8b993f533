// The shooting game's CGA replay Rerun_5C: a CGA contest played by the test player to the end of
// its clock, meeting the special pattern, replays to the same end, in the game's state and in CGA
// memory; a VGA contest replays on CGA as far as the two builds' rules agree; logs cut short or
// spoilt end by themselves; the real Esc gives 1; the screens are in the four CGA colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "games/shooting/frame/shooting_frame.h"
#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_field.h"
#include "games/shooting/shooting_game.h"
#include "platform/machine.h"
#include "programs/entries.h"
#include "tests/support/host_files.h"
#include "tests/support/shooting_bot.h"
#include "tests/support/shooting_replay_runs.h"
#include "tests/support/test_support.h"

using namespace vpc;

namespace {

namespace fs = std::filesystem;
using test::Bytes;

using shooting_runs::RunResult;

// CGA memory (interleaved rows of 80 bytes) over the field, the cannon row, the score and level
// boxes.
Bytes CgaScreenArea(const Machine& m) {
    Bytes out;
    const auto append = [&](int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1 / 4; x <= x2 / 4; ++x) out.push_back(m.cga[static_cast<size_t>(0x2000 * (y & 1) + 80 * (y >> 1) + x)]);
    };
    append(100, 10, 219, 185);
    append(252, 35, 299, 94);
    return out;
}

RunResult RunProgram(ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys,
                     uint64_t stopPlayingAt, uint64_t escAt = UINT64_MAX) {
    return shooting_runs::RunProgram(entry, dir, tail, keys, CgaScreenArea, stopPlayingAt, escAt);
}

RunResult Replay(const std::string& dir, const std::string& keys = "", const std::string& tail = "3 C:") {
    return RunProgram(programs::Rerun5CMain, dir, tail, keys, 0);
}

std::string PackageCopy(const std::string& tag) {
    const std::string dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    fs::remove(dir + "/T53.REC");
    test::WriteHostFile(dir + "/T3.REC", test::Sheet({11, 22, 33, 44, 55}));
    return dir;
}

void RemoveCopy(const std::string& dir) { fs::remove_all(fs::path(dir).parent_path()); }

bool IsBlock(uint8_t cell) { return cell >= 1 && cell <= 15; }

}  // namespace

// The test player keeps a CGA contest going to 0:00; at level 4 it meets the special pattern
// and the replay, which starts at the contest's level, meets it at the same descent.
TEST(ShootingCgaReplay, AContestThatMetTheSpecialPatternReplaysToTheSameEnd) {
    const std::string dir = PackageCopy("shooting-cga-replay-contest");
    const RunResult play = RunProgram(programs::Blokan5CMain, dir, "RACE 3 C:", "", UINT64_MAX);
    EXPECT_EQ(play.exitCode, 0);
    ASSERT_TRUE(play.specialMet) << "the contest met the special pattern";
    EXPECT_GT(play.clearsAtSpecial, 75);
    EXPECT_EQ(test::SheetRecord(test::ReadHostBytes(dir + "/T3.REC"), 5), play.final.score);

    const RunResult replay = Replay(dir);
    EXPECT_EQ(replay.exitCode, 0) << "the replay ends by itself";
    ASSERT_TRUE(play.final.taken && replay.final.taken);
    EXPECT_TRUE(replay.specialMet);
    EXPECT_EQ(replay.clearsAtSpecial, play.clearsAtSpecial) << "at the same descent";
    EXPECT_EQ(replay.final.cells, play.final.cells) << "the field";
    EXPECT_EQ(replay.final.staging, play.final.staging);
    EXPECT_EQ(replay.final.score, play.final.score);
    EXPECT_EQ(replay.final.level, play.final.level);
    EXPECT_EQ(replay.final.cannon, play.final.cannon);
    EXPECT_EQ(replay.final.minutes, play.final.minutes);
    EXPECT_EQ(replay.final.seconds, play.final.seconds);
    EXPECT_TRUE(replay.final.screen == play.final.screen) << "CGA memory over the field and the panels";
    RemoveCopy(dir);
}

// A VGA contest replayed on CGA: the CGA table has the VGA patterns' shapes in other colours, so
// as long as no segment of one colour meets another of its colour, and no pattern with the CGA
// table's extra cell comes, the same blocks stand and the same score is made.
TEST(ShootingCgaReplay, AVgaContestReplaysOnCgaToTheSameBlocksAndScore) {
    const std::string dir = PackageCopy("shooting-cga-replay-vga");
    const RunResult play = RunProgram(programs::Blokan5VMain, dir, "RACE 3 C:", "", UINT64_MAX, 30 * kNsPerSec);
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_GT(play.final.score, 0);
    const RunResult replay = Replay(dir);
    EXPECT_EQ(replay.exitCode, 0);
    EXPECT_EQ(replay.final.score, play.final.score);
    for (size_t i = 0; i < play.final.cells.size(); ++i) {
        EXPECT_EQ(IsBlock(replay.final.cells[i]), IsBlock(play.final.cells[i])) << "cell " << i;
        EXPECT_EQ(replay.final.cells[i] == shooting::kShot, play.final.cells[i] == shooting::kShot) << "cell " << i;
    }
    RemoveCopy(dir);
}

TEST(ShootingCgaReplay, TheRealEscEndsTheReplayWithExitCode1) {
    const std::string dir = PackageCopy("shooting-cga-replay-esc");
    Bytes log{250, 17};
    log.insert(log.end(), 9000, 100);
    test::WriteHostFile(dir + "/T53.REC", log);
    const RunResult replay = Replay(dir, "400 Esc\n");
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_LT(replay.endedAt, 60 * kNsPerSec) << "it ended long before the log";
    RemoveCopy(dir);
}

// Logs cut short, spoilt or missing, and a recorded Esc: each replay ends by itself with 0.
TEST(ShootingCgaReplay, ShortSpoiltAndMissingLogsAndARecordedEscEndWithExitCode0) {
    const std::string played = PackageCopy("shooting-cga-replay-played");
    RunProgram(programs::Blokan5CMain, played, "RACE 3 C:", "", 40 * kNsPerSec);
    const Bytes contest = test::ReadHostBytes(played + "/T53.REC");
    ASSERT_GT(contest.size(), 1000u);
    RemoveCopy(played);

    struct Case {
        std::string what;
        std::optional<Bytes> log;
        bool emptyField = false;
    };
    std::vector<Case> cases = {
        {"no log", std::nullopt, true},
        {"an empty log", Bytes{}, true},
        {"pattern 150", Bytes{250, 150, 101, 101}, true},
        {"a recorded Esc", Bytes{250, 40, 32, 100, 27, 100, 101, 101, 101}},
        {"the contest's log", contest},
    };
    for (size_t cut : {3u, 777u, 2001u}) cases.push_back({"cut at " + std::to_string(cut), Bytes(contest.begin(), contest.begin() + static_cast<long>(cut))});
    uint32_t x = 4321;
    for (int n = 0; n < 3; ++n) {
        Bytes random(n == 0 ? 10000 : 3000);
        for (uint8_t& b : random) {
            x = x * 1103515245u + 12345u;
            b = static_cast<uint8_t>(x >> 24);
        }
        if (n > 0)
            for (uint8_t& b : random)
                if (b % 3 != 0) b = std::array<uint8_t, 6>{100, 100, 102, 101, 75, 32}[b % 6];
        cases.push_back({"random " + std::to_string(n), random});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = PackageCopy("shooting-cga-replay-spoilt");
        if (c.log) test::WriteHostFile(dir + "/T53.REC", *c.log);
        const RunResult replay = Replay(dir);
        EXPECT_EQ(replay.exitCode, 0);
        ASSERT_TRUE(replay.final.taken);
        if (c.emptyField) {
            EXPECT_TRUE(std::all_of(replay.final.cells.begin(), replay.final.cells.end(), [](uint8_t b) { return b == 0; }));
        }
        RemoveCopy(dir);
    }
}

// The replay's play screen and its last screen, from the executable: four CGA colours only, the
// play screen over T4C2.PIC, and the screen left standing at the end.
TEST(ShootingCgaReplay, ItsScreensAreInTheFourCgaColoursAndTheLastOneStays) {
    Bytes log{250, 17};
    for (int i = 0; i < 200; ++i) log.insert(log.end(), {32, 100, static_cast<uint8_t>(i % 20 < 10 ? 77 : 75), 100});
    log.insert(log.end(), 40, 101);  // then the field fills: the game-over show
    const test::PackageRun run = test::RunOnPackageCopy("Rerun_5C", "shooting-cga-replay-shots", "", {{"T53.REC", log}},
                                                        "--seed 7 --max-ticks 30000 --screenshot 40:@/play.png "
                                                        "--screenshot-exit @/end.png 3 C:");
    EXPECT_EQ(run.exitCode, 0);
    constexpr uint32_t kC0[4] = {0x000000, 0x55FF55, 0xFF5555, 0xFFFF55};  // black, green, red, yellow
    const Bytes picture = test::PackageFile("T4C2.PIC");
    std::vector<uint32_t> play;
    for (const char* name : {"play", "end"}) {
        SCOPED_TRACE(name);
        const test::Screenshot shot = test::ReadScreenshot(run.temp + "/" + name + ".png");
        const std::set<uint32_t> seen(shot.px.begin(), shot.px.end());
        for (uint32_t c : seen) EXPECT_TRUE(c == kC0[0] || c == kC0[1] || c == kC0[2] || c == kC0[3]) << std::hex << c;
        EXPECT_GE(seen.size(), 3u);
        int offPicture = 0;  // left of the field's frame only the picture stands
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 90; ++x)
                offPicture += shot.at(x, y) != kC0[(picture.at(4 + static_cast<size_t>(80 * y + x / 4)) >> (6 - 2 * (x % 4))) & 3];
        EXPECT_EQ(offPicture, 0);
        if (play.empty()) {
            play = shot.px;
        } else {
            EXPECT_NE(shot.px, play) << "the game went on to its end";
        }
    }
}
