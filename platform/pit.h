// Programmable interval timer: channel 0 raises interrupt 8, channel 2 drives the speaker.
#pragma once

#include <cstdint>

namespace vpc {

struct Machine;

struct PitState {
    uint32_t divisor0 = 65536;       // channel 0 period in PIT counts (0 written means 65536)
    uint64_t nextIrqAt = 0;          // machine time of the next channel 0 period end
    uint64_t periodStartCount = 0;   // PIT count (absolute) at which the running period began
    uint16_t latch0 = 0;             // low byte written, waiting for the high byte
    bool lowWritten0 = false;
    uint32_t divisor2 = 65536;       // channel 2 (speaker)
    uint16_t latch2 = 0;
    bool lowWritten2 = false;
    uint8_t mode0 = 0x36, mode2 = 0xB6;
};

// Ports 40h-43h.
void PitPortOut(Machine& m, uint16_t port, uint8_t value);
uint8_t PitPortIn(Machine& m, uint16_t port);
// Channel 0 rate in Hz, for tests and the music driver's own arithmetic.
double PitChannel0Hz(const Machine& m);

}  // namespace vpc
