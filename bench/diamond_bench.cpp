// A contest game of the diamond game, headless, from its command line RACE 3 C: to the well's
// overflow after close to two machine minutes: the pieces fall at their own pace while
// sideways moves in a fixed order spread them over the well, so the game has its landings,
// flashes, chains and level ends. It should run at well over 1000 machine seconds a host
// second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/contest_bench.h"
#include "host/keyscript.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/support/diamond_key_scripts.h"
#include "tests/support/host_files.h"

namespace {

void BM_DiamondContestToOverflow(benchmark::State& state) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("diamond-bench"));
    vpc::KeyScript script;
    std::string error;
    if (!vpc::ParseKeyScript(diamond_keys::SpreadingMoves(1, 6500), script, error)) state.SkipWithError(error.c_str());
    std::stable_sort(script.scans.begin(), script.scans.end(),
                     [](const vpc::ScriptScan& a, const vpc::ScriptScan& b) { return a.at < b.at; });
    bench::RunContestGames(state, dir, programs::PackageProgram(programs::Blokan3VMain), script, 30000);
}
BENCHMARK(BM_DiamondContestToOverflow)->Unit(benchmark::kMillisecond);

}  // namespace
