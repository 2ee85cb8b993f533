// One contest game of a package program run headless for a benchmark: a fresh machine with
// drive C: on the folder given, the seed 7, the keys of a script queued at their times, and
// the machine and host seconds the run took added up.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "host/keyscript.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/programs.h"

namespace bench_support {

struct Timing {
    double machineSeconds = 0;
    double hostSeconds = 0;
};

// The program's exit code.
inline int RunContestOnce(const vpc::ProgramInfo& program, const std::string& dir,
                          const std::vector<vpc::ScriptScan>& keys, Timing& timing) {
    vpc::Machine m;
    vpc::PowerOn(m, 12ull * 3600 * vpc::kPitHz / 65536);
    vpc::MachineScope scope(m);
    vpc::MapDrive(m, 'C', dir);
    m.hasSeed = true;
    m.seed = 7;
    m.maxNs = vpc::TicksToNs(30000);
    for (const vpc::ScriptScan& s : keys) vpc::QueueScanCode(s.code, s.at);
    const auto t0 = std::chrono::steady_clock::now();
    const int code = vpc::RunProgramEntry(program, "RACE 3 C:");
    timing.hostSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    timing.machineSeconds += static_cast<double>(m.now) / static_cast<double>(vpc::kNsPerSec);
    return code;
}

}  // namespace bench_support
