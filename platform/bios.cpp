// Power-on state and the BIOS timer handler.
#include <cstring>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace vpc {

namespace {

constexpr uint32_t kTicksPerDay = 0x1800B0;

// Interrupt 8 of the BIOS: count the tick, call 1Ch, end of interrupt.
void BiosTimerIrq(Regs&) {
    uint32_t ticks = BiosTickCount() + 1;
    // The count runs from 0 to kTicksPerDay - 1; the tick that would reach the limit restarts it
    // and raises the midnight flag.
    if (ticks >= kTicksPerDay) {
        ticks = 0;
        Pc().bda[kBdaMidnight] = 1;
    }
    // The count is stored as two words, low one first: 12345h becomes 2345h and 1.
    SetBdaWord(kBdaTickCount, static_cast<uint16_t>(ticks & 0xFFFF));
    SetBdaWord(kBdaTickCount + 2, static_cast<uint16_t>(ticks >> 16));
    Regs r;
    Intr(0x1C, r);
    // The end of interrupt goes to the interrupt controller only after the 1Ch handler has
    // returned.
    PortOut(0x20, 0x20);
}

void IretHandler(Regs&) {}

}  // namespace

void PowerOn(Machine& m, uint64_t startTicks) {
    MachineScope scope(m);
    m.now = 0;
    // The remainder keeps the starting count within one day, as the timer handler expects.
    m.startTicks = startTicks % kTicksPerDay;
    m.bda.fill(0);
    SetBdaWord(kBdaTickCount, static_cast<uint16_t>(m.startTicks & 0xFFFF));
    SetBdaWord(kBdaTickCount + 2, static_cast<uint16_t>(m.startTicks >> 16));
    // Head equal to tail marks the keyboard ring as empty.
    SetBdaWord(kBdaKbdHead, kBdaKbdRingStart);
    SetBdaWord(kBdaKbdTail, kBdaKbdRingStart);
    SetBdaWord(kBdaKbdBufStart, kBdaKbdRingStart);
    SetBdaWord(kBdaKbdBufEnd, kBdaKbdRingEnd);
    Vector iret = MakeVector(IretHandler);
    // Every vector first gets the handler that does nothing; the real services must be set after
    // this loop or it would overwrite them.
    for (auto& v : m.vectors) v = iret;
    m.vectors[0x08] = MakeVector(BiosTimerIrq);
    m.vectors[0x09] = MakeVector(BiosKeyboardIrq);
    m.vectors[0x10] = MakeVector(BiosVideoService);
    m.vectors[0x16] = MakeVector(BiosKeyService);
    m.vectors[0x33] = MakeVector(MouseDriverInt);
    m.pit = PitState{};
    m.pit.divisor0 = 65536;
    m.pit.periodStartCount = 0;
    m.pit.nextIrqAt = PitCountsToNs(65536) + 1;
    m.nextFrameAt = kFrameNs;
    m.interruptsEnabled = true;
    SetVideoMode(m, 0x03);
}

}  // namespace vpc
