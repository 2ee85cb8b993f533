// Run-time library services over the machine.
#include "platform/rtl.h"

#include <cstring>
#include <unordered_map>

#include "platform/machine.h"
#include "platform/programs.h"

namespace vpc {

namespace {

struct RtlState {
    uint32_t randSeed = 0;
    bool seedTaken = false;  // the host's seed has served a Randomize of this run
};

// The seed and the time of day stirred together, so nearby times give unrelated draws.
uint32_t MixSeed(uint32_t seed, uint32_t clock) {
    uint32_t x = seed + clock * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

uint32_t ClockSeed() {
    const DosTime t = GetTime();
    return (static_cast<uint32_t>(t.hour) << 24) | (static_cast<uint32_t>(t.minute) << 16) |
           (static_cast<uint32_t>(t.second) << 8) | t.hundredths;
}

// Heap blocks of the running program; whatever it leaves is freed when it ends.
struct HeapState {
    std::unordered_map<void*, uint32_t> blocks;
    ~HeapState() {
        for (auto& [p, size] : blocks) delete[] static_cast<uint8_t*>(p);
    }
};

}  // namespace

void Delay(uint32_t ms) {
    Machine& m = Pc();
    Yield(kBiosCallCostNs);
    WaitUntil(m.now + static_cast<uint64_t>(ms) * 1'000'000);
}

DosTime GetTime() {
    Yield(kBiosCallCostNs, YieldKind::Poll);
    // DOS turns the tick count into the time of day, so the hundredths move once a tick
    uint64_t ticks = BiosTickCount();
    uint64_t cs = ticks * 6553600ull / kPitHz;  // hundredths since midnight
    DosTime t{};
    t.hour = static_cast<uint8_t>((cs / 360000) % 24);
    t.minute = static_cast<uint8_t>((cs / 6000) % 60);
    t.second = static_cast<uint8_t>((cs / 100) % 60);
    t.hundredths = static_cast<uint8_t>(cs % 100);
    return t;
}

uint32_t& RandSeed() { return ProgramState<RtlState>().randSeed; }

// The host's seed replaces the clock at the run's first call only: a program that seeds again
// later (before every piece, say) gets the seed mixed with the time of day, so its draws still
// differ from one another and the run still repeats.
void Randomize() {
    const Machine& m = Pc();
    RtlState& state = ProgramState<RtlState>();
    if (m.hasSeed && !state.seedTaken) {
        state.seedTaken = true;
        state.randSeed = m.seed;
        return;
    }
    const uint32_t clock = ClockSeed();
    state.randSeed = m.hasSeed ? MixSeed(m.seed, clock) : clock;
}

uint16_t Random(uint16_t n) {
    uint32_t& seed = RandSeed();
    seed = seed * 134775813u + 1u;
    return static_cast<uint16_t>((static_cast<uint64_t>(seed) * n) >> 32);
}

void* GetMem(uint32_t size) {
    Yield(kBiosCallCostNs);
    auto* p = new uint8_t[size == 0 ? 1 : size]();
    ProgramState<HeapState>().blocks[p] = size;
    return p;
}

void FreeMem(void* p, uint32_t size) {
    (void)size;
    if (!p) return;
    auto& blocks = ProgramState<HeapState>().blocks;
    auto it = blocks.find(p);
    if (it == blocks.end()) return;  // not a block of this program: nothing to free
    delete[] static_cast<uint8_t*>(p);
    blocks.erase(it);
}

std::string IntToStr(int32_t value, int width) {
    std::string s = std::to_string(static_cast<long long>(value));
    if (width > 0 && static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

int32_t StrToInt(const std::string& text, int& code) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t v = 0;
    size_t first = i;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
        if (v > limit) break;
    }
    if (i < text.size() || i == first) {
        code = static_cast<int>(i) + 1;  // the first character that is not part of a number
        return 0;
    }
    code = 0;
    return static_cast<int32_t>(negative ? -v : v);
}

void Sound(uint16_t hz) {
    if (hz == 0) hz = 1;
    uint32_t d = kPitHz / hz;
    if (d > 65535) d = 65535;
    PortOut(0x43, 0xB6);
    PortOut(0x42, static_cast<uint8_t>(d & 0xFF));
    PortOut(0x42, static_cast<uint8_t>(d >> 8));
    PortOut(0x61, static_cast<uint8_t>(PortIn(0x61) | 0x03));
}

void NoSound() { PortOut(0x61, static_cast<uint8_t>(PortIn(0x61) & ~0x03)); }

void WriteChar(char c) {
    Yield(kBiosCallCostNs);
    if (c == 7) {
        // the console bell: a short tone, heard before the next output
        Sound(880);
        Delay(200);
        NoSound();
        Delay(50);
    }
}

}  // namespace vpc
