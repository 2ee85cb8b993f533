// A contest game of the diamond game, headless, from its command line RACE 3 C: to the well's
// overflow after close to two machine minutes: the pieces fall at their own pace while
// sideways moves in a fixed order spread them over the well, so the game has its landings,
// flashes, chains and level ends. It should run at well over 1000 machine seconds a host
// second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/contest_run.h"
#include "games/diamond/diamond_program.h"
#include "host/keyscript.h"
#include "tests/balloon_fixture.h"
#include "tests/diamond_key_scripts.h"

namespace {

void BM_DiamondContestToOverflow(benchmark::State& state) {
    const std::string temp =
        (std::filesystem::temp_directory_path() / ("diamond-bench-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    const std::string dir = balloon_fixture::CopyPackage(PACKAGE_DIR, temp);
    vpc::KeyScript script;
    std::string error;
    if (!vpc::ParseKeyScript(diamond_keys::SpreadingMoves(1, 6500), script, error)) state.SkipWithError(error.c_str());
    std::stable_sort(script.scans.begin(), script.scans.end(),
                     [](const vpc::ScriptScan& a, const vpc::ScriptScan& b) { return a.at < b.at; });
    bench_support::Timing timing;
    for (auto _ : state) {
        const int code = bench_support::RunContestOnce(vpc::ProgramInfo{"BLOKAN3V.EXE", diamond::Blokan3VMain}, dir,
                                                       script.scans, timing);
        if (code != 0) state.SkipWithError("the contest did not end by itself");
    }
    state.counters["machine_s_per_host_s"] = timing.machineSeconds / timing.hostSeconds;
    state.counters["game_machine_s"] = timing.machineSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(temp);
}
BENCHMARK(BM_DiamondContestToOverflow)->Unit(benchmark::kMillisecond);

}  // namespace
