// The five-minute contest clock of the balloon, numbers and diamond games. The game's timer
// handler counts ticks (ClockTimerTick) and flags each 18th; the play loop takes the flag and
// counts the second with ContestClockTick, which drops it when the loop came too late (the
// tick counter has moved on since): such a second is neither counted nor logged, so a game
// with long animations lasts longer than five real minutes. The replay counts exactly the
// seconds its log holds.
#pragma once

#include <cstdint>
#include <string>

namespace gameframe {

struct ContestClock {
    uint8_t minutes = 5;
    uint8_t seconds = 0;
    uint8_t tickCounter = 0;   // 0-17: ticks since the last whole second
    bool running = false;      // the timer handler counts only while set
    bool secondPending = false;
    // The play of the level under way (see levels.h): seconds counted (and in a contest
    // logged, in a replay taken from the log) and timer ticks since it started.
    uint16_t levelSeconds = 0;
    uint16_t levelTicks = 0;
};
ContestClock& Clock();

constexpr uint8_t kClockSecondMark = 254;  // session-log code of a counted second

void ResetContestClock();
// One timer tick, from the game's timer handler (contest games only).
void ClockTimerTick();
// Counts the pending second, logs it and redraws the clock; returns true when the clock has
// reached 0:00 (the game is over). The caller has cleared the pending flag.
bool ContestClockTick();
// Replay: takes a logged second from the log, or gives the byte back; true at 0:00.
bool ReplayClockTick();
// Draws the clock panel with the present time.
void DrawContestClock();
// "0M:SS".
std::string ContestClockText(const ContestClock& clock);
// Busy wait until the DOS time's hundredths have moved on by more than n.
void WaitHundredths(uint16_t n);

}  // namespace gameframe
