// Rerun_4V and Rerun_4C headless: contests played by Blokan4V and Blokan4C replayed from their
// logs to the same end (on CGA to the same last screen over the well and the panel), a VGA
// contest replayed on CGA, hand-made, cut, spoilt and missing logs that end the replay by
// itself, and the real Esc.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "programs/entries.h"
#include "tests/support/blast_replay_runs.h"

using vpc::test::Bytes;
using vpc::test::SheetRecord;

using namespace blast_replay_runs;

namespace {

// A keyboard build and the replay build of the same display.
struct Build {
    const char* name;
    vpc::ProgramEntry contest, replay;
    bool cga;
};
const Build kBuilds[] = {{"VGA", programs::Blokan4VMain, programs::Rerun4VMain, false},
                         {"CGA", programs::Blokan4CMain, programs::Rerun4CMain, true}};

// The pixels of (x1, y1)-(x2, y2) that differ between two CGA screens, the target's cell aside
// (its flash stands wherever the last frame caught it). VGA runs leave CGA memory empty.
int CgaDifferingOutsideTheTarget(const GameEnd& a, const GameEnd& b, int x1, int y1, int x2, int y2) {
    const int tx = 112 + 8 * a.targetX, ty = 2 + 8 * a.targetY;
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (x >= tx && x < tx + 8 && y >= ty && y < ty + 8) continue;
            n += CgaPixel(a.cga, x, y) != CgaPixel(b.cga, x, y) ? 1 : 0;
        }
    return n;
}

}  // namespace

TEST(BlastReplay, AContestReplaysToTheSameScoreLevelWellClockAndScreen) {
    const struct {
        const char* what;
        std::optional<Bytes> levels;
        std::string keys;
        int contestExit;
    } cases[] = {
        {"moves on the package's levels", std::nullopt, Moves(), 0},
        {"moves on empty levels", EmptyLevels(), Moves(), 0},
        {"a level a piece to the clock's end", FullRowLevels(), "300 Left\n+40 Up\n+40 Down\n", 0},
        {"a logged Esc", std::nullopt, "300 Left\n+30 Up\n+30 Esc\n", 1},
    };
    for (const Build& build : kBuilds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(build.name) + ": " + c.what);
            Package package("blast-replay");
            if (c.levels) vpc::test::WriteHostFile(package.dir + "/T4B.LLL", *c.levels);
            vpc::test::WriteHostFile(package.dir + "/T3.REC", vpc::test::Sheet({11, 22, 33, 44, 55}));
            const WatchedRun contest = RunWatched(build.contest, package.dir, "RACE 3 C:", c.keys);
            ASSERT_EQ(contest.exitCode, c.contestExit);
            ASSERT_GT(contest.end.score, 15);
            const WatchedRun replay = RunWatched(build.replay, package.dir, "3 C:", "");
            EXPECT_EQ(replay.exitCode, 0) << "the replay ends by itself, after a logged Esc too";
            EXPECT_EQ(replay.end.score, contest.end.score);
            EXPECT_EQ(replay.end.level, contest.end.level);
            EXPECT_EQ(replay.end.well, contest.end.well);
            EXPECT_EQ(replay.end.gameOverPicture, contest.end.gameOverPicture);
            // The contest's clock goes on during its game-over picture, past its last logged mark.
            EXPECT_GE(replay.end.Seconds(), contest.end.Seconds());
            EXPECT_LE(replay.end.Seconds(), contest.end.Seconds() + 3);
            if (build.cga) {
                const GameEnd blank;
                EXPECT_GT(CgaDifferingOutsideTheTarget(replay.end, blank, 245, 5, 305, 123), 0) << "the panel is drawn";
            }
            EXPECT_EQ(CgaDifferingOutsideTheTarget(replay.end, contest.end, 112, 2, 207, 177), 0) << "the well and its frame";
            EXPECT_EQ(CgaDifferingOutsideTheTarget(replay.end, contest.end, 245, 5, 305, 123), 0) << "the score, level and preview";
            EXPECT_LT(replay.endedAt, contest.endedAt) << "the replay runs faster than the recording";
            if (c.contestExit == 0) {
                EXPECT_EQ(SheetRecord(vpc::test::ReadHostBytes(package.dir + "/T3.REC"), 4), replay.end.score);
            }
        }
}

// A log holds nothing of the display it was made on: a VGA contest, across level changes too,
// replays on CGA to the same score, level and well.
TEST(BlastReplay, AVgaContestReplaysOnCgaToTheSameScoreAndLevel) {
    const struct {
        const char* what;
        std::optional<Bytes> levels;
        std::string keys;
    } cases[] = {
        {"moves on the package's levels", std::nullopt, Moves()},
        {"a level a piece to the clock's end", FullRowLevels(), "300 Left\n+40 Up\n+40 Down\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Package package("blast-vga-cga-replay");
        if (c.levels) vpc::test::WriteHostFile(package.dir + "/T4B.LLL", *c.levels);
        const WatchedRun contest = RunWatched(programs::Blokan4VMain, package.dir, "RACE 3 C:", c.keys);
        ASSERT_EQ(contest.exitCode, 0);
        const WatchedRun replay = RunWatched(programs::Rerun4CMain, package.dir, "3 C:", "");
        EXPECT_EQ(replay.exitCode, 0);
        EXPECT_EQ(replay.end.score, contest.end.score);
        EXPECT_EQ(replay.end.level, contest.end.level);
        EXPECT_EQ(replay.end.well, contest.end.well);
    }
}

// Past its log the replay ends by itself with exit code 0 and the game-over picture: the piece
// in play drops and is fixed first; a spoilt group ends it before its shape is used.
TEST(BlastReplay, CutSpoiltAndMissingLogsEndByThemselvesWithTheGameOverPicture) {
    const Bytes fallen = Markers(100, 40);  // the first piece's steps to its fix, and more
    const struct {
        const char* what;
        std::optional<Bytes> log;
        int32_t score;  // 15 a piece that came in
    } cases[] = {
        {"no log", std::nullopt, 0},
        {"an empty log", Bytes{}, 0},
        {"the new game's group only", Bytes{250, 1, 3, 3}, 0},
        {"cut inside the first piece's group", Bytes{250, 1, 3, 3, 250, 2}, 0},
        {"cut in the first piece's fall", HandLog(Markers(100, 3)), 15},
        {"cut after the first piece", HandLog(fallen), 15},
        {"cut inside the second group", Joined({HandLog(fallen), {250, 3}}), 15},
        {"a colour 0", Joined({HandLog(fallen), {250, 0, 2, 2}, fallen}), 15},
        {"a colour 8", Joined({HandLog(fallen), {250, 8, 2, 2}, fallen}), 15},
        {"a shape 0", Joined({HandLog(fallen), {250, 3, 0, 2}, fallen}), 15},
        {"a shape 14", Joined({HandLog(fallen), {250, 3, 14, 2}, fallen}), 15},
        {"a shape 200", Joined({HandLog(fallen), {250, 3, 200, 2}, fallen}), 15},
        {"a first shape 0", Bytes{250, 1, 3, 3, 250, 2, 0, 4, 100, 101}, 0},
        {"a next shape 99 shows no preview", Joined({HandLog(fallen), {250, 3, 2, 99}, fallen}), 30},
        {"a first byte that is no group", Joined({{152}, HandLog(fallen)}), 30},
    };
    for (const Build& build : kBuilds)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(build.name) + ": " + c.what);
            Package package("blast-replay-cut");
            vpc::test::WriteHostFile(package.dir + "/T4B.LLL", EmptyLevels());
            std::filesystem::remove(package.Log());
            if (c.log) vpc::test::WriteHostFile(package.Log(), *c.log);
            const WatchedRun replay = RunWatched(build.replay, package.dir, "3 C:", "");
            EXPECT_EQ(replay.exitCode, 0);
            EXPECT_LT(replay.endedAt, vpc::TicksToNs(600)) << "no wait without end";
            EXPECT_EQ(replay.end.score, c.score);
            EXPECT_TRUE(replay.end.gameOverPicture);
            EXPECT_EQ(replay.end.level, 30);
        }
}

// A command line that names no log (no slot 1-6 with a drive prefix) replays an empty one.
TEST(BlastReplay, ACommandLineThatNamesNoLogEndsAtOnce) {
    Package package("blast-replay-line");
    vpc::test::WriteHostFile(package.dir + "/T4B.LLL", EmptyLevels());
    vpc::test::WriteHostFile(package.Log(), HandLog(Markers(100, 40)));
    for (const char* tail : {"", "7 C:", "3 x", "RACE 3 C:"}) {
        SCOPED_TRACE(tail);
        const WatchedRun replay = RunWatched(programs::Rerun4VMain, package.dir, tail, "");
        EXPECT_EQ(replay.exitCode, 0);
        EXPECT_EQ(replay.end.score, 0);
        EXPECT_TRUE(replay.end.gameOverPicture);
    }
    EXPECT_EQ(RunWatched(programs::Rerun4VMain, package.dir, "3 C:", "").end.score, 15) << "the slot's log";
}

// A second or a key that falls inside a step of no wait (after a drop) counts and acts like
// one before it: the same well as the keys logged before the drop, and the clock at 4:56. A
// byte that no recording writes, read where a step's marker belongs, is taken as that marker:
// the keys of the steps after it still act.
TEST(BlastReplay, NoKeyOrSecondIsLostInsideAStepOfNoWaitOrAfterAByteNoRecordingWrites) {
    Bytes inside{80, 100};
    for (int i = 0; i < 4; ++i) inside.insert(inside.end(), {152, 75, static_cast<uint8_t>(101 + i)});
    const struct {
        const char* what;
        Bytes log, alike;
        int seconds;
    } cases[] = {
        {"inside a step of no wait", Joined({HandLog(inside), Markers(105, 40)}),
         Joined({HandLog(Joined({{75, 75, 75, 75, 80, 100}, Markers(101, 4)})), Markers(105, 40)}), 4 * 60 + 56},
        {"a 200 for a marker", Joined({HandLog({200, 75, 75, 75, 101}), Markers(102, 40)}),
         Joined({HandLog({100, 75, 75, 75, 101}), Markers(102, 40)}), 5 * 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WatchedRun runs[2];
        int n = 0;
        for (const Bytes* log : {&c.log, &c.alike}) {
            Package package("blast-replay-inside");
            vpc::test::WriteHostFile(package.dir + "/T4B.LLL", EmptyLevels());
            vpc::test::WriteHostFile(package.Log(), *log);
            runs[n++] = RunWatched(programs::Rerun4VMain, package.dir, "3 C:", "");
        }
        EXPECT_EQ(runs[0].exitCode, 0);
        EXPECT_EQ(runs[0].end.well, runs[1].end.well);
        EXPECT_EQ(runs[0].end.Seconds(), c.seconds);
    }
}

// The clock's 301st mark in the spawn's wait: no piece more comes in or scores, and the game
// ends on the score it has; in a fall the piece still falls to its fix.
TEST(BlastReplay, TheClocksEndInTheSpawnsWaitBringsInNoPiece) {
    const Bytes fallen = Markers(100, 40);
    const Bytes seconds(301, 152);
    const struct {
        const char* what;
        Bytes log;
        int32_t score;
    } cases[] = {
        {"in the spawn's wait", Joined({HandLog(fallen), seconds, {250, 3, 2, 2}, fallen}), 15},
        {"in a fall", Joined({HandLog({100, 101}), seconds, Markers(102, 40), {250, 3, 2, 2}, fallen}), 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Package package("blast-replay-clock");
        vpc::test::WriteHostFile(package.dir + "/T4B.LLL", EmptyLevels());
        vpc::test::WriteHostFile(package.Log(), c.log);
        const WatchedRun replay = RunWatched(programs::Rerun4VMain, package.dir, "3 C:", "");
        EXPECT_EQ(replay.exitCode, 0);
        EXPECT_EQ(replay.end.score, c.score);
        EXPECT_EQ(replay.end.Seconds(), 0);
        EXPECT_TRUE(replay.end.gameOverPicture);
        // the first piece lies at the bottom of the well
        int fixed = 0;
        for (int x = 1; x <= 10; ++x) fixed += replay.end.well[static_cast<size_t>((x + 2) * 23 + 19)] != 0 ? 1 : 0;
        EXPECT_GE(fixed, 1);
    }
}

// Only Esc counts of the real keyboard: it ends the replay with exit code 1; other keys change
// nothing.
TEST(BlastReplay, TheRealEscEndsTheReplayWithExitCodeOne) {
    for (const Build& build : kBuilds) {
        SCOPED_TRACE(build.name);
        Package package("blast-replay-esc");
        vpc::test::WriteHostFile(package.dir + "/T4B.LLL", FullRowLevels());
        ASSERT_EQ(RunWatched(build.contest, package.dir, "RACE 3 C:", "").exitCode, 0);
        const WatchedRun plain = RunWatched(build.replay, package.dir, "3 C:", "");
        const WatchedRun keys = RunWatched(build.replay, package.dir, "3 C:", "200 Left\n+20 Down\n+20 A\n");
        const WatchedRun esc = RunWatched(build.replay, package.dir, "3 C:", "200 Esc\n");
        EXPECT_EQ(plain.exitCode, 0);
        EXPECT_EQ(keys.exitCode, 0);
        EXPECT_EQ(keys.end.score, plain.end.score);
        EXPECT_EQ(esc.exitCode, 1);
        EXPECT_LT(esc.end.score, plain.end.score);
        EXPECT_FALSE(esc.end.gameOverPicture);
    }
}
