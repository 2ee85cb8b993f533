#include "games/balloon/frame/replay_log.h"

#include "games/balloon/frame/contest_clock.h"
#include "platform/programs.h"
#include "sound/recorder.h"

namespace gameframe {

namespace {

struct ReplayLogState {
    uint16_t taken = 0;        // bytes of the log taken so far
    bool spent = false;        // the end of the data, or a value no recording writes, was met
    bool* gameOver = nullptr;  // the replayed game's end flag
};
ReplayLogState& Log() { return vpc::ProgramState<ReplayLogState>(); }

}  // namespace

void BindReplayEnd(bool& gameOver) { Log().gameOver = &gameOver; }

void ReplayLogSpent() {
    ReplayLogState& log = Log();
    log.spent = true;
    if (log.gameOver) *log.gameOver = true;
}

bool ReplayLogIsSpent() { return Log().spent; }

bool ReplayNextByte(uint8_t& b) {
    ReplayLogState& log = Log();
    if (log.spent) return false;
    b = ReaderNext();
    if (ReaderAtEnd()) {
        ReplayLogSpent();
        return false;
    }
    ++log.taken;
    return true;
}

void ReplayGiveBack() {
    ReaderUnread();
    --Log().taken;
}

bool ReplayTakeClockSecond() {
    uint8_t b = 0;
    if (!ReplayNextByte(b)) return false;
    ReplayGiveBack();
    if (b != kClockSecondMark) return false;
    const bool over = ReplayClockTick();
    ++Log().taken;
    return over;
}

bool ReplayLevelWon() {
    ContestClock& clock = Clock();
    const bool played = clock.levelSeconds > 0;
    clock.levelSeconds = 0;
    if (!played) ReplayLogSpent();
    return played;
}

uint16_t ReplayBytesTaken() { return Log().taken; }

}  // namespace gameframe
