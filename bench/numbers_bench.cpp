// A whole five-minute contest game of the numbers game, headless: the program runs from its
// command line RACE 3 C: to 0:00 while a Left every 11 ticks spreads the tiles over the board,
// so no column fills before the clock runs out. It should take well under a second of host time.
#include <benchmark/benchmark.h>

#include "bench/contest_bench.h"
#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "programs/entries.h"
#include "programs/registry.h"
#include "tests/support/host_files.h"
#include "tests/support/numbers_fixture.h"

namespace {

std::string PrepareFolder() {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("numbers-bench"));
    vpc::test::WriteHostFile(dir + "/LEVEL.NUM", numbers_fixture::Repeat(numbers_fixture::NumbersLevel({"..............1"}), 99));
    return dir;
}

void BM_NumbersFiveMinuteContest(benchmark::State& state) {
    std::string text;
    for (int t = 60; t < 12000; t += 11) text += std::to_string(t) + " Left\n";
    vpc::KeyScript keys;
    std::string error;
    vpc::ParseKeyScript(text, keys, error);
    bench::RunContestGames(state, PrepareFolder(), programs::PackageProgram(programs::Blokan2VMain), keys, 20000);
}
BENCHMARK(BM_NumbersFiveMinuteContest)->Unit(benchmark::kMillisecond);

}  // namespace
