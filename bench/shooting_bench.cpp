// A contest game of the shooting game, headless, from its command line RACE 3 C: to its full
// field without keys: some forty machine seconds of descents and a shot step a tick while the
// play loop redraws the field on every pass. It should run at well over 200 machine seconds a
// host second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/contest_bench.h"
#include "host/keyscript.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/support/host_files.h"

namespace {

void BM_ShootingContestToFullField(benchmark::State& state) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("shooting-bench"));
    bench::RunContestGames(state, dir, programs::PackageProgram(programs::Blokan5VMain), vpc::KeyScript{}, 30000);
}
BENCHMARK(BM_ShootingContestToFullField)->Unit(benchmark::kMillisecond);

}  // namespace
