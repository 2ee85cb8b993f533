// Contest games of the shooting game, headless, from their command line RACE 3 C:. Without keys
// the field fills after some forty machine seconds of descents and a shot step a tick while the
// play loop redraws the field on every pass; kept alive by the test player, the game runs its
// five minutes to the end of the clock, with shots, segments cleared and the player's keys. The
// five-minute game should take well under a host second. So should the replay of its log, a
// byte a pass, on VGA and on CGA.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/contest_bench.h"
#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/support/host_files.h"
#include "tests/support/shooting_bot.h"

namespace {

void BM_ShootingContestToFullField(benchmark::State& state) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("shooting-bench"));
    bench::RunContestGames(state, dir, programs::PackageProgram(programs::Blokan5VMain), vpc::KeyScript{}, 30000);
}
BENCHMARK(BM_ShootingContestToFullField)->Unit(benchmark::kMillisecond);

void BM_ShootingContestPlayedToTheClocksEnd(benchmark::State& state) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("shooting-bench-played"));
    shooting_bot::Player player;
    bench::RunContestGames(state, dir, programs::PackageProgram(programs::Blokan5VMain), vpc::KeyScript{}, 30000, &player);
}
BENCHMARK(BM_ShootingContestPlayedToTheClocksEnd)->Unit(benchmark::kMillisecond);

// The contest played on one build and replayed on its replay build (VGA, CGA).
void BM_ShootingReplayOfAFiveMinuteContest(benchmark::State& state, vpc::ProgramEntry contest, vpc::ProgramEntry replay) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("shooting-replay-bench"));
    shooting_bot::Player player;
    double contestSeconds = 0, machineSeconds = 0, hostSeconds = 0;
    if (bench::RunOnFreshMachine(dir, programs::PackageProgram(contest), "RACE 3 C:", vpc::KeyScript{}, 30000,
                                 &player, contestSeconds, hostSeconds) != 0)
        state.SkipWithError("the contest did not end at 0:00");
    for (auto _ : state)
        if (bench::RunOnFreshMachine(dir, programs::PackageProgram(replay), "3 C:", vpc::KeyScript{}, 30000, nullptr,
                                     machineSeconds, hostSeconds) != 0)
            state.SkipWithError("the replay did not end by itself");
    state.counters["log_bytes"] = static_cast<double>(std::filesystem::file_size(dir + "/T53.REC"));
    state.counters["game_machine_s"] = machineSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}
BENCHMARK_CAPTURE(BM_ShootingReplayOfAFiveMinuteContest, Rerun_5V, programs::Blokan5VMain, programs::Rerun5VMain)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShootingReplayOfAFiveMinuteContest, Rerun_5C, programs::Blokan5CMain, programs::Rerun5CMain)
    ->Unit(benchmark::kMillisecond);

}  // namespace
