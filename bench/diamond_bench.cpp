// A contest game of the diamond game, headless, from its command line RACE 3 C: to the well's
// overflow after close to two machine minutes: the pieces fall at their own pace while
// sideways moves in a fixed order spread them over the well, so the game has its landings,
// flashes, chains and level ends. It should run at well over 1000 machine seconds a host
// second. Its replay of a 10000-byte log, pieces that fall, land and go as they land, ten to a
// level, should take well under a host second, on VGA and on CGA.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/contest_bench.h"
#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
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

// Two levels of pieces of one colour, each let fall to the floor (nine rows), resting, its
// grace closed, and gone as it lands: ten pieces end the first level, fourteen the second (the
// unplayed piece formed after the last landing, then the next level's first). Then turns and
// moves of the third level's first piece, one a pass, and a second every 60 bytes, up to the size
// asked.
vpc::test::Bytes LandingLog(size_t bytes) {
    vpc::test::Bytes log;
    for (int pieces : {10, 14}) {
        log.insert(log.end(), {1, 1, 1});
        for (int i = 0; i < pieces; ++i) {
            log.insert(log.end(), 11, 0);
            const uint8_t c = static_cast<uint8_t>(i % 7 + 1);
            log.insert(log.end(), {c, c, c});
        }
    }
    log.insert(log.end(), {4, 5, 6});
    const uint8_t keys[] = {13, 75, 72, 77, 32};
    for (size_t i = 0; log.size() < bytes; ++i) log.push_back(i % 60 == 59 ? 254 : keys[i % 5]);
    return log;
}

void BM_DiamondReplayOf10000Bytes(benchmark::State& state, vpc::ProgramEntry replay) {
    const std::string dir = vpc::test::CopyPackage(PACKAGE_DIR, vpc::test::MakeTempDir("diamond-replay-bench"));
    vpc::test::WriteHostFile(dir + "/T33.REC", LandingLog(10000));
    double machineSeconds = 0;
    for (auto _ : state) {
        vpc::Machine m;
        vpc::PowerOn(m, 12ull * 3600 * vpc::kPitHz / 65536);
        vpc::MachineScope scope(m);
        vpc::MapDrive(m, 'C', dir);
        m.maxNs = vpc::TicksToNs(100000);
        if (vpc::RunProgramEntry(programs::PackageProgram(replay), "3 C:") != 0) state.SkipWithError("the replay did not end by itself");
        machineSeconds += static_cast<double>(m.now) / static_cast<double>(vpc::kNsPerSec);
    }
    state.counters["game_machine_s"] = machineSeconds / static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(BM_DiamondReplayOf10000Bytes, Rerun_3V, programs::Rerun3VMain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DiamondReplayOf10000Bytes, Rerun_3C, programs::Rerun3CMain)->Unit(benchmark::kMillisecond);

}  // namespace
