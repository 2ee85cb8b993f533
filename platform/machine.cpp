// The machine clock and the delivery of interrupts at yield points.
#include "platform/machine.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/host_interface.h"
#include "platform/video.h"

namespace vpc {

namespace {

thread_local Machine* currentMachine = nullptr;


uint64_t CeilDiv(WideUint a, uint64_t b) {
    return static_cast<uint64_t>((a + b - 1) / b);
}

// Start of display frame k (70 Hz).
uint64_t FrameStart(uint64_t k) {
    return static_cast<uint64_t>(static_cast<WideUint>(k) * kNsPerSec / 70);
}

uint64_t NextFrameAfter(uint64_t t) {
    uint64_t k = static_cast<uint64_t>(static_cast<WideUint>(t) * 70 / kNsPerSec) + 1;
    return FrameStart(k);
}

// Runs one hardware interrupt's handler with the interrupt flag cleared, as the CPU does, and
// puts the flag back afterwards (IRET).
void RunHardwareInterrupt(Machine& m, uint8_t vector) {
    bool was = m.interruptsEnabled;
    m.interruptsEnabled = false;
    Regs r;
    struct Restore {
        Machine& m;
        bool was;
        ~Restore() { m.interruptsEnabled = was; }
    } restore{m, was};
    CallVector(m.vectors[vector], r);
}

void LatchTimer(Machine& m) {
    while (m.now >= m.pit.nextIrqAt) {
        m.pit.periodStartCount += m.pit.divisor0;
        m.pit.nextIrqAt = CeilDiv(static_cast<WideUint>(m.pit.periodStartCount + m.pit.divisor0) * kNsPerSec, kPitHz);
        m.timerIrqPending = true;
        // With interrupts enabled each period is delivered on its own, in order.
        if (m.interruptsEnabled && !m.timerInService) return;
    }
}

void CheckStop(Machine& m) {
    if (!m.stopping && m.host && m.host->QuitRequested()) {
        m.stopping = true;
        m.stopCode = 0;
    }
    if (!m.stopping && m.maxNs != 0 && m.now >= m.maxNs) {
        m.stopping = true;
        m.stopCode = 124;
    }
    if (m.stopping && !m.programStack.empty() && m.endingPrograms == 0) throw ProgramEnd{m.stopCode};
}

// Behind the host clock (the host stalled, or slept too long), the machine moves towards it one
// timer period at a time: no further than the next interrupt, and not at all while a timer
// interrupt waits to be delivered. Each missed tick is then delivered on its own, in order,
// even where a handler yields with interrupts off, instead of merging into one pending latch.
void CatchUpWith(Machine& m, uint64_t hostNow) {
    if (hostNow <= m.now) return;
    if (m.timerIrqPending) return;
    m.now = std::min(hostNow, std::max(m.now, m.pit.nextIrqAt));
}

void FollowHostClock(Machine& m) {
    if (!m.realtime || !m.host) return;
    uint64_t h = m.host->HostNow(m);
    if (h > m.now) {
        CatchUpWith(m, h);
    } else if (m.now > h + 2'000'000) {
        m.host->SleepUntil(m, m.now);  // ahead by the costs: wait for the host clock
    }
}

}  // namespace

uint64_t PitCountsToNs(uint64_t counts) {
    return static_cast<uint64_t>(static_cast<WideUint>(counts) * kNsPerSec / kPitHz);
}
uint64_t NsToPitCounts(uint64_t ns) {
    return static_cast<uint64_t>(static_cast<WideUint>(ns) * kPitHz / kNsPerSec);
}
uint64_t TicksToNs(uint64_t ticks) { return PitCountsToNs(ticks * 65536); }

Vector MakeVector(IntHandler handler) {
    return Vector{std::make_shared<const IntHandler>(std::move(handler))};
}

Machine::Machine() = default;
Machine::~Machine() = default;

Machine& Pc() {
    assert(currentMachine != nullptr);
    return *currentMachine;
}
bool HavePc() { return currentMachine != nullptr; }

MachineScope::MachineScope(Machine& m) : previous_(currentMachine) { currentMachine = &m; }
MachineScope::~MachineScope() { currentMachine = previous_; }

InterruptsOff::InterruptsOff() : wasEnabled_(Pc().interruptsEnabled) { Pc().interruptsEnabled = false; }
// What came due inside the scope is delivered at the next yield point: a destructor must not
// run handlers that may end the program.
InterruptsOff::~InterruptsOff() { Pc().interruptsEnabled = wasEnabled_; }

void Cli() { Pc().interruptsEnabled = false; }
void Sti() {
    Machine& m = Pc();
    m.interruptsEnabled = true;
    if (!m.delivering) DeliverDue();
}

void DeliverDue() {
    Machine& m = Pc();
    bool outer = !m.delivering;
    m.delivering = true;
    struct Reset {
        Machine& m;
        bool outer;
        ~Reset() {
            if (outer) m.delivering = false;
        }
    } reset{m, outer};

    for (;;) {
        CheckStop(m);
        if (m.now >= m.nextFrameAt) {
            m.nextFrameAt = NextFrameAfter(m.now);
            if (m.audio) m.audio->AdvanceTo(m.now);
            if (m.host) {
                m.host->Pump(m);
                m.host->OnFrame(m);
            }
        }
        LatchTimer(m);
        if (!m.interruptsEnabled) break;
        if (m.timerIrqPending && !m.timerInService) {
            m.timerIrqPending = false;
            m.timerInService = true;
            struct Done {
                Machine& m;
                ~Done() { m.timerInService = false; }
            } done{m};
            m.deliveries++;
            RunHardwareInterrupt(m, 8);
            continue;
        }
        if (!m.kbc.times.empty() && m.kbc.times.front() <= m.now && !m.keyboardInService) {
            m.kbc.port60 = m.kbc.codes.front();
            m.kbc.codes.pop_front();
            m.kbc.times.pop_front();
            m.keyboardInService = true;
            struct Done {
                Machine& m;
                ~Done() { m.keyboardInService = false; }
            } done{m};
            m.deliveries++;
            RunHardwareInterrupt(m, 9);
            continue;
        }
        if (!m.mouse.queue.empty() && m.mouse.queue.front().at <= m.now) {
            MouseEvent e = m.mouse.queue.front();
            m.mouse.queue.pop_front();
            m.deliveries++;
            MouseDeliver(m, e);
            continue;
        }
        if (VoiceNextEventAt(m) <= m.now) {
            m.deliveries++;
            VoiceOnEvent(m);
            continue;
        }
        break;
    }
}

uint64_t NextEventTime(YieldKind kind) {
    Machine& m = Pc();
    uint64_t t = m.pit.nextIrqAt;
    // Headless every refresh counts, so the clock's jumps never depend on the screen.
    if (!m.realtime || !m.host || m.host->RefreshWouldShowChange(m)) t = std::min(t, m.nextFrameAt);
    if (!m.kbc.times.empty()) t = std::min(t, m.kbc.times.front());
    if (!m.mouse.queue.empty()) t = std::min(t, m.mouse.queue.front().at);
    t = std::min(t, VoiceNextEventAt(m));
    if (m.maxNs != 0) t = std::min(t, m.maxNs);
    if (kind == YieldKind::RetracePoll) {
        // the next edge of the vertical retrace: its start is a frame start, its end 1 ms later
        uint64_t k = static_cast<uint64_t>(static_cast<WideUint>(m.now) * 70 / kNsPerSec);
        uint64_t endOfRetrace = FrameStart(k) + 1'000'000;
        t = std::min(t, m.now < endOfRetrace ? endOfRetrace : FrameStart(k + 1));
    }
    return std::max(t, m.now + kPollCostNs);
}

void Yield(uint64_t costNs, YieldKind kind) {
    Machine& m = Pc();
    m.now += costNs;
    FollowHostClock(m);
    uint64_t before = m.deliveries;
    DeliverDue();
    if (kind == YieldKind::Work) return;
    // A poll that saw nothing happen: after a run of them, move on to the next event.
    if (m.deliveries != before) {
        m.idlePolls = 0;
        return;
    }
    if (++m.idlePolls >= kIdlePollsBeforeJump) {
        m.idlePolls = 0;
        WaitForEvent(kind);
    }
}

void WaitForEvent(YieldKind kind) {
    Machine& m = Pc();
    uint64_t t = NextEventTime(kind);
    if (m.realtime && m.host) {
        m.host->Pump(m);
        uint64_t next = NextEventTime(kind);  // input may have arrived
        m.host->SleepUntil(m, std::min(t, next));
        CatchUpWith(m, m.host->HostNow(m));
        m.host->Pump(m);
    } else {
        m.now = std::max(m.now, t);
    }
    DeliverDue();
}

void WaitUntil(uint64_t t) {
    Machine& m = Pc();
    while (m.now < t) {
        uint64_t next = std::min(NextEventTime(YieldKind::Work), t);
        if (m.realtime && m.host) {
            m.host->SleepUntil(m, next);
            m.now = std::max(m.now, std::min(m.host->HostNow(m), t));
            if (m.now < next && m.host->HostNow(m) >= next) m.now = next;
        } else {
            m.now = next;
        }
        DeliverDue();
    }
}

Vector GetIntVec(uint8_t n) {
    Yield(kBiosCallCostNs);
    return Pc().vectors[n];
}

void SetIntVec(uint8_t n, Vector v) {
    Machine& m = Pc();
    // DOS sets a vector with interrupts off, so no handler runs against a half-set entry.
    m.vectors[n] = std::move(v);
    Yield(kBiosCallCostNs);
}

void Intr(uint8_t n, Regs& r) {
    Machine& m = Pc();
    Vector v = m.vectors[n];
    if (v.fn) (*v.fn)(r);
}

void CallVector(const Vector& v, Regs& r) {
    if (v.fn) (*v.fn)(r);
}

uint16_t BdaWord(uint16_t offset) {
    const Machine& m = Pc();
    return static_cast<uint16_t>(m.bda[offset & 0xFF] | (m.bda[(offset + 1) & 0xFF] << 8));
}

void SetBdaWord(uint16_t offset, uint16_t value) {
    Machine& m = Pc();
    m.bda[offset & 0xFF] = static_cast<uint8_t>(value & 0xFF);
    m.bda[(offset + 1) & 0xFF] = static_cast<uint8_t>(value >> 8);
}

uint32_t BiosTickCount() {
    return static_cast<uint32_t>(BdaWord(kBdaTickCount)) | (static_cast<uint32_t>(BdaWord(kBdaTickCount + 2)) << 16);
}

void QueueScanCode(uint8_t code, uint64_t at) {
    Machine& m = Pc();
    // keep the controller's queue in time order
    if (!m.kbc.times.empty() && at < m.kbc.times.back()) at = m.kbc.times.back();
    m.kbc.times.push_back(at);
    m.kbc.codes.push_back(code);
}

void QueueMouse(int dx, int dy, uint8_t buttons, uint64_t at) {
    Machine& m = Pc();
    if (!m.mouse.queue.empty() && at < m.mouse.queue.back().at) at = m.mouse.queue.back().at;
    m.mouse.queue.push_back(MouseEvent{at, dx, dy, buttons});
}

}  // namespace vpc
