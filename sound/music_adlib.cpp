// The chip's ports. The status reads between the writes are the delays a real chip needs;
// they also let machine time pass, which is what makes the timer test work.
#include "sound/music_adlib.h"

#include "platform/machine.h"

namespace {

constexpr uint16_t kIndexPort = 0x388;
constexpr uint16_t kDataPort = 0x389;
constexpr int kAddressDelayReads = 6;
constexpr int kDataDelayReads = 35;
constexpr int kTimerWaitReads = 200;

constexpr uint8_t kTimerControl = 0x04;
constexpr uint8_t kTimer1Count = 0x02;
constexpr uint8_t kMaskBothTimers = 0x60;
constexpr uint8_t kResetFlags = 0x80;
constexpr uint8_t kStartTimer1 = 0x21;  // timer 1 running, timer 2 masked
constexpr uint8_t kFlagBits = 0xE0;     // interrupt, timer 1, timer 2
constexpr uint8_t kTimer1Expired = 0xC0;

}  // namespace

void AdlibWrite(uint16_t reg, uint16_t value) {
    vpc::PortOut(kIndexPort, static_cast<uint8_t>(reg & 0xFF));
    for (int i = 0; i < kAddressDelayReads; ++i) vpc::PortIn(kIndexPort);
    vpc::PortOut(kDataPort, static_cast<uint8_t>(value & 0xFF));
    for (int i = 0; i < kDataDelayReads; ++i) vpc::PortIn(kIndexPort);
}

bool AdlibDetect() {
    AdlibWrite(kTimerControl, kMaskBothTimers);
    AdlibWrite(kTimerControl, kResetFlags);
    const uint8_t first = vpc::PortIn(kIndexPort);
    AdlibWrite(kTimer1Count, 0xFF);
    AdlibWrite(kTimerControl, kStartTimer1);
    for (int i = 0; i < kTimerWaitReads; ++i) vpc::PortIn(kIndexPort);
    const uint8_t second = vpc::PortIn(kIndexPort);
    AdlibWrite(kTimerControl, kMaskBothTimers);
    AdlibWrite(kTimerControl, kResetFlags);
    return (first & kFlagBits) == 0 && (second & kFlagBits) == kTimer1Expired;
}
