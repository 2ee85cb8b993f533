// A contest game of the blast game, headless, from its command line RACE 3 C: to the clock at
// 0:00 without keys: its levels each hold a full bottom row and no target, so every piece ends
// its level and the well never fills. Five machine minutes of fall steps, each a busy loop of
// key polls that flashes the target at every pass; it should run in well under a host second,
// and so should the replay of its log.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/contest_bench.h"
#include "host/keyscript.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/support/host_files.h"

namespace {

// A copy of the package whose levels each hold a full bottom row and no target.
std::string FullRowPackage(const char* tag) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir(tag));
    vpc::test::Bytes levels;
    for (int record = 0; record < 100; ++record)
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 20; ++y) levels.push_back(y == 20 ? 3 : 0);
    vpc::test::WriteHostFile(dir + "/T4B.LLL", levels);
    return dir;
}

void BM_BlastContestToTimeOut(benchmark::State& state) {
    const std::string dir = FullRowPackage("blast-bench");
    bench::RunContestGames(state, dir, programs::PackageProgram(programs::Blokan4VMain), vpc::KeyScript{}, 30000);
}
BENCHMARK(BM_BlastContestToTimeOut)->Unit(benchmark::kMillisecond);

// A replay build replaying the log of that five-minute contest, recorded once before the timing
// by the keyboard build of the same display.
void BM_BlastReplayOfAFiveMinuteContest(benchmark::State& state, vpc::ProgramEntry contest, vpc::ProgramEntry replay) {
    const std::string dir = FullRowPackage("blast-replay-bench");
    double machineSeconds = 0, hostSeconds = 0;
    if (bench::RunOnFreshMachine(dir, programs::PackageProgram(contest), "RACE 3 C:", vpc::KeyScript{}, 30000,
                                 nullptr, machineSeconds, hostSeconds) != 0)
        state.SkipWithError("the contest did not end at 0:00");
    machineSeconds = hostSeconds = 0;
    for (auto _ : state) {
        if (bench::RunOnFreshMachine(dir, programs::PackageProgram(replay), "3 C:", vpc::KeyScript{}, 30000, nullptr,
                                     machineSeconds, hostSeconds) != 0)
            state.SkipWithError("the replay did not end by itself");
    }
    state.counters["machine_s_per_host_s"] = machineSeconds / hostSeconds;
    state.counters["replay_machine_s"] = machineSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}
BENCHMARK_CAPTURE(BM_BlastReplayOfAFiveMinuteContest, Rerun_4V, programs::Blokan4VMain, programs::Rerun4VMain)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BlastReplayOfAFiveMinuteContest, Rerun_4C, programs::Blokan4CMain, programs::Rerun4CMain)
    ->Unit(benchmark::kMillisecond);

}  // namespace
