/*
 * Turns the byte stream of a recorded session into the replay's input. ReadFirstPattern has to run
 * first, as it moves past the start of the log to the game's pattern; NextReplayEvent then takes
 * one byte a call and sorts it into an event. Both draw on the same reader and the same count, so
 * a byte once taken is gone.
 */
#include "games/shooting/shooting_replay_log.h"

#include "platform/machine.h"
#include "runtime/key_codes.h"
#include "sound/recorder.h"

namespace shooting {

namespace {

constexpr uint8_t kNewGameCode = 250, kShotStepCode = 100, kWaitEndCode = 101, kClockSecondCode = 102;
constexpr uint8_t kFirstPattern = 1, kLastPattern = 99;

struct ReplayLogState {
    uint16_t taken = 0;
};
ReplayLogState& LogState() { return vpc::ProgramState<ReplayLogState>(); }

// The next byte, or false once the log is spent.
bool NextByte(uint8_t& b) {
    b = ReaderNext();
    if (ReaderAtEnd()) return false;
    ++LogState().taken;
    return true;
}

}  // namespace

uint16_t ReadFirstPattern() {
    uint8_t b = 0;
    // The bytes 102, 102, 250, 7 give 7: both 102s are skipped and the 250 ends the loop. A bare 7
    // ends it as well.
    do {
        if (!NextByte(b)) return 0;
    } while (b >= kShotStepCode && b != kNewGameCode);
    if (b == kNewGameCode && !NextByte(b)) return 0;
    return b >= kFirstPattern && b <= kLastPattern ? b : 0;
}

ReplayEvent NextReplayEvent(uint8_t& key) {
    uint8_t b = 0;
    if (!NextByte(b)) return ReplayEvent::kLogSpent;
    key = b;
    switch (b) {
        case kKeyLeft: case kKeyRight: case kKeyUp: case kKeyEnter: case kKeySpace: return ReplayEvent::kKey;
        case kKeyEsc: return ReplayEvent::kEsc;
        case kShotStepCode: return ReplayEvent::kShotStep;
        case kWaitEndCode: return ReplayEvent::kWaitEnd;
        case kClockSecondCode: return ReplayEvent::kClockSecond;
        default: return ReplayEvent::kIgnored;
    }
}

uint16_t ReplayBytesTaken() { return LogState().taken; }

}  // namespace shooting
