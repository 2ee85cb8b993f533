// A whole five-minute contest game of the balloon game, headless: the program runs from its
// command line RACE 3 C: to 0:00 on levels that the rising balloon wins by itself, so the
// game lasts the full clock. It should take well under a second of host time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/contest_run.h"
#include "games/balloon/balloon_program.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "tests/balloon_fixture.h"

namespace {

std::string PrepareFolder() {
    const std::string temp =
        (std::filesystem::temp_directory_path() / ("balloon-bench-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    const std::string dir = balloon_fixture::CopyPackage(PACKAGE_DIR, temp);
    balloon_fixture::WriteBytes(dir + "/LEVEL.KID", balloon_fixture::Repeat(balloon_fixture::OpenSkyLevel(), 120));
    return dir;
}

void BM_BalloonFiveMinuteContest(benchmark::State& state) {
    const std::string dir = PrepareFolder();
    bench_support::Timing timing;
    for (auto _ : state) {
        const int code = bench_support::RunContestOnce(vpc::ProgramInfo{"BLOKAN1V.EXE", balloon::Blokan1VMain}, dir, {}, timing);
        if (code != 0) state.SkipWithError("the contest did not end at 0:00");
    }
    state.counters["machine_s_per_host_s"] = timing.machineSeconds / timing.hostSeconds;
    state.counters["game_machine_s"] = timing.machineSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}
BENCHMARK(BM_BalloonFiveMinuteContest)->Unit(benchmark::kMillisecond);

}  // namespace
