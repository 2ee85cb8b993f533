// A contest game of the diamond game, headless, from its command line RACE 3 C: to the well's
// overflow after close to two machine minutes: the pieces fall at their own pace while
// sideways moves in a fixed order spread them over the well, so the game has its landings,
// flashes, chains and level ends. It should run at well over 1000 machine seconds a host
// second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "games/diamond/diamond_program.h"
#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "tests/balloon_fixture.h"

namespace {

// Moves of 0 to 3 columns every 23 ticks in a fixed pseudo-random order.
std::string SpreadingMoves() {
    std::string keys;
    uint32_t x = 1;
    for (int t = 60; t < 6500; t += 23) {
        x = (x * 1103515245u + 12345u) & 0x7FFFFFFFu;
        const int o = static_cast<int>((x >> 16) % 7) - 3;
        for (int k = 0; k < (o < 0 ? -o : o); ++k) keys += std::to_string(t++) + (o < 0 ? " Left\n" : " Right\n");
    }
    return keys;
}

void BM_DiamondContestToOverflow(benchmark::State& state) {
    const std::string temp =
        (std::filesystem::temp_directory_path() / ("diamond-bench-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    const std::string dir = balloon_fixture::CopyPackage(PACKAGE_DIR, temp);
    vpc::KeyScript script;
    std::string error;
    if (!vpc::ParseKeyScript(SpreadingMoves(), script, error)) state.SkipWithError(error.c_str());
    std::stable_sort(script.scans.begin(), script.scans.end(),
                     [](const vpc::ScriptScan& a, const vpc::ScriptScan& b) { return a.at < b.at; });
    double machineSeconds = 0, hostSeconds = 0;
    for (auto _ : state) {
        vpc::Machine m;
        vpc::PowerOn(m, 12ull * 3600 * vpc::kPitHz / 65536);
        vpc::MachineScope scope(m);
        vpc::MapDrive(m, 'C', dir);
        m.hasSeed = true;
        m.seed = 7;
        m.maxNs = vpc::TicksToNs(30000);
        for (const vpc::ScriptScan& s : script.scans) vpc::QueueScanCode(s.code, s.at);
        const auto t0 = std::chrono::steady_clock::now();
        const int code = vpc::RunProgramEntry(vpc::ProgramInfo{"BLOKAN3V.EXE", diamond::Blokan3VMain}, "RACE 3 C:");
        hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        machineSeconds += static_cast<double>(m.now) / static_cast<double>(vpc::kNsPerSec);
        if (code != 0) state.SkipWithError("the contest did not end by itself");
    }
    state.counters["machine_s_per_host_s"] = machineSeconds / hostSeconds;
    state.counters["game_machine_s"] = machineSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(temp);
}
BENCHMARK(BM_DiamondContestToOverflow)->Unit(benchmark::kMillisecond);

}  // namespace
