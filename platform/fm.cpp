// The FM chip's port layer: index latch, register shadow, status register and the two timers.
// Sound itself is made by the renderer from the register writes passed on with their machine
// time; this side only answers what a program can read back from the chip.
#include "platform/fm.h"

#include "platform/machine.h"

namespace vpc {

namespace {

constexpr uint16_t kIndexPort = 0x388;
constexpr uint16_t kDataPort = 0x389;
constexpr uint64_t kTimer1StepNs = 80'000;
constexpr uint64_t kTimer2StepNs = 320'000;
constexpr uint8_t kOpenBus = 0xFF;
// An OPL2 reads 06h in the unused low bits of its status (an OPL3 reads 00h there).
constexpr uint8_t kStatusLowBits = 0x06;

// Per-operator registers exist for the 18 slot offsets 00-05, 08-0D, 10-15.
bool IsSlotOffset(unsigned offset) { return offset <= 0x15 && (offset & 7u) < 6; }

uint64_t TimerPeriodNs(uint8_t preset, uint64_t stepNs) {
    return (256u - preset) * stepNs;
}

// A running timer that has reached 256 since its count began sets its flag (unless masked) and
// goes on counting from the preset; its count is moved to the last overflow not after now.
void AdvanceTimer(bool running, bool masked, uint64_t periodNs, uint64_t now, uint64_t& start,
                  bool& flag) {
    if (!running || now < start + periodNs) return;
    if (!masked) flag = true;
    start += (now - start) / periodNs * periodNs;
}

void UpdateTimers(FmChip& fm, uint64_t now) {
    AdvanceTimer(fm.t1Running, fm.t1Masked, TimerPeriodNs(fm.regs[0x02], kTimer1StepNs), now,
                 fm.t1Start, fm.t1Flag);
    AdvanceTimer(fm.t2Running, fm.t2Masked, TimerPeriodNs(fm.regs[0x03], kTimer2StepNs), now,
                 fm.t2Start, fm.t2Flag);
}

// Register 04h: bit 7 resets both flags (the other bits of that write do nothing); otherwise
// bits 6/5 mask timer 1/2 (masking clears the flag) and bits 0/1 start or stop them. Starting
// a timer that already runs leaves its count alone.
void WriteTimerControl(FmChip& fm, uint8_t value, uint64_t now) {
    if (value & 0x80) {
        fm.t1Flag = false;
        fm.t2Flag = false;
        return;
    }
    fm.t1Masked = (value & 0x40) != 0;
    fm.t2Masked = (value & 0x20) != 0;
    if (fm.t1Masked) fm.t1Flag = false;
    if (fm.t2Masked) fm.t2Flag = false;
    const bool start1 = (value & 0x01) != 0;
    const bool start2 = (value & 0x02) != 0;
    if (start1 && !fm.t1Running) fm.t1Start = now;
    if (start2 && !fm.t2Running) fm.t2Start = now;
    fm.t1Running = start1;
    fm.t2Running = start2;
}

uint8_t Status(FmChip& fm, uint64_t now) {
    UpdateTimers(fm, now);
    uint8_t status = kStatusLowBits;
    if (fm.t1Flag) status |= 0x40;
    if (fm.t2Flag) status |= 0x20;
    if (fm.t1Flag || fm.t2Flag) status |= 0x80;
    return status;
}

}  // namespace

bool OplRegisterExists(uint16_t reg) {
    if (reg > 0xFF) return false;
    switch (reg) {
        case 0x01: case 0x02: case 0x03: case 0x04: case 0x08: case 0xBD:
            return true;
        default:
            break;
    }
    const unsigned group = reg & 0xE0u;
    const unsigned offset = reg & 0x1Fu;
    switch (group) {
        case 0x20: case 0x40: case 0x60: case 0x80: case 0xE0:
            return IsSlotOffset(offset);
        case 0xA0:  // A0-A8 F-number low, B0-B8 key-on/block/F-number high
            return (offset & 0x0Fu) <= 8;
        case 0xC0:  // C0-C8 feedback/connection
            return offset <= 8;
        default:
            return false;
    }
}

uint8_t FmPortIn(Machine& m, uint16_t port) {
    if (!m.fm.present || port != kIndexPort) return kOpenBus;
    return Status(m.fm, m.now);
}

void FmPortOut(Machine& m, uint16_t port, uint8_t value) {
    FmChip& fm = m.fm;
    if (!fm.present) return;
    if (port == kIndexPort) {
        fm.index = value;
        return;
    }
    if (port != kDataPort || !OplRegisterExists(fm.index)) return;
    if (fm.index == 0x02 || fm.index == 0x03 || fm.index == 0x04) {
        // the old presets and masks hold up to now
        UpdateTimers(fm, m.now);
    }
    fm.regs[fm.index] = value;
    if (fm.index == 0x04) WriteTimerControl(fm, value, m.now);
    if (m.audio) {
        AudioEvent e;
        e.at = m.now;
        e.type = AudioEvent::Type::OplWrite;
        e.reg = fm.index;
        e.value = value;
        m.audio->Push(e);
    }
}

}  // namespace vpc
