// The machine's clock, timer, interrupt delivery, BIOS data area and DOS time.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/host_interface.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "platform/rtl.h"
#include "platform/video.h"
#include "tests/support/test_support.h"

using namespace vpc;

namespace {

// 36h selects counter 0 with the low byte sent before the high byte, so the order of the two data
// writes matters. A divisor of 65536 is sent as 0, 0.
void SetPitDivisor(uint32_t d) {
    PortOut(0x43, 0x36);
    PortOut(0x40, static_cast<uint8_t>(d & 0xFF));
    PortOut(0x40, static_cast<uint8_t>((d >> 8) & 0xFF));
}

// Counts interrupt 8 and 1Ch calls while letting machine time pass.
struct TickCounts {
    int irq8 = 0;
    int int1c = 0;
};

}  // namespace

TEST(MachineTimer, InterruptRateFollowsThePitDivisor) {
    struct Case {
        uint32_t divisor;  // 0 means 65536
        double hz;
    };
    // The rate is the PC timer's 1193182 Hz input clock over the divisor: 1193182 / 11932 is about
    // 100 Hz, and 65536 gives 18.2065 Hz.
    const Case cases[] = {{0, 18.2065}, {65535, 18.2068}, {11932, 100.0}, {1193, 1000.15}, {400, 2982.95}};
    for (const Case& c : cases) {
        test::TestMachine tm;
        TickCounts counts;
        test::RunAsProgram([&] {
            Vector bios = GetIntVec(8);
            SetIntVec(8, MakeVector([&](Regs& r) {
                          ++counts.irq8;
                          // Passing the call on keeps the BIOS handler's own work going while its
                          // interrupts are counted.
                          CallVector(bios, r);
                      }));
            SetPitDivisor(c.divisor);
            uint64_t start = Pc().now;
            WaitUntil(start + 10 * kNsPerSec);
            // The handler refers to locals of this program, so the old vector goes back before
            // they are gone.
            SetIntVec(8, bios);
        });
        // The 0.11 allows for one interrupt more or less at the edges, which is 0.1 Hz over ten
        // seconds; the 0.2 percent covers rounding at the high rates.
        EXPECT_NEAR(counts.irq8 / 10.0, c.hz, c.hz * 0.002 + 0.11) << "divisor " << c.divisor;
    }
}

TEST(MachineTimer, BiosTickCountsAndCalls1C) {
    test::TestMachine tm;
    int calls = 0;
    uint32_t before = 0, after = 0;
    test::RunAsProgram([&] {
        SetIntVec(0x1C, MakeVector([&](Regs&) { ++calls; }));
        before = BiosTickCount();
        WaitUntil(Pc().now + TicksToNs(91));
        after = BiosTickCount();
    });
    EXPECT_EQ(after - before, 91u);
    EXPECT_EQ(calls, 91);
}

TEST(MachineTimer, ChildGivesBackVectorsAndDivisorHoweverItEnds) {
    test::TestMachine tm;
    // The child is turned into a plain function pointer by the unary plus, which a lambda with
    // captures does not allow; a static can be read without capturing it.
    static bool halted;
    auto child = [] {
        SetIntVec(0x1C, MakeVector([](Regs&) {}));
        SetIntVec(0x62, MakeVector([](Regs&) {}));
        PortOut(0x43, 0x36);
        // 9Ch then 2Eh make 2E9Ch = 11932, about 100 Hz, so a divisor that was not given back
        // would differ clearly from 65536.
        PortOut(0x40, 0x9C);
        PortOut(0x40, 0x2E);
        // Halt does not return, so the two passes end in different ways: exit code 7 here, or
        // run-time error 100 below.
        if (halted) Halt(7);
        RunError(100);
    };
    for (bool h : {true, false}) {
        halted = h;
        int code = -1;
        Vector v1c, v62;
        uint32_t divisor = 0;
        test::RunAsProgram([&] {
            v1c = GetIntVec(0x1C);
            v62 = GetIntVec(0x62);
            SetProgramRegistry({{"CHILD.EXE", +child}});
            code = ExecProgram("child.exe", "");
            // Read while the parent still runs, so the value shows what the child's end restored,
            // not what the parent's own end might.
            divisor = Pc().pit.divisor0;
            EXPECT_TRUE(GetIntVec(0x1C) == v1c);
            EXPECT_TRUE(GetIntVec(0x62) == v62);
        });
        EXPECT_EQ(code, h ? 7 : 100);
        EXPECT_EQ(divisor, 65536u);
    }
}

TEST(MachineTimer, ExitProceduresRunInReverseAtEveryEnd) {
    test::TestMachine tm;
    std::string order;
    int code = test::RunAsProgram([&] {
        AddExitProc([&] { order += "a"; });
        AddExitProc([&] { order += "b"; });
        Halt(3);
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(order, "ba");
}

TEST(MachineTimer, InterruptsOffHoldsTheTimerBackUntilItEnds) {
    test::TestMachine tm;
    int calls = 0;
    int insideCalls = -1;
    test::RunAsProgram([&] {
        SetIntVec(0x1C, MakeVector([&](Regs&) { ++calls; }));
        {
            // The scope of off is the held-back stretch. insideCalls is taken before it closes,
            // and the Yield after it gives the kept request a chance to be delivered.
            InterruptsOff off;
            // three ticks of machine time pass with interrupts held back
            for (int i = 0; i < 3 * 55000; ++i) Yield(1000);
            insideCalls = calls;
        }
        Yield(1000);
    });
    EXPECT_EQ(insideCalls, 0);
    EXPECT_EQ(calls, 1);  // like the interrupt controller, one request was kept
}

TEST(MachineClock, MaxTicksEndsEveryProgramWith124) {
    test::TestMachine tm;
    // The limit ends the parent as well as the child: the stop passes through ExecProgram without
    // returning, so childCode keeps its -1 and the outer run reports 124.
    tm.m.maxNs = TicksToNs(40);
    auto child = [] {
        for (;;) Yield(1000, YieldKind::Poll);
    };
    int childCode = -1;
    int code = test::RunAsProgram([&] {
        SetProgramRegistry({{"SPIN.EXE", +child}});
        childCode = ExecProgram("SPIN.EXE", "");
    });
    EXPECT_EQ(code, 124);
    EXPECT_EQ(childCode, -1);  // the parent never got control back
    EXPECT_GE(tm.m.now, TicksToNs(40));
}

TEST(MachineClock, DosTimeStepsOncePerTick) {
    test::TestMachine tm;
    std::vector<int> steps;
    test::RunAsProgram([&] {
        DosTime t0 = GetTime();
        int last = t0.second * 100 + t0.hundredths;
        uint64_t start = Pc().now;
        while (Pc().now < start + kNsPerSec) {
            DosTime t = GetTime();
            int v = t.second * 100 + t.hundredths;
            if (v != last) {
                // Adding 6000 before the remainder handles the turn of a minute: from 59.98 to
                // 0.03 s gives 3 - 5998 + 6000 = 5. A tick lasts about 54.9 ms, hence steps of 5
                // or 6 hundredths.
                steps.push_back((v - last + 6000) % 6000);
                last = v;
            }
        }
    });
    ASSERT_GE(steps.size(), 17u);
    for (int s : steps) EXPECT_TRUE(s == 5 || s == 6) << s;
}

TEST(MachineClock, BusyPollingJumpsToTheNextEventHeadless) {
    test::TestMachine tm;
    uint64_t polls = 0;
    test::RunAsProgram([&] {
        uint32_t t0 = BiosTickCount();
        while (BiosTickCount() < t0 + 18 * 60) {  // a minute of machine time
            GetTime();
            ++polls;
        }
    });
    // a minute polled at 2 us a poll would take 30 million polls
    EXPECT_LT(polls, 1'000'000u);
}

// A window host on a host clock of its own, which only sleeping moves on; it counts wake-ups
// and refreshes and answers whether a refresh would show anything new.
class WakeCountingHost : public Host {
public:
    explicit WakeCountingHost(bool screenChanges) : screenChanges_(screenChanges) {}
    void OnFrame(Machine&) override { ++frames; }
    bool RefreshWouldShowChange(const Machine&) override { return screenChanges_; }
    void Pump(Machine&) override {}
    uint64_t HostNow(const Machine&) override { return clock; }
    void SleepUntil(Machine&, uint64_t t) override {
        ++wakes;
        // A wake time already in the past leaves the clock where it is, so host time cannot run
        // backwards.
        clock = std::max(clock, t);
    }
    uint64_t clock = 0;
    int wakes = 0;
    int frames = 0;

private:
    bool screenChanges_;
};

// A program waiting for a key for one second of machine time: in a window it wakes for the
// 18.2 Hz timer, and for the 70 Hz refreshes only while one would show something new; the
// display still takes a refresh whenever the machine wakes. Headless, the clock moves the same
// whatever the host answers.
TEST(MachineClock, AWaitingWindowWakesForRefreshesOnlyWhenTheyShowSomethingNew) {
    struct Result {
        int wakes, frames;
        uint64_t ticks;
    };
    auto wait = [](bool realtime, bool screenChanges) {
        test::TestMachine tm;
        WakeCountingHost host(screenChanges);
        tm.m.host = &host;
        tm.m.realtime = realtime;
        // Both clocks start level, so a realtime run does not begin with a lag to catch up.
        host.clock = tm.m.now;
        // No key is ever queued, so ReadKey blocks until this one-second limit stops the program
        // with 124.
        tm.m.maxNs = tm.m.now + kNsPerSec;
        uint32_t t0 = 0;
        const int code = test::RunAsProgram([&] {
            t0 = BiosTickCount();
            ReadKey();
        });
        EXPECT_EQ(code, 124);
        Result r{host.wakes, host.frames, BiosTickCount() - t0};
        tm.m.host = nullptr;
        return r;
    };
    const Result still = wait(true, false), moving = wait(true, true);
    // One second holds about 18 timer ticks and 70 refreshes. Waking for ticks alone stays within
    // 22, while waking for both comes to roughly 88, so the two limits keep the cases well apart.
    EXPECT_LE(still.wakes, 22);
    EXPECT_GE(still.frames, 17);
    EXPECT_GE(moving.wakes, 80);
    EXPECT_GE(moving.frames, 69);
    EXPECT_EQ(still.ticks, moving.ticks);
    const Result headlessStill = wait(false, false), headlessMoving = wait(false, true);
    // Without realtime the machine does not sleep on the host, so there is nothing to wake from,
    // yet the full 70 Hz of frames is still delivered.
    EXPECT_EQ(headlessStill.wakes, 0);
    EXPECT_EQ(headlessStill.frames, headlessMoving.frames);
    EXPECT_GE(headlessStill.frames, 69);
}

// A window whose host stalls for 550 ms (a drag, a loaded machine) while a program polls the
// time: the ten timer ticks that fell due meanwhile all reach the BIOS tick count, one by one,
// as the handler that counts them runs with interrupts off.
TEST(MachineClock, TicksMissedWhileTheHostStalledAreDeliveredOneByOne) {
    test::TestMachine tm;
    WakeCountingHost host(false);
    tm.m.host = &host;
    tm.m.realtime = true;
    host.clock = tm.m.now;
    uint32_t counted = 0;
    uint64_t elapsed = 0;
    test::RunAsProgram([&] {
        const uint32_t t0 = BiosTickCount();
        const uint64_t start = Pc().now;
        // Only the host's clock jumps. Ten ticks last about 549.3 ms, so all ten are overdue at
        // once, and polling on to 560 ms gives the machine time to catch up.
        host.clock += 550'000'000;
        while (Pc().now < start + 560'000'000) GetTime();
        counted = BiosTickCount() - t0;
        elapsed = Pc().now - start;
    });
    tm.m.host = nullptr;
    // Whole ticks in the elapsed time: 560 / 54.9 is about 10.2, so 10 are expected. Merging
    // overdue ticks into one would leave the count short.
    EXPECT_EQ(counted, elapsed / TicksToNs(1));
    EXPECT_GE(counted, 10u);
}

TEST(MachineVideo, RetraceBitTogglesAt70Hz) {
    test::TestMachine tm;
    int rises = 0;
    test::RunAsProgram([&] {
        uint64_t start = Pc().now;
        bool was = PortIn(0x3DA) & 8;
        while (Pc().now < start + kNsPerSec) {
            bool in = PortIn(0x3DA) & 8;
            // Bit 3 stays set over many polls, so only its rising edge counts. Reading it once
            // before the loop keeps a retrace already under way from counting.
            if (in && !was) ++rises;
            was = in;
        }
    });
    EXPECT_NEAR(rises, 70, 1);
}

TEST(MachineVideo, DacPortsAutoIncrementAndKeepSixBits) {
    test::TestMachine tm;
    test::RunAsProgram([&] {
        PortOut(0x3C8, 255);
        // Three bytes make one colour. Starting at 255, the first three fill dac[765] to dac[767]
        // and the next three land in entry 0; FFh is cut to its low six bits, 63.
        for (int v : {1, 2, 0xFF, 4, 5, 6}) PortOut(0x3C9, static_cast<uint8_t>(v));
    });
    EXPECT_EQ(tm.m.dac[765], 1);
    EXPECT_EQ(tm.m.dac[767], 63);
    EXPECT_EQ(tm.m.dac[0], 4);  // the index wrapped to 0
    EXPECT_EQ(tm.m.dac[2], 6);
}

TEST(MachineVideo, BiosBlockLoadTakesEightMillisecondsAndReadsBack) {
    test::TestMachine tm;
    std::array<uint8_t, 768> table{}, back{};
    // Values stay below 64 because the DAC keeps six bits; anything larger would not read back the
    // same.
    for (size_t i = 0; i < 768; ++i) table[i] = static_cast<uint8_t>(i % 64);
    uint64_t took = 0;
    test::RunAsProgram([&] {
        Regs r;
        r.ax = 0x1012;
        r.cx = 256;
        r.ptr = table.data();
        r.len = table.size();
        uint64_t t0 = Pc().now;
        Intr(0x10, r);
        // Only the load is timed, before the read-back call adds time of its own.
        took = Pc().now - t0;
        Regs q;
        q.ax = 0x1017;
        q.cx = 256;
        q.ptr = back.data();
        q.len = back.size();
        Intr(0x10, q);
    });
    EXPECT_EQ(back, table);
    EXPECT_NEAR(static_cast<double>(took), 8e6, 1e5);
}

TEST(MachineVideo, CrtcMaxScanLineStretchesRows) {
    test::TestMachine tm;
    SetVideoMode(tm.m, 0x13);
    for (int y = 0; y < 200; ++y) tm.m.vga[static_cast<size_t>(y * 320)] = static_cast<uint8_t>(y == 0 ? 15 : 1);
    auto frame = std::make_unique<Frame>();
    struct Case {
        uint8_t reg9;
        int lastScanOfRow0;
    };
    // The low five bits of register 9 hold the scan lines per row minus one: 41h gives 2, 1Fh
    // gives 32 and 03h gives 4. The 40h bit in the first case must not change the height.
    for (Case c : {Case{0x41, 1}, Case{0x1F, 31}, Case{0x03, 3}}) {
        tm.m.crtc[9] = c.reg9;
        RenderFrame(tm.m, *frame);
        uint32_t white = (*frame)[0];
        EXPECT_EQ((*frame)[static_cast<size_t>(c.lastScanOfRow0 * 320)], white);
        EXPECT_NE((*frame)[static_cast<size_t>((c.lastScanOfRow0 + 1) * 320)], white);
    }
}

TEST(MachineVideo, CgaFrameReadsTheInterleavedLayout) {
    test::TestMachine tm;
    SetVideoMode(tm.m, 0x04);
    tm.m.cga[0] = 0xC0;          // pixel (0,0) colour 3
    // A byte holds four pixels of two bits, leftmost in the top bits, and odd rows start at 2000h.
    // The lowest bits of the second byte are therefore pixel 4 + 3 = 7 of row 1.
    tm.m.cga[0x2000 + 1] = 0x01; // pixel (7,1) colour 1
    auto frame = std::make_unique<Frame>();
    RenderFrame(tm.m, *frame);
    EXPECT_EQ((*frame)[0], CgaColour(3));
    EXPECT_EQ((*frame)[1], CgaColour(0));
    EXPECT_EQ((*frame)[static_cast<size_t>(2 * 320 + 7)], CgaColour(1));
}

TEST(MachineRtl, RandomStaysInRangeAndRepeatsFromASeed) {
    test::TestMachine tm;
    tm.m.hasSeed = true;
    tm.m.seed = 1234;
    std::vector<uint16_t> a, b;
    for (auto* out : {&a, &b}) {
        test::RunAsProgram([&] {
            Randomize();
            for (int i = 0; i < 1000; ++i) out->push_back(Random(7));
        });
    }
    EXPECT_EQ(a, b);
    for (uint16_t v : a) EXPECT_LT(v, 7);
    int zeros = static_cast<int>(std::count(a.begin(), a.end(), 0));
    // 1000 draws over 7 values put about 143 zeros in the list; the bounds are wide enough for
    // chance but catch a lopsided generator.
    EXPECT_GT(zeros, 100);
    EXPECT_LT(zeros, 190);
}

// A program that seeds again before every draw (the blast game does before every piece) gets
// the seed at its first Randomize only; later ones stir in the time of day, so the draws vary,
// and the whole run still repeats, each run of a program starting from the seed again.
TEST(MachineRtl, TheSeedServesARunsFirstRandomizeAndLaterOnesMixInTheTimeOfDay) {
    const auto pieces = [] {
        test::TestMachine tm;
        tm.m.hasSeed = true;
        tm.m.seed = 1234;
        std::vector<uint16_t> draws;
        for (int run = 0; run < 2; ++run) {
            test::RunAsProgram([&] {
                for (int piece = 0; piece < 40; ++piece) {
                    Randomize();
                    draws.push_back(Random(1000));
                    // 55 ms is just over one tick of 54.9 ms, so the time of day has moved on
                    // before the next Randomize.
                    Delay(55);
                }
            });
        }
        return draws;
    };
    const std::vector<uint16_t> draws = pieces();
    // Each run adds 40 draws, so index 40 is the second run's first. Machine time is later by
    // then, which shows that the seed alone decides it.
    EXPECT_EQ(draws[0], draws[40]) << "each run's first Randomize takes the seed, whatever the time";
    EXPECT_GT(std::set<uint16_t>(draws.begin(), draws.begin() + 40).size(), 30u) << "later ones differ";
    EXPECT_EQ(pieces(), draws) << "and the whole machine's runs repeat";
}

TEST(MachineRtl, NumberTextAndDecimalConversion) {
    EXPECT_EQ(IntToStr(-5, 3), " -5");
    // The width is a minimum: -5 is padded to three places, while 12345 keeps all its digits.
    EXPECT_EQ(IntToStr(12345, 3), "12345");
    EXPECT_EQ(IntToStr(0), "0");
    int code = -1;
    EXPECT_EQ(StrToInt("42", code), 42);
    EXPECT_EQ(code, 0);
    StrToInt("4x", code);
    // On failure code is the position of the first bad character counted from 1, so the x in 4x
    // gives 2; 0 means success.
    EXPECT_EQ(code, 2);
}

TEST(MachineRtl, HeapBlocksAreZeroFilled) {
    test::TestMachine tm;
    test::RunAsProgram([&] {
        auto* p = static_cast<uint8_t*>(GetMem(64000));
        for (int i = 0; i < 64000; i += 997) EXPECT_EQ(p[i], 0);
        FreeMem(p, 64000);
        GetMem(100);  // left allocated: freed when the program ends
    });
}

TEST(MachinePrograms, EveryRunStartsWithFreshStateAndItsOwnCommandLine) {
    test::TestMachine tm;
    struct Counter {
        int runs = 0;
    };
    std::vector<int> seen;
    std::vector<std::string> words;
    // The second line has blanks before, between and after its words, which must not count as
    // parameters. Asking for word 9 gives an empty string.
    for (const char* tail : {"RACE 3 C:", "  2   B: "}) {
        test::RunAsProgram(
            [&] {
                // Were the state carried over, the second run would add a 2 here.
                seen.push_back(++ProgramState<Counter>().runs);
                words.push_back(std::to_string(ParamCount()) + ":" + ParamStr(1) + "|" + ParamStr(ParamCount()) + "|" +
                                ParamStr(9));
            },
            tail);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 1}));
    EXPECT_EQ(words, (std::vector<std::string>{"3:RACE|C:|", "2:2|B:|"}));
}

TEST(MachinePrograms, AChildHasStateOfItsOwnAndTheParentsStaysAsItWas) {
    test::TestMachine tm;
    struct Counter {
        int runs = 0;
    };
    // Static because the child must be a lambda without captures; it is cleared first since a
    // static keeps its contents if the test is repeated in one process.
    static std::vector<int> seen;
    seen.clear();
    test::RunAsProgram([] {
        ProgramState<Counter>().runs = 5;
        SetProgramRegistry({{"CHILD.EXE", [] { seen.push_back(++ProgramState<Counter>().runs); }}});
        ExecProgram("CHILD.EXE", "");
        ExecProgram("CHILD.EXE", "");
        // Both children count from 0 to 1 in state of their own, and the parent then still reads
        // the 5 it stored before starting them.
        seen.push_back(ProgramState<Counter>().runs);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 5}));
}
