// The shooting game's replay: contests played by a test player to the end of the clock, to a
// full field and to Esc, then replayed from their logs to the same end; hand-made logs of the
// first patterns, of the clock run out, and logs cut short, spoilt or missing; the real Esc.
//
// The programs run in this process on a machine of their own, with a host that looks at every
// 70 Hz frame while the game's timer handler is installed and keeps the last one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "games/shooting/frame/shooting_frame.h"
#include "games/shooting/frame/shooting_program.h"
#include "games/shooting/shooting_field.h"
#include "games/shooting/shooting_game.h"
#include "platform/machine.h"
#include "programs/entries.h"
#include "tests/support/shooting_bot.h"
#include "tests/support/shooting_replay_runs.h"
#include "tests/support/test_support.h"

using namespace vpc;

namespace {

namespace fs = std::filesystem;
using test::Bytes;

constexpr uint64_t kTickNs = 54'925'439;  // a timer tick of machine time, near enough

using shooting_runs::RunResult;
using shooting_runs::Snapshot;

// The field, the cannon row, the score and level boxes.
Bytes ScreenArea(const Machine& m) {
    Bytes b;
    for (int y = 10; y <= 185; ++y)
        for (int x = 100; x <= 219; ++x) b.push_back(m.vga[static_cast<size_t>(320 * y + x)]);
    for (int y = 35; y <= 94; ++y)
        for (int x = 255; x <= 295; ++x) b.push_back(m.vga[static_cast<size_t>(320 * y + x)]);
    return b;
}

RunResult RunProgram(ProgramEntry entry, const std::string& dir, const std::string& tail, const std::string& keys,
                     uint64_t stopPlayingAt, uint64_t escAt = UINT64_MAX) {
    return shooting_runs::RunProgram(entry, dir, tail, keys, ScreenArea, stopPlayingAt, escAt);
}

RunResult Replay(const std::string& dir, const std::string& keys = "", const std::string& tail = "3 C:") {
    return RunProgram(programs::Rerun5VMain, dir, tail, keys, 0);
}

std::string PackageCopy(const std::string& tag) {
    const std::string dir = test::CopyPackage(test::PackageDir(), test::MakeTempDir(tag));
    fs::remove(dir + "/T53.REC");
    return dir;
}

// The clock after the marks of the log up to its last 101, as the contest's timer counted them.
std::pair<int, int> ClockAtLastWaitEnd(const Bytes& log) {
    const auto last = std::find(log.rbegin(), log.rend(), 101);
    const long marks = std::count(log.begin(), last.base(), 102);
    const long left = std::max(0L, 300 - marks);
    return {static_cast<int>(left / 60), static_cast<int>(left % 60)};
}

// The game-over show: the field closed with the colour-15 block, the caption in the gradient
// from colour 56.
bool ShowsGameOver(const Snapshot& s) {
    const Bytes sprites = test::PackageFile("T5B.DAT");
    const size_t w = 120;
    int closed = 0, caption = 0;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 15; ++c)
            closed += s.screen[static_cast<size_t>(8 * (r - 1)) * w + static_cast<size_t>(8 * (c - 1)) + 1] ==
                      sprites[static_cast<size_t>(68 * 14 + 4 + 1)];
    for (int y = 90; y < 105; ++y)
        for (int x = 140; x < 186; ++x) {
            const uint8_t p = s.screen[static_cast<size_t>(y - 10) * w + static_cast<size_t>(x - 100)];
            caption += p >= 56 && p <= 63;
        }
    return closed >= 290 && caption > 20;
}

void ExpectSameEnd(const Snapshot& play, const Snapshot& replay, const Bytes& log) {
    ASSERT_TRUE(play.taken && replay.taken);
    EXPECT_EQ(play.cells, replay.cells) << "the field";
    EXPECT_EQ(play.score, replay.score);
    EXPECT_EQ(play.cannon, replay.cannon);
    EXPECT_EQ(replay.level, 4) << "the level the contest was played at";
    EXPECT_EQ(play.level, 4);
    EXPECT_TRUE(play.screen == replay.screen) << "the field, the cannon and the panel's score and level on the screen";
    const auto [minutes, seconds] = ClockAtLastWaitEnd(log);
    EXPECT_EQ(replay.minutes, minutes);
    EXPECT_EQ(replay.seconds, seconds);
}

}  // namespace

// A contest played by the test player to the end of its clock, another it leaves to fill the
// field after a minute, and one it ends with Esc after a minute; each replayed to the same end.
TEST(ShootingReplay, ContestsEndedByTimeByAFullFieldAndByEscReplayToTheSameEnd) {
    const struct {
        const char* what;
        uint64_t stopPlayingAt;
        uint64_t escAt;
        int exitCode;
        bool stored;
        bool gameOver;
    } cases[] = {
        {"the clock runs out", UINT64_MAX, UINT64_MAX, 0, true, true},
        {"the field fills", 60 * kNsPerSec, UINT64_MAX, 0, true, true},
        {"Esc", UINT64_MAX, 60 * kNsPerSec, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = PackageCopy("shooting-replay-contest");
        test::WriteHostFile(dir + "/T3.REC", test::Sheet({11, 22, 33, 44, 55}));
        const RunResult play = RunProgram(programs::Blokan5VMain, dir, "RACE 3 C:", "", c.stopPlayingAt, c.escAt);
        EXPECT_EQ(play.exitCode, c.exitCode);
        const Bytes log = test::ReadHostBytes(dir + "/T53.REC");
        ASSERT_GT(log.size(), 2u);
        ASSERT_EQ(log[0], 250);
        const Bytes sheet = test::ReadHostBytes(dir + "/T3.REC");
        EXPECT_EQ(test::SheetRecord(sheet, 5), c.stored ? play.final.score : 55);
        EXPECT_EQ(test::SheetRecord(sheet, 4), 44);
        EXPECT_GT(play.final.score, 100) << "the player cleared segments";
        EXPECT_EQ(ShowsGameOver(play.final), c.gameOver);

        const auto lastWaitEnd = std::find(log.rbegin(), log.rend(), 101).base() - 1;
        EXPECT_TRUE(std::all_of(lastWaitEnd + 1, log.end(), [](uint8_t b) { return b == 102; }))
            << "after the last wait's end only the clock's marks";
        const long marks = std::count(log.begin(), lastWaitEnd, 102);
        if (c.stopPlayingAt == UINT64_MAX && c.escAt == UINT64_MAX) {
            // the wait in which the 301st mark came is the last
            EXPECT_GE(marks, 301);
            const auto mark301 = std::find_if(log.begin(), log.end(), [n = 0](uint8_t b) mutable { return b == 102 && ++n == 301; });
            EXPECT_EQ(std::find(mark301, log.end(), 101), lastWaitEnd);
        } else {
            EXPECT_LT(marks, 290);
        }

        const RunResult replay = Replay(dir);
        EXPECT_EQ(replay.exitCode, 0) << "the replay ends by itself";
        ExpectSameEnd(play.final, replay.final, log);
        EXPECT_EQ(ShowsGameOver(replay.final), c.gameOver);
        fs::remove_all(fs::path(dir).parent_path());
    }
}

TEST(ShootingReplay, TheRealEscEndsTheReplayWithExitCode1) {
    const std::string dir = PackageCopy("shooting-replay-esc");
    Bytes log{250, 17};
    log.insert(log.end(), 9000, 100);  // ninety seconds of passes at the least
    test::WriteHostFile(dir + "/T53.REC", log);
    const RunResult replay = Replay(dir, "400 Esc\n");
    EXPECT_EQ(replay.exitCode, 1);
    EXPECT_LT(replay.endedAt, 60 * kNsPerSec) << "it ended long before the log";
    fs::remove_all(fs::path(dir).parent_path());
}

// 250, 17 and five ends of waits: pattern 17 stands in rows 1-5 at once; five descents bring it
// to rows 6-10, pattern 18 into rows 1-5 and pattern 19 into the staging rows. The same without
// the 250, and after clock marks that a slow start-up wrote before it.
TEST(ShootingReplay, TheFirstPatternAndThoseAfterItStandWhereTheLogSays) {
    const Bytes sprites = test::PackageFile("T5B.DAT");
    const Bytes waits(5, 101);
    const struct {
        const char* what;
        Bytes start;
    } cases[] = {
        {"250, 17", {250, 17}},
        {"17 alone", {17}},
        {"marks before 250, 17", {102, 102, 102, 250, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = PackageCopy("shooting-replay-patterns");
        Bytes log = c.start;
        log.insert(log.end(), waits.begin(), waits.end());
        test::WriteHostFile(dir + "/T53.REC", log);
        const RunResult replay = Replay(dir);
        EXPECT_EQ(replay.exitCode, 0);
        const Snapshot& s = replay.final;
        for (int k = 0; k < 5; ++k)
            for (int col = 1; col <= 15; ++col) {
                const uint8_t p18 = shooting::Pattern(18)[static_cast<size_t>(k)][static_cast<size_t>(col)];
                const uint8_t p17 = shooting::Pattern(17)[static_cast<size_t>(k)][static_cast<size_t>(col)];
                EXPECT_EQ(s.cells[static_cast<size_t>(15 * k + col - 1)], p18) << "row " << k + 1 << " column " << col;
                EXPECT_EQ(s.cells[static_cast<size_t>(15 * (k + 5) + col - 1)], p17) << "row " << k + 6 << " column " << col;
                EXPECT_EQ(s.staging[static_cast<size_t>(k)][static_cast<size_t>(col)],
                          shooting::Pattern(19)[static_cast<size_t>(k)][static_cast<size_t>(col)]);
                // and on the screen: the block's sprite, or black
                for (const auto& [row, colour] : {std::pair{k + 1, p18}, {k + 6, p17}}) {
                    const uint8_t shown = s.screen[static_cast<size_t>(8 * (row - 1) + 3) * 120 + static_cast<size_t>(8 * (col - 1) + 3)];
                    const uint8_t want = colour == 0 ? 0 : sprites[static_cast<size_t>(68 * (colour - 1) + 4 + 3 * 8 + 3)];
                    EXPECT_EQ(shown, want) << "row " << row << " column " << col;
                }
            }
        EXPECT_EQ(s.minutes, 5);
        EXPECT_EQ(s.seconds, 0);
        for (int r = 11; r <= 20; ++r)
            for (int col = 1; col <= 15; ++col) EXPECT_EQ(s.cells[static_cast<size_t>(15 * (r - 1) + col - 1)], 0);
        fs::remove_all(fs::path(dir).parent_path());
    }
}

// A recorded Esc: the contest still made the shot step of that pass and, after the wait's end,
// one more descent; the replay reads on to the 101 and makes them too, then ends with 0.
TEST(ShootingReplay, ARecordedEscReadsOnToTheWaitsEndAndEndsWithExitCode0) {
    const std::string dir = PackageCopy("shooting-replay-recorded-esc");
    test::WriteHostFile(dir + "/T53.REC", {250, 40, 32, 100, 100, 100, 27, 100, 102, 101, 101, 101});
    const RunResult replay = Replay(dir);
    EXPECT_EQ(replay.exitCode, 0);
    const auto cell = [&](int c, int r) { return replay.final.cells[static_cast<size_t>(15 * (r - 1) + c - 1)]; };
    EXPECT_EQ(cell(7, 17), shooting::kShot) << "four shot steps from the cannon row";
    EXPECT_EQ(cell(7, 18), 0);
    EXPECT_EQ(cell(1, 1), 0) << "one descent";
    EXPECT_EQ(cell(1, 2), shooting::Pattern(40)[0][1]);
    EXPECT_EQ(cell(1, 7), 0) << "and no more";
    EXPECT_EQ(replay.final.seconds, 59);
    fs::remove_all(fs::path(dir).parent_path());
}

// 300 clock marks bring the clock from 5:00 to 0:00; the 301st ends the game at the next end of
// a wait, with the game-over show. With 300 the wait's end makes a descent instead.
TEST(ShootingReplay, The301stClockMarkEndsTheGameAtTheNextWaitsEnd) {
    for (int marks : {300, 301}) {
        SCOPED_TRACE(marks);
        const std::string dir = PackageCopy("shooting-replay-clock");
        Bytes log{250, 40};
        log.insert(log.end(), static_cast<size_t>(marks), 102);
        log.push_back(101);
        test::WriteHostFile(dir + "/T53.REC", log);
        const RunResult replay = Replay(dir);
        EXPECT_EQ(replay.exitCode, 0);
        EXPECT_EQ(replay.final.minutes, 0);
        EXPECT_EQ(replay.final.seconds, 0);
        EXPECT_EQ(ShowsGameOver(replay.final), marks == 301);
        // pattern 40 stands one row lower after a descent
        const uint8_t top = shooting::Pattern(40)[0][1];
        EXPECT_EQ(replay.final.cells[marks == 301 ? 0 : 15], top);
        fs::remove_all(fs::path(dir).parent_path());
    }
}

// Logs a recording could not have written, cut short or missing, and command lines that name
// no log: each replay ends by itself with exit code 0, and a log without a first pattern shows
// an empty field.
TEST(ShootingReplay, SpoiltShortAndMissingLogsEndByThemselves) {
    const std::string played = PackageCopy("shooting-replay-played");
    test::WriteHostFile(played + "/T3.REC", test::Sheet({0, 0, 0, 0, 0}));
    RunProgram(programs::Blokan5VMain, played, "RACE 3 C:", "", 40 * kNsPerSec);
    const Bytes contest = test::ReadHostBytes(played + "/T53.REC");
    ASSERT_GT(contest.size(), 1000u);
    fs::remove_all(fs::path(played).parent_path());

    struct Case {
        std::string what;
        std::optional<Bytes> log;
        std::string tail = "3 C:";
        bool emptyField = false;
    };
    std::vector<Case> cases = {
        {"no log", std::nullopt, "3 C:", true},
        {"an empty log", Bytes{}, "3 C:", true},
        {"250 alone", Bytes{250}, "3 C:", true},
        {"pattern 0", Bytes{250, 0, 101, 101}, "3 C:", true},
        {"pattern 150", Bytes{250, 150, 101, 101}, "3 C:", true},
        {"only marks", Bytes(40, 102), "3 C:", true},
        {"a slot out of range", contest, "9 C:", true},
        {"a drive that is no prefix", contest, "3 x", true},
        {"three arguments", contest, "3 C: C:", true},
    };
    for (size_t cut : {3u, 50u, 777u, 2001u}) cases.push_back({"cut at " + std::to_string(cut), Bytes(contest.begin(), contest.begin() + static_cast<long>(cut))});
    cases.push_back({"the contest's log", contest});
    uint32_t x = 12345;
    for (int n = 0; n < 4; ++n) {
        Bytes random(n == 0 ? 10000 : 3000);
        for (uint8_t& b : random) {
            x = x * 1103515245u + 12345u;
            b = static_cast<uint8_t>(x >> 24);
        }
        // as many codes as a contest writes, among bytes no recording could write
        if (n > 1)
            for (size_t i = 0; i < random.size(); ++i)
                if (random[i] % 3 != 0) random[i] = std::array<uint8_t, 6>{100, 100, 102, 101, 75, 32}[random[i] % 6];
        cases.push_back({"random " + std::to_string(n), random});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = PackageCopy("shooting-replay-spoilt");
        if (c.log) test::WriteHostFile(dir + "/T53.REC", *c.log);
        const RunResult replay = Replay(dir, "", c.tail);
        EXPECT_EQ(replay.exitCode, 0);
        ASSERT_TRUE(replay.final.taken);
        if (c.emptyField) {
            EXPECT_TRUE(std::all_of(replay.final.cells.begin(), replay.final.cells.end(), [](uint8_t b) { return b == 0; }));
            EXPECT_TRUE(std::all_of(replay.final.screen.begin(), replay.final.screen.begin() + 160 * 120, [](uint8_t b) { return b == 0; }))
                << "nothing drawn in the field";
        }
        fs::remove_all(fs::path(dir).parent_path());
    }
}
