// Machine speed headless: a program that polls the keyboard and redraws part of the screen
// between polls, as the games' play loops do.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/programs.h"

namespace {

uint64_t machineSecondsRun = 60;

// The end is counted from the clock at entry, so the power-on time does not lengthen the run. No
// pass count bounds the loop: the machine calls in it have to move m.now forward.
void PollAndRedraw() {
    vpc::Machine& m = vpc::Pc();
    uint64_t end = m.now + machineSecondsRun * vpc::kNsPerSec;
    uint8_t colour = 0;
    while (m.now < end) {
        if (vpc::KeyPressed()) vpc::ReadKey();
        for (int i = 0; i < 320 * 10; ++i) m.vga[static_cast<size_t>(i)] = colour;
        ++colour;
    }
}

void BM_HeadlessMachineSecondsPerHostSecond(benchmark::State& state) {
    double machineSeconds = 0, hostSeconds = 0;
    for (auto _ : state) {
        vpc::Machine m;
        vpc::PowerOn(m, 786000);
        vpc::MachineScope scope(m);
        // Timing starts after PowerOn, so building the machine stays out of hostSeconds.
        auto t0 = std::chrono::steady_clock::now();
        vpc::RunProgramEntry(vpc::ProgramInfo{"POLL.EXE", PollAndRedraw}, "");
        hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Adds the nominal 60 seconds, not the clock's reading; the last pass may run slightly
        // beyond them.
        machineSeconds += static_cast<double>(machineSecondsRun);
    }
    state.counters["machine_s_per_host_s"] = machineSeconds / hostSeconds;
}
BENCHMARK(BM_HeadlessMachineSecondsPerHostSecond)->Unit(benchmark::kMillisecond);

}  // namespace
