// A whole five-minute contest game of the balloon game, headless: the program runs from its
// command line RACE 3 C: to 0:00 on levels that the rising balloon wins by itself, so the
// game lasts the full clock. It should take well under a second of host time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/contest_bench.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/support/balloon_fixture.h"
#include "tests/support/host_files.h"

namespace {

std::string PrepareFolder() {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("balloon-bench"));
    vpc::test::WriteHostFile(dir + "/LEVEL.KID", balloon_fixture::Repeat(balloon_fixture::OpenSkyLevel(), 120));
    return dir;
}

void BM_BalloonFiveMinuteContest(benchmark::State& state) {
    bench::RunContestGames(state, PrepareFolder(), programs::PackageProgram(programs::Blokan1VMain), {}, 30000);
}
BENCHMARK(BM_BalloonFiveMinuteContest)->Unit(benchmark::kMillisecond);

}  // namespace
