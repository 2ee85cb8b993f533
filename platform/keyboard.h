// Keyboard: controller (port 60h, interrupt 9), the BIOS handler that fills the ring in the BIOS
// data area through its head and tail words, and BIOS service int 16h.
#pragma once

#include <cstdint>
#include <deque>

namespace vpc {

struct Machine;
struct Regs;

struct KeyboardController {
    std::deque<uint64_t> times;   // machine times of queued scan codes
    std::deque<uint8_t> codes;    // the scan codes (set 1, E0h prefixes included)
    uint8_t port60 = 0;           // the byte latched for the interrupt being served
    bool e0Prefix = false;        // the BIOS handler saw E0h
};

// BIOS data area offsets (segment 0040h).
constexpr uint16_t kBdaShiftFlags = 0x17;
constexpr uint16_t kBdaKbdHead = 0x1A;
constexpr uint16_t kBdaKbdTail = 0x1C;
constexpr uint16_t kBdaKbdRingStart = 0x1E;
constexpr uint16_t kBdaKbdRingEnd = 0x3E;
constexpr uint16_t kBdaTickCount = 0x6C;
constexpr uint16_t kBdaMidnight = 0x70;
constexpr uint16_t kBdaKbdBufStart = 0x80;  // word: ring start offset
constexpr uint16_t kBdaKbdBufEnd = 0x82;    // word: ring end offset

// Our BIOS handlers, installed at power-on.
void BiosKeyboardIrq(Regs& r);   // int 9
void BiosKeyService(Regs& r);    // int 16h: AH 0/10h read, 1/11h test, 2 shift flags
// Append a (character, scan) entry at the tail, as the BIOS handler does; false when full.
bool BiosRingAppend(Machine& m, uint8_t ch, uint8_t scan);
bool BiosRingEmpty(const Machine& m);

// The run-time library's key test and key read over int 16h, with the pending scan code of an
// extended key kept for the next read (the test is true while it is pending).
bool KeyPressed();
char ReadKey();
uint8_t ReadKeyByte();

}  // namespace vpc
