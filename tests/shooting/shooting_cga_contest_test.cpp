// A CGA contest played to its end by a bot that fills the lowest segments: at level 4 the
// special pattern comes at the first new pattern after the 76th scoring shot step, and
// clearing one of its solid segments raises the level to 5 and wipes the field while the
// clock runs on; the log is written and the score goes into record 5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "games/shooting/frame/shooting_frame.h"
#include "games/shooting/shooting_game.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "programs/entries.h"
#include "tests/support/host_files.h"
#include "tests/support/shooting_contest.h"
#include "tests/support/test_support.h"

namespace {

using namespace shooting;

// How many more cells column c's lowest segment needs to become a rectangle, when the column
// ends in that segment and no shot is on its way up in it.
int CellsWanted(const ShootingField& f, int c) {
    int bottom = 0;
    for (int r = kLastFieldRow; r >= 1 && bottom == 0; --r)
        if (f.At(c, r) >= 1 && f.At(c, r) <= 15) bottom = r;
    if (bottom == 0) return 0;
    for (int r = bottom + 1; r <= kCannonRow; ++r)
        if (f.At(c, r) == kShot) return 0;
    int top = 0;
    for (int r = bottom; r >= 1 && top == 0; --r)
        if (f.At(0, r) != 0) top = r;
    if (top == 0) return 0;
    const uint8_t id = f.At(0, top);
    int x = 1, s = 1;
    for (; s <= kSegments; ++s) {
        const int w = SegmentWidth(id, s);
        if (c < x + w) break;
        x += w;
    }
    if (s > kSegments || f.Segment(s, top) != 1) return 0;
    const uint8_t colour = f.At(x, top);
    auto length = [&](int column) {
        int n = 0;
        while (top + n <= kLastFieldRow && f.At(column, top + n) == colour) ++n;
        return n;
    };
    int tallest = 0;
    for (int cc = x; cc < x + SegmentWidth(id, s); ++cc) tallest = std::max(tallest, length(cc));
    if (top + length(c) - 1 != bottom) return 0;
    return tallest - length(c);
}

class ContestBot : public vpc::test::FrameHost {
public:
    void Pump(vpc::Machine& m) override {
        if (m.programStack.empty() || shootingframe::Frame().ContestMode != 1 || !vpc::BiosRingEmpty(m)) return;
        const ShootingGlobals& g = Game();
        bool playing = false;
        for (int r = 1; r <= kLastFieldRow; ++r) playing = playing || g.field.At(0, r) != 0;
        if (!playing) return;
        // the nearest column that wants a cell and can be fired into
        int target = 0;
        for (int d = 0; d < 15 && target == 0; ++d)
            for (int c : {g.play.cannonColumn - d, g.play.cannonColumn + d})
                if (target == 0 && c >= 1 && c <= 15 && g.field.At(c, kLastFieldRow) == kEmpty && CellsWanted(g.field, c) > 0) target = c;
        if (target == 0) return;
        if (target < g.play.cannonColumn) vpc::BiosRingAppend(m, 0, 0x4B);
        else if (target > g.play.cannonColumn) vpc::BiosRingAppend(m, 0, 0x4D);
        else vpc::BiosRingAppend(m, ' ', 0x39);
    }
    void OnFrame(vpc::Machine& m) override {
        if (m.programStack.empty()) return;
        const ShootingGlobals& g = Game();
        const shootingframe::FrameGlobals& f = shootingframe::Frame();
        if (!specialStaged && g.field.At(0, kTopRow) == kSpecialId) {
            specialStaged = true;
            clearsWhenStaged = g.play.clearCount;
        }
        for (int r = 1; r <= kLastFieldRow; ++r) specialInField = specialInField || g.field.At(0, r) == kSpecialId;
        if (f.GameLevel > 4 && levelRaisedAt < 0) {
            levelRaisedAt = f.clock.minutes * 60 + f.clock.seconds;
            firstRaisedLevel = f.GameLevel;
            bool empty = true;
            for (int r = 1; r <= kLastFieldRow; ++r)
                for (int c = 0; c < kColumns; ++c) empty = empty && g.field.At(c, r) == kEmpty;
            wipedAtRaise = empty;
        }
        if (levelRaisedAt >= 0) clockAfterRaise = f.clock.minutes * 60 + f.clock.seconds;
        score = f.GameScore;
    }
    bool specialStaged = false, specialInField = false;
    int clearsWhenStaged = -1;
    int levelRaisedAt = -1, clockAfterRaise = -1;
    int firstRaisedLevel = 0;
    bool wipedAtRaise = false;
    int32_t score = 0;
};

}  // namespace

TEST(ShootingCgaContest, ABotMeetsTheSpecialPatternAfterTheSeventySixthScoringStepAndClearsIt) {
    const std::string dir = vpc::test::CopyPackage(vpc::test::PackageDir(), vpc::test::MakeTempDir("shooting-cga-bot"));
    vpc::test::WriteHostFile(dir + "/T3.REC", vpc::test::Sheet({11, 22, 33, 44, 55, 66}));
    ContestBot bot;
    const vpc::test::EntryRun run =
        vpc::test::RunEntryOnDrive(programs::Blokan5CMain, dir, "RACE 3 C:", "", 8000, [&](const vpc::Machine&) { return &bot; });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(bot.specialStaged);
    EXPECT_GT(bot.clearsWhenStaged, 75);
    EXPECT_LT(bot.clearsWhenStaged, 90) << "at the first new pattern after the 76th scoring step";
    EXPECT_TRUE(bot.specialInField);
    EXPECT_EQ(bot.firstRaisedLevel, 5) << "a solid segment of the special pattern cleared";
    EXPECT_TRUE(bot.wipedAtRaise);
    EXPECT_LT(bot.clockAfterRaise, bot.levelRaisedAt) << "the clock ran on after the wipe";
    const auto log = vpc::test::ReadHostBytes(dir + "/T53.REC");
    shooting_contest::ExpectContestLog(log);
    EXPECT_EQ(vpc::test::SheetRecord(vpc::test::ReadHostBytes(dir + "/T3.REC"), 5), bot.score);
    EXPECT_GT(bot.score, 76 * 5);
}
