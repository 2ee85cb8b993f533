/*
 * Counts contest time down from 5:00 and logs the counted seconds, so that a replay reaches the
 * same time from its log. ClockTimerTick only counts ticks and raises secondPending;
 * ContestClockTick then logs, counts and redraws outside the timer handler. ReplayClockTick takes
 * the log's marks in place of the timer. Both end in CountSecond and work on the program's one
 * ContestClock.
 */
#include "games/balloon/frame/contest_clock.h"

#include "games/balloon/frame/frame.h"
#include "platform/bgi.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "sound/recorder.h"

namespace gameframe {

ContestClock& Clock() { return vpc::ProgramState<ContestClock>(); }

namespace {

// One second off the clock; true when it reaches 0:00. A clock already at 0:00 stays there,
// so a stray second can never wrap the minutes.
bool CountSecond(ContestClock& c) {
    if (c.minutes == 0 && c.seconds == 0) return true;
    if (c.levelSeconds < UINT16_MAX) ++c.levelSeconds;
    if (c.seconds == 0) {
        // Borrows a minute: 5:00 becomes 4:59. The return at 0:00 guarantees that minutes is at
        // least 1 here.
        c.seconds = 59;
        c.minutes = static_cast<uint8_t>(c.minutes - 1);
    } else {
        c.seconds = static_cast<uint8_t>(c.seconds - 1);
    }
    return c.minutes == 0 && c.seconds == 0;
}

void DrawClockText() {
    const ClockPanel& p = Form().clock;
    Display().fillBox(p.boxX1, p.boxY1, p.boxX2, p.boxY2, p.boxColour);
    vpc::SetColor(15);
    vpc::OutTextXY(p.textX, p.textY, ContestClockText(Clock()));
}

}  // namespace

std::string ContestClockText(const ContestClock& clock) {
    std::string seconds = vpc::IntToStr(clock.seconds, 2);
    // Width 2 pads a single digit with a space, so 4 minutes 7 seconds would otherwise read "04:
    // 7", not "04:07".
    if (seconds[0] == ' ') seconds[0] = '0';
    std::string text(1, '0');
    text.append(vpc::IntToStr(clock.minutes));
    text.push_back(':');
    text.append(seconds);
    return text;
}

void ResetContestClock() { Clock() = ContestClock{}; }

void ClockTimerTick() {
    ContestClock& c = Clock();
    if (!c.running) return;
    c.tickCounter = static_cast<uint8_t>((c.tickCounter + 1) % 18);
    if (c.tickCounter == 0) c.secondPending = true;
}

bool ContestClockTick() {
    ContestClock& c = Clock();
    // The flag rises as the counter wraps from 17 to 0, and the next tick makes it 1, so the loop
    // has less than one tick to take the second.
    if (c.tickCounter != 0) return false;  // taken too late: the second is dropped
    RecorderPut(kClockSecondMark);
    const bool over = CountSecond(c);
    DrawClockText();
    return over;
}

bool ReplayClockTick() {
    const uint8_t code = ReaderNext();
    if (ReaderAtEnd() || code != kClockSecondMark) {
        // A code other than 254 is left for whoever reads the log next.
        ReaderUnread();
        return false;
    }
    const bool over = CountSecond(Clock());
    DrawClockText();
    return over;
}

void DrawContestClock() {
    const ClockPanel& p = Form().clock;
    if (p.ridgeFrameType != 0) {
        Display().ridgeFrame(static_cast<int16_t>(p.boxX1 - 5), static_cast<int16_t>(p.boxY1 - 5),
                             static_cast<int16_t>(p.boxX2 + 5), static_cast<int16_t>(p.boxY2 + 5), p.ridgeFrameType);
    }
    DrawClockText();
}

void WaitHundredths(uint16_t n) {
    const int h0 = vpc::GetTime().hundredths;
    for (;;) {
        const int h = vpc::GetTime().hundredths;
        const int d = h > h0 ? h - h0 : h0 - h;
        if (d > n) return;
    }
}

}  // namespace gameframe
