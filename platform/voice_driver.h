// Our replacement of the CT-VOICE driver: the functions the programs call by number in BX.
//   3 initialise (AX = 0 when a card answers, else 1), 5 remember the status word's address
//   (ptr, 2 bytes), 6 start output of the VOC data blocks at ptr (len bytes may be read; AX = 0
//   when something plays, 1 when there is nothing to play or the driver is not initialised),
//   8 stop, 9 terminate (stop, forget the status word, uninitialise).
// The status word is FFFFh exactly while a sample is heard (set before function 6 returns);
// the end of a sample is an event at the machine time its last sample has played, and after a
// stop call it is 0 at once. A new output replaces one that still plays. Playback never reads
// past the buffer it was given; a buffer with nothing playable leaves the word 0.
// The calls cost no machine time themselves: the caller's call path is the yield point.
#pragma once

#include <cstdint>

namespace vpc {

struct Machine;
struct Regs;

struct VoiceDevice {
    bool present = true;              // a card answers function 3
    bool initialised = false;
    uint16_t* statusWord = nullptr;   // the program's status word (function 5)
    bool playing = false;
    uint64_t endsAt = 0;              // machine time the sample ends
};

void CtVoiceCall(Regs& r);
// Earliest pending voice event, or UINT64_MAX.
uint64_t VoiceNextEventAt(const Machine& m);
// Called by the machine when machine time has reached VoiceNextEventAt.
void VoiceOnEvent(Machine& m);
// Stop output and forget the status word without writing it (its program has ended while a
// sample may have played). The driver stays initialised for whoever calls it next.
void VoiceResetDriver(Machine& m);

}  // namespace vpc
