// A whole five-minute contest game of the numbers game, headless: the program runs from its
// command line RACE 3 C: to 0:00 while a Left every 11 ticks spreads the tiles over the board,
// so no column fills before the clock runs out. It should take well under a second of host time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/contest_bench.h"
#include "games/numbers/numbers_program.h"
#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"
#include "tests/balloon_fixture.h"
#include "tests/numbers_fixture.h"

namespace {

std::string PrepareFolder() {
    const std::string temp =
        (std::filesystem::temp_directory_path() / ("numbers-bench-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(temp);
    std::filesystem::create_directories(temp);
    const std::string dir = balloon_fixture::CopyPackage(PACKAGE_DIR, temp);
    balloon_fixture::WriteBytes(dir + "/LEVEL.NUM",
                                numbers_fixture::Repeat(numbers_fixture::NumbersLevel({"..............1"}), 99));
    return dir;
}

void BM_NumbersFiveMinuteContest(benchmark::State& state) {
    std::string text;
    for (int t = 60; t < 12000; t += 11) text += std::to_string(t) + " Left\n";
    vpc::KeyScript keys;
    std::string error;
    vpc::ParseKeyScript(text, keys, error);
    bench::RunContestGames(state, PrepareFolder(), vpc::ProgramInfo{"BLOKAN2V.EXE", numbers::Blokan2VMain}, keys, 20000);
}
BENCHMARK(BM_NumbersFiveMinuteContest)->Unit(benchmark::kMillisecond);

}  // namespace
