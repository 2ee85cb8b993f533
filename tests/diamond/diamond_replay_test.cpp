// The diamond game's replay: a contest played from a key script and replayed from its log,
// compared wherever both runs rest at the same log position (the well, the falling piece,
// score, gems to clear, clock, and the well and panel boxes on the screen) and at the end;
// hand-made logs of a chain, a type-9 piece, a level end and a clock run out; logs cut short or
// spoilt; the replay's keys, command line and pace.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "programs/entries.h"
#include "tests/support/diamond_runs.h"
#include "tests/support/test_support.h"

using namespace vpc;
using namespace diamond_runs;

namespace {

namespace fs = std::filesystem;
using test::Bytes;

const Contest& VgaContest() {
    static const Contest c = PlayContest("diamond-replay", programs::Blokan3VMain, ContestKeys());
    return c;
}

// Its replay, with keys other than Esc typed meanwhile, which change nothing.
const GameRun& VgaReplay() {
    static const GameRun run = Replay(programs::Rerun3VMain, VgaContest().dir, "40 Left\n300 Down\n900 a\n1500 Enter\n2100 Up\n");
    return run;
}

}  // namespace

TEST(DiamondReplay, ContestReplaysToTheSameGameAndEndsByItself) {
    const Contest& c = VgaContest();
    ASSERT_EQ(c.play.exitCode, 0);
    EXPECT_EQ(Count(c.log, 254), 300);
    EXPECT_GE(c.play.final.score, 1000) << "a level was ended";
    const GameRun& replay = VgaReplay();
    EXPECT_EQ(replay.exitCode, 0);
    ASSERT_FALSE(replay.byPosition.empty());
    EXPECT_EQ(replay.byPosition.rbegin()->first, static_cast<int>(c.log.size())) << "the whole log was taken";
    EXPECT_GT(ExpectSameGame(c.play, replay, c.log, true), static_cast<int>(Count(c.log, 0)) / 4);
    EXPECT_EQ(replay.final.score, test::SheetRecord(test::ReadHostBytes(c.dir + "/T3.REC"), 3));
    EXPECT_EQ(replay.final.minutes, 0);
    EXPECT_EQ(replay.final.seconds, 0);
}

TEST(DiamondReplay, ALoggedEscEndsWith0AndTheRealEscWith1) {
    const Contest c = PlayContest("diamond-replay-esc", programs::Blokan3VMain, "100 Left\n104 K\n108 Up\n150 Down\n230 Right\n300 Esc\n");
    EXPECT_EQ(c.play.exitCode, 1);
    ASSERT_EQ(Count(c.log, 27), 1);
    const GameRun replay = Replay(programs::Rerun3VMain, c.dir);
    EXPECT_EQ(replay.exitCode, 0);
    ExpectSameGame(c.play, replay, c.log, true);

    const std::string temp = test::MakeTempDir("diamond-replay-exit");
    test::WriteHostText(temp + "/esc.txt", "100 Left\n150 Esc\n");
    const std::string dir = ReplayFolder("diamond-replay-exit-dir", VgaContest().log);
    EXPECT_EQ(test::RunExecutable("Rerun_3V", "--dir " + dir + " --keys " + temp + "/esc.txt --max-ticks 20000 3 C:"), 1);
    EXPECT_EQ(test::RunExecutable("Rerun_3V", "--dir " + dir + " --max-ticks 20000 4 C:"), 0) << "no log";
    for (const char* args : {"", "3", "3 C: X", "9 C:"})
        EXPECT_EQ(test::RunExecutable("Rerun_3V", "--dir " + dir + " --max-ticks 200 " + std::string(args)), 1) << args;
}

TEST(DiamondReplay, CutAndSpoiltLogsEndCleanlyAndSoon) {
    const Bytes& log = VgaContest().log;
    ASSERT_GT(log.size(), 400u);
    const GameRun& whole = VgaReplay();
    // a cut inside a landing grace: after the 0 that found the piece resting, before the
    // grace's closing 0
    size_t inGrace = 0;
    for (size_t i = log.size() / 2; i + 1 < log.size() && inGrace == 0; ++i)
        if (log[i] == 0 && IsColour(log[i + 1]) && log[i - 1] != 0) inGrace = i;
    ASSERT_GT(inGrace, 0u);
    for (size_t cut : {size_t{0}, size_t{2}, size_t{3}, size_t{4}, inGrace, log.size() / 3 + 1, log.size() - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const GameRun run = Replay(programs::Rerun3VMain, ReplayFolder("diamond-cut", Bytes(log.begin(), log.begin() + static_cast<long>(cut))));
        EXPECT_EQ(run.exitCode, 0);
        if (cut < 3) {
            EXPECT_FALSE(run.seenAny) << "no piece, no game";
            continue;
        }
        EXPECT_LE(run.endedAt, whole.endedAt);
        for (const auto& [pos, s] : run.byPosition) {
            EXPECT_LE(pos, static_cast<int>(cut)) << "nothing past the cut";
            const auto it = whole.byPosition.find(pos);
            if (pos + 3 < static_cast<int>(cut) && it != whole.byPosition.end() && !IsColour(log[static_cast<size_t>(pos)])) {
                EXPECT_TRUE(SameState(it->second, s)) << pos;
            }
        }
    }
    size_t piece = 0;  // a later piece's colours
    for (size_t i = 100; i + 1 < log.size() && piece == 0; ++i)
        if (log[i] == 0 && IsColour(log[i + 1])) piece = i + 1;
    struct Spoil {
        const char* what;
        size_t at;
        Bytes bytes;
    };
    const Spoil spoils[] = {
        {"colour 0", piece + 1, {0}},        {"colour 10", piece, {10}},         {"colour 255", piece + 2, {255}},
        {"8 among gems", piece, {8}},        {"9 beside 8", piece, {8, 8, 9}},   {"a first colour 200", 0, {200}},
        {"unknown codes", 20, {100, 253, 14, 200, 1, 12}}, {"a run of seconds", 10, Bytes(400, 254)},
    };
    for (const Spoil& s : spoils) {
        SCOPED_TRACE(s.what);
        Bytes spoilt = log;
        std::copy(s.bytes.begin(), s.bytes.end(), spoilt.begin() + static_cast<long>(s.at));
        const GameRun run = Replay(programs::Rerun3VMain, ReplayFolder("diamond-spoilt", spoilt));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_LT(run.endedAt, whole.endedAt + TicksToNs(200));
        for (const auto& [pos, snap] : run.byPosition) {
            for (uint8_t cell : snap.well) EXPECT_LE(cell, 9) << pos;
            EXPECT_LE(snap.minutes, 5) << "the clock never wraps below 0:00";
            if (s.at == piece) {
                EXPECT_LE(pos, static_cast<int>(piece) + 3) << "nothing past the spoilt piece";
            }
        }
    }
}

namespace {

// A hand-made log: pieces of three colours at column 5, each let fall to the floor or onto
// what is there (a 0 a row), resting (a 0), its grace closed (a 0); then the next piece.
struct LogBuilder {
    Bytes log;
    std::array<int, 11> height{};  // gems stacked in each column

    void Piece(std::initializer_list<uint8_t> colours) { log.insert(log.end(), colours); }
    // The current piece falls in column 5 and lands; `next` is the piece that comes after it.
    void Land(std::initializer_list<uint8_t> next) {
        const int bottom = 10 - height[5];
        log.insert(log.end(), static_cast<size_t>(bottom - 1), 0);  // rows 1 to bottom
        log.push_back(0);                                          // resting: the grace
        log.push_back(0);                                          // its end
        Piece(next);
    }
};

GameRun ReplayLog(const std::string& tag, const Bytes& log) { return Replay(programs::Rerun3VMain, ReplayFolder(tag, log)); }

uint8_t WellAt(const Snapshot& s, int column, int row) { return s.well[static_cast<size_t>((row - 1) * 10 + column - 1)]; }

}  // namespace

TEST(DiamondReplay, HandMadeLogsReplayToWhatTheRulesSay) {
    {
        SCOPED_TRACE("a chain: the first removal of exactly 3 scores 0, chain step 1 3 x 21");
        LogBuilder b;
        b.Piece({2, 2, 1});
        b.Land({1, 1, 2});
        b.height[5] = 3;
        b.Land({4, 5, 6});
        const GameRun run = ReplayLog("diamond-chain", b.log);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.final.score, 21 + 21 + 0 + 3 * 21);
        EXPECT_EQ(run.final.gemsToClear, 30 - 6);
        for (int r = 2; r <= 10; ++r) EXPECT_EQ(WellAt(run.final, 5, r), 0) << r;
        EXPECT_EQ(WellAt(run.final, 5, 1), 4) << "the next piece at the top";
    }
    {
        SCOPED_TRACE("a type-9 piece takes every gem of the colour under it, scoring and counting nothing");
        LogBuilder b;
        b.Piece({1, 2, 3});
        b.Land({9, 9, 9});
        b.height[5] = 3;
        b.Land({4, 4, 4});
        const GameRun run = ReplayLog("diamond-type9", b.log);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.final.score, 2 * 21);
        EXPECT_EQ(run.final.gemsToClear, 30);
        EXPECT_EQ(WellAt(run.final, 5, 10), 1);
        EXPECT_EQ(WellAt(run.final, 5, 9), 2);
        for (int r = 2; r <= 8; ++r) EXPECT_EQ(WellAt(run.final, 5, r), 0) << r;
    }
    {
        SCOPED_TRACE("a level end after 30 gems: +1000, speed 9, quota 40, background tile 2");
        LogBuilder b;
        b.Piece({1, 1, 1});
        for (int i = 0; i < 10; ++i) b.Land({3, 3, 3});
        b.Piece({5, 6, 7});  // the new level's first piece
        b.log.insert(b.log.end(), 3, 0);
        const GameRun run = ReplayLog("diamond-level", b.log);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.final.score, 10 * 21 + 1000);
        EXPECT_EQ(run.final.speed, 9);
        EXPECT_EQ(run.final.levelQuota, 40);
        EXPECT_EQ(run.final.gemsToClear, 40);
        EXPECT_EQ(run.final.background, 2);
        EXPECT_EQ(WellAt(run.final, 5, 4), 5) << "the first piece fell three rows";
        EXPECT_EQ(WellAt(run.final, 5, 10), 0) << "the well was emptied";
    }
    {
        SCOPED_TRACE("300 clock seconds end at 0:00, each with a turn, one a pass");
        Bytes log{1, 2, 3};
        for (int i = 0; i < 305; ++i) log.insert(log.end(), {254, 13});
        const GameRun run = ReplayLog("diamond-clock", log);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.final.minutes, 0);
        EXPECT_EQ(run.final.seconds, 0);
        ASSERT_FALSE(run.byPosition.empty());
        EXPECT_EQ(run.byPosition.rbegin()->first, 3 + 2 * 300) << "nothing taken after the pass that reached 0:00";
        // the replay's own pace: 50 ms a pass
        ASSERT_TRUE(run.byPosition.count(21) && run.byPosition.count(221));
        EXPECT_GE(run.byPosition.at(221).at - run.byPosition.at(21).at, 100 * 50'000'000ull);
        // the replay's panel rings and its clock box
        const Snapshot& s = run.byPosition.at(21);
        EXPECT_EQ(s.rings, (std::array<uint8_t, 5>{90, 92, 94, 96, 98}));
        EXPECT_EQ(s.minutes * 60 + s.seconds, 300 - 9);
    }
}
