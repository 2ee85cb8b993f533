// A whole five-minute contest game of the balloon game, headless: the program runs from its
// command line RACE 3 C: to 0:00 on levels that the rising balloon wins by itself, so the
// game lasts the full clock. It should take well under a second of host time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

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
    const std::string dir = PrepareFolder();
    double machineSeconds = 0, hostSeconds = 0;
    for (auto _ : state) {
        vpc::Machine m;
        vpc::PowerOn(m, 12ull * 3600 * vpc::kPitHz / 65536);
        vpc::MachineScope scope(m);
        vpc::MapDrive(m, 'C', dir);
        m.hasSeed = true;
        m.seed = 7;
        m.maxNs = vpc::TicksToNs(30000);
        const auto t0 = std::chrono::steady_clock::now();
        const int code = vpc::RunProgramEntry(programs::PackageProgram(programs::Blokan1VMain), "RACE 3 C:");
        hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        machineSeconds += static_cast<double>(m.now) / static_cast<double>(vpc::kNsPerSec);
        if (code != 0) state.SkipWithError("the contest did not end at 0:00");
    }
    state.counters["machine_s_per_host_s"] = machineSeconds / hostSeconds;
    state.counters["game_machine_s"] = machineSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}
BENCHMARK(BM_BalloonFiveMinuteContest)->Unit(benchmark::kMillisecond);

}  // namespace
