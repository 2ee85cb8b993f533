// The frame of the shooting and blast games: the panel values with their clamps, the clock's
// text and its counting.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "games/shooting/frame/shooting_frame.h"
#include "platform/bgi.h"
#include "platform/machine.h"
#include "platform/rtl.h"
#include "runtime/frames.h"
#include "tests/support/test_support.h"

namespace shootingframe {
namespace {

// Checks the panels by their pixels and the clock by its counts. Box copies a rectangle of VGA
// memory row by row, both ends included, and ExpectPanelText compares what a show function drew
// there with the same text drawn by hand. The show functions take their values and layout from the
// shared Frame() globals, so each case sets the form and the values before it calls them. The last
// test needs no machine, as it only steps a FrameClock.
std::vector<uint8_t> Box(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> pixels;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) pixels.push_back(vpc::Pc().vga[static_cast<size_t>(320 * y + x)]);
    return pixels;
}

// The panel box after `show`, against the text written by hand into a cleared box.
void ExpectPanelText(const std::function<void()>& show, const PanelPlace& p, const std::string& text) {
    // Colour 3 everywhere means a show function that fails to clear its own box to 0 leaves pixels
    // that differ.
    FillBox(0, 0, 319, 199, 3);
    show();
    // The pixels are copied before the same box is wiped for the handwritten text.
    const std::vector<uint8_t> shown = Box(p.x1, p.y1, p.x2, p.y2);
    FillBox(p.x1, p.y1, p.x2, p.y2, 0);
    vpc::SetColor(15);
    vpc::OutTextXY(p.textX, p.textY, text);
    EXPECT_EQ(shown, Box(p.x1, p.y1, p.x2, p.y2)) << text;
}

TEST(ShootingFrame, ScoreAndLevelAreBroughtDownToWhatThePanelShows) {
    // Scores stop at 99999 under both forms. The shooting form brings level 11 down to 10 even in
    // a contest, while the blast form brings 30 down to 29 only outside contests and replays.
    const struct {
        const FrameForm* form;
        uint16_t contest;
        bool replay;
        int32_t score;
        int16_t level;
        int32_t scoreAfter;
        int16_t levelAfter;
    } cases[] = {
        {&ShootingFrameForm(), 0, false, 100000, 11, 99999, 10},
        {&ShootingFrameForm(), 1, false, 99999, 11, 99999, 10},
        {&ShootingFrameForm(), 0, false, 50, 2, 50, 2},
        {&BlastFrameForm(), 0, false, 120000, 30, 99999, 29},
        {&BlastFrameForm(), 1, false, 10, 30, 10, 30},  // a contest level is shown as it is
        {&BlastFrameForm(), 0, true, 10, 30, 10, 30},   // and so is a replay's
    };
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([&] {
        for (const auto& c : cases) {
            FrameGlobals& f = Frame();
            f.form = c.form;
            f.ContestMode = c.contest;
            f.replay = c.replay;
            f.GameScore = c.score;
            f.GameLevel = c.level;
            ExpectPanelText(ShowScore, c.form->score, vpc::IntToStr(c.scoreAfter, 5));
            ExpectPanelText(ShowLevel, c.form->level, vpc::IntToStr(c.levelAfter, 5));
            // The show functions write the lowered value back to the globals, so the game goes on
            // with it, not just the panel.
            EXPECT_EQ(f.GameScore, c.scoreAfter);
            EXPECT_EQ(f.GameLevel, c.levelAfter);
        }
    });
}

TEST(ShootingFrame, TheClockReadsMinutesAndSecondsWithZeros) {
    const PanelPlace clock{250, 130, 300, 145, 255, 135};
    vpc::test::TestMachine machine;
    vpc::test::RunInVgaProgram([&] {
        FrameGlobals& f = Frame();
        f.form = &ShootingFrameForm();
        f.clock = {4, 5, 18};
        ExpectPanelText(ShowClock, clock, "04:05");
        f.clock = {0, 0, 18};
        ExpectPanelText(ShowClock, clock, "00:00");
        // The blast game shows no clock outside a contest.
        f.form = &BlastFrameForm();
        FillBox(0, 0, 319, 199, 3);
        ShowClock();
        // With both ends included the box is 51 by 16, or 816 pixels, all still in the fill
        // colour.
        EXPECT_EQ(Box(250, 130, 300, 145), std::vector<uint8_t>(51 * 16, 3));
    });
}

TEST(ShootingFrame, ASecondIsEighteenTicksAndTheTimeIsUpAtTheThreeHundredAndFirst) {
    FrameClock clock{5, 0, kClockSecondTicks};
    int seconds = 0, ticks = 0;
    for (; ticks < 18 * 300; ++ticks) {
        const ClockTick tick = CountClockTick(clock);
        EXPECT_FALSE(tick.timeUp);
        seconds += tick.secondPassed;
        // Index 17 is the eighteenth tick, the one that turns 5:00 into 4:59.
        if (ticks == 17) {
            EXPECT_EQ(clock.minutes, 4);
            EXPECT_EQ(clock.seconds, 59);
        }
    }
    EXPECT_EQ(seconds, 300);
    // After 5400 ticks the clock stands at 0:00, yet no tick so far has reported the time as up.
    EXPECT_EQ(clock.minutes + clock.seconds, 0);
    for (int t = 0; t < 17; ++t) EXPECT_FALSE(CountClockTick(clock).secondPassed);
    // Tick 5418 ends the 301st second, so 0:00 lasts a full second before timeUp comes.
    const ClockTick last = CountClockTick(clock);
    EXPECT_TRUE(last.secondPassed);
    EXPECT_TRUE(last.timeUp);
    // From the start-up's divider the first second comes after 255 ticks.
    FrameClock fresh;
    // A default clock is not preset to 18 ticks: 254 pass without a second, and the next one
    // completes it.
    for (int t = 0; t < 254; ++t) EXPECT_FALSE(CountClockTick(fresh).secondPassed);
    EXPECT_TRUE(CountClockTick(fresh).secondPassed);
}

}  // namespace
}  // namespace shootingframe
