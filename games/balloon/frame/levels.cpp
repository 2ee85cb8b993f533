/*
 * Decides whether a loaded level may be played and when a won one may end. It keeps two counts of
 * play in the shared contest clock: StartLevelPlay zeroes both, CountLevelPlayTick advances the
 * ticks, and LevelMayEnd reads the seconds in a contest or the ticks in free play.
 */
#include "games/balloon/frame/levels.h"

#include "games/balloon/frame/contest_clock.h"
#include "games/balloon/frame/frame.h"
#include "games/balloon/frame/session.h"

namespace gameframe {

namespace {

// The timer interrupt comes about 18.2 times a second, so 18 ticks are just under one second.
constexpr uint16_t kTicksOfASecond = 18;

}  // namespace

bool LevelPlayable() { return Form().levelPlayable == nullptr || Form().levelPlayable(); }

bool FirstLevelPlayable() {
    if (LevelPlayable()) return true;
    if (IsContest()) StoreContestResult(0);
    return false;
}

void EnterPlayableLevel(uint8_t& level, uint8_t won, uint8_t next, void (*enter)(), void (*reload)()) {
    // enter and reload take no level argument, so level is set before each of them is called.
    level = next;
    enter();
    if (LevelPlayable()) return;
    level = won;
    reload();
}

void StartLevelPlay() {
    ContestClock& c = Clock();
    c.running = true;
    c.levelSeconds = 0;
    c.levelTicks = 0;
}

void CountLevelPlayTick() {
    ContestClock& c = Clock();
    // The count stops at 65535; wrapping to 0 would hold back a won level once more.
    if (c.running && c.levelTicks < UINT16_MAX) ++c.levelTicks;
}

bool LevelMayEnd() {
    const ContestClock& c = Clock();
    return IsContest() ? c.levelSeconds > 0 : c.levelTicks >= kTicksOfASecond;
}

}  // namespace gameframe
