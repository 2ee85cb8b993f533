// The body of the five-minute contest benchmarks: the program run from RACE 3 C: on a fresh
// machine per iteration, in the folder given, with the scan codes of a key script queued or a
// host that plays, and the machine time it covered against the host time it took.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"

namespace bench {

// The program run from its command tail on a fresh machine at noon: drive C: the folder, the
// generator seeded with 7, the key script's scan codes queued, `player` its host (or none). Its
// exit code; the machine time and the host time it took are added to the sums.
inline int RunOnFreshMachine(const std::string& dir, const vpc::ProgramInfo& program, const std::string& tail,
                             const vpc::KeyScript& keys, uint64_t maxTicks, vpc::Host* player, double& machineSeconds,
                             double& hostSeconds) {
    vpc::Machine m;
    vpc::PowerOn(m, 12ull * 3600 * vpc::kPitHz / 65536);
    vpc::MachineScope scope(m);
    vpc::MapDrive(m, 'C', dir);
    m.hasSeed = true;
    m.seed = 7;
    m.maxNs = vpc::TicksToNs(maxTicks);
    for (const vpc::ScriptScan& s : keys.scans) vpc::QueueScanCode(s.code, s.at);
    m.host = player;
    const auto t0 = std::chrono::steady_clock::now();
    const int code = vpc::RunProgramEntry(program, tail);
    m.host = nullptr;
    hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    machineSeconds += static_cast<double>(m.now) / static_cast<double>(vpc::kNsPerSec);
    return code;
}

inline void RunContestGames(benchmark::State& state, const std::string& dir, const vpc::ProgramInfo& program,
                            const vpc::KeyScript& keys, uint64_t maxTicks, vpc::Host* player = nullptr) {
    double machineSeconds = 0, hostSeconds = 0;
    for (auto _ : state) {
        if (RunOnFreshMachine(dir, program, "RACE 3 C:", keys, maxTicks, player, machineSeconds, hostSeconds) != 0)
            state.SkipWithError("the contest did not end at 0:00");
    }
    state.counters["machine_s_per_host_s"] = machineSeconds / hostSeconds;
    state.counters["game_machine_s"] = machineSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path());
}

}  // namespace bench
