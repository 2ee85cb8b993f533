// The virtual PC: one machine clock, the memory areas that programs touch directly, the
// interrupt vector table and the delivery of interrupts at yield points.
//
// One program runs on one thread. Interrupts (timer, keyboard, mouse, voice) are delivered only
// inside Yield and the waits built on it, so code between two yield points is atomic. Handlers
// run with interrupts held back; an InterruptsOff scope holds them back in the main flow.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio_events.h"
#include "platform/devices.h"
#include "platform/programs.h"

namespace vpc {

// Wide intermediate for exact time conversions.
__extension__ typedef unsigned __int128 WideUint;

constexpr uint64_t kNsPerSec = 1'000'000'000ull;
constexpr uint32_t kPitHz = 1193182;        // PIT input clock
constexpr uint64_t kFrameNs = kNsPerSec / 70; // VGA refresh period (70 Hz)

// Machine time of one 18.2 Hz timer tick (PIT divisor 65536).
uint64_t TicksToNs(uint64_t ticks);
uint64_t PitCountsToNs(uint64_t counts);
uint64_t NsToPitCounts(uint64_t ns);

// Register set of a software interrupt or driver call. A far pointer (ES:DI, ES:DX) travels as
// a host pointer with the number of bytes behind it that may be used.
struct Regs {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, es = 0, ds = 0;
    bool carry = false;
    bool zero = false;
    uint8_t* ptr = nullptr;
    size_t len = 0;
    uint8_t al() const { return static_cast<uint8_t>(ax & 0xFF); }
    uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
    void setAl(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
    void setAh(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
};

// An interrupt vector: a handler of ours or of the program. Copies of one vector compare equal,
// so a program can tell whether a vector is still the one it installed.
using IntHandler = std::function<void(Regs&)>;
struct Vector {
    std::shared_ptr<const IntHandler> fn;
    bool operator==(const Vector& o) const { return fn == o.fn; }
    explicit operator bool() const { return static_cast<bool>(fn); }
};
Vector MakeVector(IntHandler handler);

// What a yield point is doing; polls that change nothing let the clock jump to the next event.
enum class YieldKind { Work, Poll, RetracePoll };

enum class VideoMode : uint8_t { Text, Vga256, Cga4 };

class Host;

struct Machine {
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- clock -----------------------------------------------------------------------------
    uint64_t now = 0;          // machine time in ns since power-on
    bool realtime = false;     // follow the host clock (window) or run virtual (headless)
    uint64_t startTicks = 0;   // BIOS tick count at power-on (time of day)
    uint32_t idlePolls = 0;    // consecutive polls with nothing delivered
    uint64_t maxNs = 0;        // 0: no limit; else stop the whole machine at this time
    bool stopping = false;     // the machine stops: every running program ends with stopCode
    int stopCode = 124;
    bool hasSeed = false;      // Randomize takes this seed instead of the clock
    uint32_t seed = 0;
    std::string unlockLetters; // the host's setting of the title menus' hidden key sequence

    // --- memory areas ----------------------------------------------------------------------
    std::array<uint8_t, 256> bda{};       // BIOS data area, segment 0040h
    std::array<uint8_t, 65536> vga{};     // VGA window at A000h, 16-bit offsets
    std::array<uint8_t, 16384> cga{};     // CGA memory at B800h, interleaved layout
    std::array<uint8_t, 768> dac{};       // 256 x RGB, 6-bit components
    uint8_t dacWriteIndex = 0, dacWritePhase = 0;
    uint8_t dacReadIndex = 0, dacReadPhase = 0;
    std::array<uint8_t, 32> crtc{};
    uint8_t crtcIndex = 0;
    std::array<uint8_t, 16> gc{};
    uint8_t gcIndex = 0;
    VideoMode mode = VideoMode::Text;

    // --- interrupts ------------------------------------------------------------------------
    std::array<Vector, 256> vectors{};
    bool interruptsEnabled = true;  // the CPU's interrupt flag
    bool timerIrqPending = false;   // latched like the interrupt controller's request bit
    bool timerInService = false;    // the timer handler runs: no second timer interrupt
    bool keyboardInService = false;
    bool delivering = false;        // DeliverDue is running (Sti then leaves delivery to it)
    uint64_t deliveries = 0;        // interrupts and device events delivered so far

    // --- devices ---------------------------------------------------------------------------
    PitState pit;
    KeyboardController kbc;
    SpeakerState speaker;
    FmChip fm;
    VoiceDevice voice;
    MouseDevice mouse;
    DosState dos;

    // --- host ------------------------------------------------------------------------------
    Host* host = nullptr;
    AudioSink* audio = nullptr;
    uint64_t nextFrameAt = kFrameNs;

    // --- programs --------------------------------------------------------------------------
    std::vector<ProgramInfo> programs;      // the programs this executable carries
    std::vector<ProgramRun*> programStack;  // innermost last
    ProgramRun outsideRun;                  // state of code that runs outside any program
    int endingPrograms = 0;                 // programs running their exit procedures
};

// The machine that the running program talks to. Set by MachineScope for the duration of a run.
Machine& Pc();
bool HavePc();
class MachineScope {
public:
    explicit MachineScope(Machine& m);
    ~MachineScope();
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;

private:
    Machine* previous_;
};

// --- time and delivery ---------------------------------------------------------------------
// Advance the clock by the cost of an operation and deliver what has come due.
void Yield(uint64_t costNs, YieldKind kind = YieldKind::Work);
// Wait until the next event (headless: jump the clock; window: sleep), then deliver it.
void WaitForEvent(YieldKind kind = YieldKind::Work);
// Let machine time pass until the given time, delivering interrupts on the way.
void WaitUntil(uint64_t t);
// Deliver everything due at the present time (no cost).
void DeliverDue();
// Earliest machine time at which something will happen that a waiting program can notice.
uint64_t NextEventTime(YieldKind kind);

// CLI/STI. A hardware interrupt clears the flag while its handler runs and restores it after,
// as IRET does; an InterruptsOff scope saves the flag, clears it and restores it at its end
// (pushf/cli ... popf). Whatever came due meanwhile is delivered when the flag is set again.
void Cli();
void Sti();
class InterruptsOff {
public:
    InterruptsOff();
    ~InterruptsOff();
    InterruptsOff(const InterruptsOff&) = delete;
    InterruptsOff& operator=(const InterruptsOff&) = delete;

private:
    bool wasEnabled_;
};

// --- vectors ---------------------------------------------------------------------------------
Vector GetIntVec(uint8_t n);
void SetIntVec(uint8_t n, Vector v);
// Software interrupt n: a call through the vector table (a yield point).
void Intr(uint8_t n, Regs& r);
// Call a saved handler as an interrupt would (the chain to a previous handler).
void CallVector(const Vector& v, Regs& r);

// --- ports -------------------------------------------------------------------------------------
uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
uint16_t PortInW(uint16_t port);
void PortOutW(uint16_t port, uint16_t value);

// --- BIOS data area words ----------------------------------------------------------------------
uint16_t BdaWord(uint16_t offset);
void SetBdaWord(uint16_t offset, uint16_t value);
uint32_t BiosTickCount();

// --- costs of yield points (machine time) --------------------------------------------------------
constexpr uint64_t kPortCostNs = 1000;        // one port access
constexpr uint64_t kPollCostNs = 5000;        // a key test or another poll
constexpr uint64_t kBiosCallCostNs = 2000;    // a BIOS or DOS service
constexpr uint64_t kDacBlockCostNs = 8'000'000; // int 10h 1012h: 64 loads take about half a second
constexpr uint32_t kIdlePollsBeforeJump = 64;

// Input from a host, queued at machine times.
void QueueScanCode(uint8_t code, uint64_t at);
void QueueMouse(int dx, int dy, uint8_t buttons, uint64_t at);

// Power-on: BIOS data area, vectors of our BIOS and drivers, PIT at 18.2 Hz.
void PowerOn(Machine& m, uint64_t startTicks);

}  // namespace vpc
