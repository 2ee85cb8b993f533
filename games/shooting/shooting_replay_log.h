// The shooting game's session log as its replays read it: the first pattern of the game, then
// one code at a time, each told as the event it stands for. Every replay build reads it so.
#pragma once

#include <cstdint>

namespace shooting {

enum class ReplayEvent : uint8_t {
    kIgnored,      // a byte the replay passes over (a later 250, anything no code)
    kKey,          // a move or a shot: 75, 77, 72, 13, 32
    kEsc,          // 27
    kShotStep,     // 100
    kWaitEnd,      // 101
    kClockSecond,  // 102
    kLogSpent,     // no byte left
};

// The first pattern, 1-99, or 0 when the log holds none. Bytes of 100 or more before it (clock
// marks of a start-up slower than the divider's first count) are passed over; a 250 takes the
// byte after it. Any other value, or the end of the log, gives 0: nothing is indexed with it.
uint16_t ReadFirstPattern();

// The next byte of the log as its event; a key's code in `key`.
ReplayEvent NextReplayEvent(uint8_t& key);

// Bytes taken from the log so far (the end of the log counts none).
uint16_t ReplayBytesTaken();

}  // namespace shooting
