// A contest game of the blast game, headless, from its command line RACE 3 C: to the clock at
// 0:00 without keys: its levels each hold a full bottom row and no target, so every piece ends
// its level and the well never fills. Five machine minutes of fall steps, each a busy loop of
// key polls that flashes the target at every pass; it should run in well under a host second.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/contest_bench.h"
#include "host/keyscript.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/support/host_files.h"

namespace {

void BM_BlastContestToTimeOut(benchmark::State& state) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("blast-bench"));
    vpc::test::Bytes levels;
    for (int record = 0; record < 100; ++record)
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 20; ++y) levels.push_back(y == 20 ? 3 : 0);
    vpc::test::WriteHostFile(dir + "/T4B.LLL", levels);
    bench::RunContestGames(state, dir, programs::PackageProgram(programs::Blokan4VMain), vpc::KeyScript{}, 30000);
}
BENCHMARK(BM_BlastContestToTimeOut)->Unit(benchmark::kMillisecond);

}  // namespace
