// The I/O port space: each access is a yield point costing a microsecond of machine time.
#include "platform/fm.h"
#include "platform/machine.h"
#include "platform/pit.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace vpc {

uint8_t PortIn(uint16_t port) {
    Machine& m = Pc();
    bool retrace = port == 0x3DA;
    Yield(kPortCostNs, retrace ? YieldKind::RetracePoll : YieldKind::Work);
    switch (port) {
        case 0x40:
        case 0x42:
            return PitPortIn(m, port);
        case 0x60:
            return m.kbc.port60;
        case 0x61:
            return SpeakerPortIn(m);
        case 0x388:
        case 0x389:
            return FmPortIn(m, port);
        default:
            if (port >= 0x3C0 && port <= 0x3DF) return VideoPortIn(m, port);
            return 0xFF;
    }
}

void PortOut(uint16_t port, uint8_t value) {
    Machine& m = Pc();
    switch (port) {
        case 0x20:  // end of interrupt: the request in service is done, the next one may come
            if (m.timerInService) m.timerInService = false;
            else m.keyboardInService = false;
            break;
        case 0x40:
        case 0x42:
        case 0x43:
            PitPortOut(m, port, value);
            break;
        case 0x61:
            SpeakerPortOut(m, value);
            break;
        case 0x388:
        case 0x389:
            FmPortOut(m, port, value);
            break;
        default:
            if (port >= 0x3C0 && port <= 0x3DF) VideoPortOut(m, port, value);
            break;
    }
    Yield(kPortCostNs);
}

// A word access is the two byte accesses at port and port + 1, low byte first.
uint16_t PortInW(uint16_t port) {
    uint8_t lo = PortIn(port);
    uint8_t hi = PortIn(static_cast<uint16_t>(port + 1));
    return static_cast<uint16_t>(lo | (hi << 8));
}

void PortOutW(uint16_t port, uint16_t value) {
    PortOut(port, static_cast<uint8_t>(value & 0xFF));
    PortOut(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace vpc
