// The FM chip's port layer (388h index and status, 389h data): the index latch, the status
// register and the chip's two timers, computed from machine time. Register writes go to the
// audio sink stamped with machine time; the sink's renderer runs the emulated chip.
#pragma once

#include <array>
#include <cstdint>

namespace vpc {

struct Machine;

struct FmChip {
    bool present = true;                 // a chip answers at 388h
    uint8_t index = 0;
    std::array<uint8_t, 256> regs{};
    // timers: timer 1 counts 80 us steps, timer 2 320 us steps, from the preset up to 256, then
    // reload the preset and go on. They are brought up to date lazily from machine time.
    bool t1Running = false, t2Running = false;
    uint64_t t1Start = 0, t2Start = 0;   // machine time the current count began
    bool t1Flag = false, t2Flag = false; // latched overflow flags
    bool t1Masked = false, t2Masked = false; // a masked timer sets no flag
};

// 388h reads the status register: bit 7 IRQ (a timer flag is set), bit 6 timer-1 flag, bit 5
// timer-2 flag, and 06h in the unused low bits as an OPL2 returns them. Without a chip both
// ports read FFh (open bus) and writes go nowhere.
uint8_t FmPortIn(Machine& m, uint16_t port);
// 388h latches the register index, 389h writes the latched register.
void FmPortOut(Machine& m, uint16_t port, uint8_t value);

// Whether an OPL2 has this register (writes to others are ignored by the chip).
bool OplRegisterExists(uint16_t reg);

}  // namespace vpc
