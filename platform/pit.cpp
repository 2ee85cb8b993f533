// PIT channels 0 and 2 (ports 40h, 42h, 43h), lo/hi byte access.
#include "platform/pit.h"

#include "platform/machine.h"
#include "platform/speaker.h"

namespace vpc {

namespace {

// Rounds up, so the result is the first whole nanosecond at which the count has been reached,
// never one before it. The product with kNsPerSec can outgrow 64 bits, hence WideUint.
uint64_t PeriodEnd(uint64_t startCount, uint32_t divisor) {
    WideUint end = static_cast<WideUint>(startCount + divisor) * kNsPerSec;
    return static_cast<uint64_t>((end + kPitHz - 1) / kPitHz);
}

}  // namespace

void PitPortOut(Machine& m, uint16_t port, uint8_t value) {
    switch (port) {
        case 0x43: {
            // The top two bits choose the channel: 0x36 gives 0 and 0xB6 gives 2. Values 1 and 3
            // change nothing.
            uint8_t channel = static_cast<uint8_t>(value >> 6);
            if (channel == 0) {
                m.pit.mode0 = value;
                // Whatever half-finished pair came before, the next byte to port 40h is now taken
                // as the low one.
                m.pit.lowWritten0 = false;
            } else if (channel == 2) {
                m.pit.mode2 = value;
                m.pit.lowWritten2 = false;
            }
            break;
        }
        case 0x40:
            if (!m.pit.lowWritten0) {
                m.pit.latch0 = value;
                m.pit.lowWritten0 = true;
            } else {
                uint32_t d = static_cast<uint32_t>(m.pit.latch0 | (value << 8));
                // The counter has 16 bits, so 0 stands for the longest period. Bytes 0xA9 then
                // 0x04 give 0x04A9, which is 1193.
                m.pit.divisor0 = d == 0 ? 65536 : d;
                m.pit.lowWritten0 = false;
                // the counter starts over with the new count
                m.pit.periodStartCount = NsToPitCounts(m.now);
                m.pit.nextIrqAt = PeriodEnd(m.pit.periodStartCount, m.pit.divisor0);
            }
            break;
        case 0x42:
            if (!m.pit.lowWritten2) {
                m.pit.latch2 = value;
                m.pit.lowWritten2 = true;
            } else {
                uint32_t d = static_cast<uint32_t>(m.pit.latch2 | (value << 8));
                m.pit.divisor2 = d == 0 ? 65536 : d;
                m.pit.lowWritten2 = false;
                // Told only after the high byte, so no tone is heard from half a divisor.
                SpeakerUpdate(m);
            }
            break;
        default:
            break;
    }
}

uint8_t PitPortIn(Machine& m, uint16_t port) {
    if (port != 0x40) return 0xFF;
    // the count running down in the present period, low byte then high byte
    uint64_t elapsed = NsToPitCounts(m.now) - m.pit.periodStartCount;
    // Runs from the full divisor down to 1 and is never 0. A full 65536 reads as two zero bytes,
    // since only the low 16 bits go out.
    uint32_t count = m.pit.divisor0 - static_cast<uint32_t>(elapsed % m.pit.divisor0);
    bool high = m.pit.lowWritten0;
    m.pit.lowWritten0 = !m.pit.lowWritten0;
    return static_cast<uint8_t>(high ? (count >> 8) & 0xFF : count & 0xFF);
}

// PitPortOut stores 65536 for a written 0, so the division has a nonzero divisor.
double PitChannel0Hz(const Machine& m) { return static_cast<double>(kPitHz) / m.pit.divisor0; }

}  // namespace vpc
